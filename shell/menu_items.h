// The system-menu items that switch something on and off: the above state
// and the panel of all bases. The check marks are their only state.
#pragma once

#include "winlayer/pm_types.h"

void ToggleOnTop();
void ToggleAllBases(HWND hwnd);
