// Clicks on the calculator's keys, base selectors and system-menu items.
#pragma once

#include "resources/ids.h"
#include "winlayer/pm_types.h"

MRESULT CalcCommand(HWND hwnd, ControlId id, USHORT usSource);
MRESULT CalcControl(HWND hwnd, ControlId id);
MRESULT CalcDragFrame(HWND hwnd, MPARAM mp2);

// The action of a key id, then the focus back to the client.
void DoCommand(HWND hwnd, ControlId id);
