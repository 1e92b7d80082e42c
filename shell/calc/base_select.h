// The base selectors: which keys each base enables, and the switch.
#pragma once

#include "engine/bases.h"
#include "resources/ids.h"
#include "winlayer/pm_types.h"

// Each key enabled where its key row says, in the base; a key already so
// is left alone.
void EnableKeysFor(HWND hwnd, Base idBase);
// Switches to the base of a selector and redraws.
void SelectBase(HWND hwnd, ControlId idSelector);
