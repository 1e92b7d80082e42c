// The client's set-up when the calculator window has been built.
#pragma once

#include "winlayer/pm_types.h"

MRESULT CalcSetup(HWND hwnd);
