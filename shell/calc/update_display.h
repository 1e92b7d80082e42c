// The window procedure's one way into the engine and out to the window: an
// action through the engine's action cycle, then the redraw.
#pragma once

#include "engine/action.h"
#include "winlayer/pm_types.h"

// Runs the action and, when it changed what is shown, draws the display
// into the calculator window's controls.
void RunActionAndDisplay(HWND hwnd, CalcAction action);
