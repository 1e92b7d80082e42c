// Help: the help instance, the specific-help mode with its indicator
// (held in shell_state.h), and the help manager's messages.
#pragma once

#include <string_view>

#include "resources/ids.h"
#include "winlayer/pm_types.h"

// True when help is ready; reports its own failures.
bool InitHelp(HWND hwndFrame, HAB hab);
// True when the id was taken as a help request: the caller does nothing
// else with it.
bool HelpModeCheck(HWND hwnd, USHORT id);
// The operator indicator as help mode sets it: "H" while it waits for a
// key, blank again after.
void ShowHelpIndicator(HWND hwnd, std::string_view szText);

MRESULT CalcGeneralHelp(HWND hwnd);
// The help manager's error: general help, unless the library itself could
// not be read, which general help would meet again; that is reported.
MRESULT CalcHelpError(HWND hwnd, ULONG ulError);
MRESULT CalcKeysHelpPanel(HWND hwnd);
