// Help manager: help instances that show panels of a help library.
#pragma once

#include "pm_windows.h"

// Null on failure, with the reason in phinit->ulReturnCode.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* phinit);
// A null instance detaches help from the frame.
bool WinAssociateHelpInstance(HWND hwndHelp, HWND hwndFrame);
bool WinDestroyHelpInstance(HWND hwndHelp);

// Where help libraries are looked for: the folder named by this variable
// when it is set, otherwise the executable's folder, ../share/kelvora from
// there, then the data folder of the build's install prefix.
inline constexpr const char* kHelpDirVariable = "KELVORA_HELP_DIR";
