// The window procedure's one way into the engine and out to the window: an
// action through the engine's action cycle, then the redraw.
#pragma once

#include <string_view>

#include "engine/action.h"
#include "winlayer/pm_types.h"

// Runs the action and, when it changed what is shown, draws the display
// into the calculator window's controls.
void RunActionAndDisplay(HWND hwnd, CalcAction action);

// The operator indicator set by the shell itself ("H" in help mode).
void SetIndicator(HWND hwnd, std::string_view szText);
