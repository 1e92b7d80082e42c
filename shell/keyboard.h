// Keyboard mapping: typed characters, the keypad, the H key and the two-key
// sequences of F3, F4 and F5.
#pragma once

#include "resources/ids.h"
#include "winlayer/pm_types.h"

// A prefix key waits for its second key, and which one.
inline bool fPrefix = false;
inline ControlId idPrefix = 0;

void ResetKeyboardState();

MRESULT CalcChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
