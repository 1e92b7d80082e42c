// The system-menu items beyond About and Help: the clipboard, the above
// state and the panel of all bases. The check marks are their only state.
#pragma once

#include "resources/ids.h"
#include "winlayer/pm_types.h"

// True when id is one of them and it has run.
bool RunMenuAddition(HWND hwnd, ControlId id);
