// The window procedure of the calculator's client window.
#pragma once

#include "winlayer/pm_types.h"

MRESULT CalcWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
