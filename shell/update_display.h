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

// Whether a handle kept from an earlier call is still the child id of
// hwndParent. A redraw keeps the handles it needs: searching the client's
// many keys for one costs as much as the rest of a key action.
bool IsChildKept(HWND hwnd, HWND hwndParent, USHORT id);
// WinWindowFromID through handles kept between calls.
HWND KeptChild(HWND hwndParent, USHORT id);
