/*
 * Creates the help instance and runs help mode, in which the next key is explained instead of
 * carried out. The mode lives in shell.fHelpMode: the help key arms it, and the next id given to
 * HelpModeCheck asks for help, ends the mode and blanks the indicator. Requests go to
 * shell.hwndHelp, so InitHelp has to come first.
 */
#include "calc_help.h"

#include "resources/resources.h"
#include "state/kept_windows.h"
#include "state/shell_state.h"
#include "winlayer/help_manager.h"
#include "winlayer/win.h"

namespace {

constexpr std::string_view szHelpErrorCaption = "HELP ERROR";
constexpr std::string_view szNoLibrary = "Help Library not available.";
constexpr std::string_view szNoHelp = "Unable to create Help.";

bool ReportHelpError(std::string_view szText) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, szText, szHelpErrorCaption, 0, MB_OK);
  return false;
}

}  // namespace

bool InitHelp(HWND hwndFrame, HAB hab) {
  HELPINIT hinit;
  hinit.cb = sizeof(HELPINIT);
  hinit.ulReturnCode = 0;
  hinit.pszTutorialName = nullptr;
  // A high word of 0xFFFF tells the help manager that the low word is a resource id, not part of a
  // pointer.
  hinit.phtHelpTable = 0xFFFF0000u | IDHT_CALC;
  hinit.hmodHelpTableModule = 0;
  hinit.hmodAccelActionBarModule = 0;
  hinit.idAccelTable = 0;
  hinit.idActionBar = 0;
  hinit.pszHelpWindowTitle = szHelpWindowTitle;
  hinit.usShowPanelId = 0;
  hinit.pszHelpLibraryName = szHelpLibrary;

  shell.hwndHelp = WinCreateHelpInstance(hab, &hinit);
  if (shell.hwndHelp == NULLHANDLE) {
    return ReportHelpError(hinit.ulReturnCode == HMERR_OPEN_LIB_FILE ? szNoLibrary : szNoHelp);
  }
  if (!WinAssociateHelpInstance(shell.hwndHelp, hwndFrame)) return ReportHelpError(szNoHelp);
  // An instance can be created and still report an error, so the code is checked as well as the
  // handle.
  if (hinit.ulReturnCode != 0) return ReportHelpError(szNoHelp);
  return true;
}

bool HelpModeCheck(HWND hwnd, USHORT id) {
  if (!shell.fHelpMode) {
    // Arming returns false, so that the caller goes on and shows the H.
    if (id == IDB_HELPMODE) shell.fHelpMode = true;
    return false;
  }
  if (id == IDB_HELPMODE) {
    WinSendMsg(shell.hwndHelp, HM_EXT_HELP, 0, 0);
  } else {
    WinSendMsg(shell.hwndHelp, HM_DISPLAY_HELP, MPFROM2SHORT(id, 0), MPFROMSHORT(HM_RESOURCEID));
  }
  shell.fHelpMode = false;
  ShowHelpIndicator(hwnd, " ");
  return true;
}

void ShowHelpIndicator(HWND hwnd, std::string_view szText) {
  WinSetWindowText(KeptChild(hwnd, IDT_INDICATOR), szText);
}

MRESULT CalcGeneralHelp(HWND) {
  WinSendMsg(shell.hwndHelp, HM_EXT_HELP, 0, 0);
  return MRTRUE;
}

MRESULT CalcHelpError(HWND hwnd, ULONG ulError) {
  if (ulError == HMERR_READ_LIB_FILE) {
    ReportHelpError(szNoLibrary);
    return MRTRUE;
  }
  return CalcGeneralHelp(hwnd);
}

MRESULT CalcKeysHelpPanel(HWND) { return MRFROMSHORT(IDH_KEYSHELP); }
