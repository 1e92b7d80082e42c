// The display composition drawn on the calculator's client window.
#pragma once

#include "winlayer/pm_types.h"

void UpdateDisplay(HWND hwnd);
