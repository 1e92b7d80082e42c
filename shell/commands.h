// Clicks on the calculator's keys and base selectors.
#pragma once

#include "engine/bases.h"
#include "resources/ids.h"
#include "winlayer/pm_types.h"

MRESULT CalcCommand(HWND hwnd, ControlId id, USHORT usSource);
MRESULT CalcControl(HWND hwnd, ControlId id);
MRESULT CalcDragFrame(HWND hwnd, MPARAM mp2);

// The action of a key id, then the focus back to the client.
void DoCommand(HWND hwnd, ControlId id);
// Each key enabled where its key row says, in the base; a key already so
// is left alone.
void EnableKeysFor(HWND hwnd, Base idBase);
// Switches to the base of a selector and redraws.
void SelectBase(HWND hwnd, ControlId idSelector);
