// The About and help-hints dialogs of the system menu.
#pragma once

#include "winlayer/pm_types.h"

MRESULT AboutDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT HelpInfoDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);

// Modal, owned by the client; return when dismissed.
void ShowAboutDialog(HWND hwndClient);
void ShowHelpInfoDialog(HWND hwndClient);
