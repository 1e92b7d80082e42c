// The About and Help items of the system menu, and the window title.
#pragma once

#include "winlayer/pm_types.h"

void SetupSystemMenu(HWND hwnd);
