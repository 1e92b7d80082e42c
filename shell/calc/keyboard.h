// Keyboard mapping: typed characters, the keypad, the H key and the two-key
// sequences of F3, F4 and F5.
#pragma once

#include "resources/ids.h"
#include "winlayer/pm_types.h"

MRESULT CalcChar(HWND hwnd, MPARAM mp1, MPARAM mp2);
