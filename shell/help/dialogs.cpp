/*
 * Runs the two modal information dialogs of the system menu. Both share one dialog procedure,
 * which centres the dialog when it starts and closes it on any command, whichever control sent it.
 */
#include "dialogs.h"

#include "resources/ids.h"
#include "winlayer/win.h"

namespace {

// Centred on the desktop, 20 pixels above its middle.
void CentreDialog(HWND hwnd) {
  RECTL rclDesktop;
  RECTL rclDialog;
  WinQueryWindowRect(HWND_DESKTOP, &rclDesktop);
  WinQueryWindowRect(hwnd, &rclDialog);
  const LONG cx = rclDialog.xRight - rclDialog.xLeft;
  const LONG cy = rclDialog.yTop - rclDialog.yBottom;
  const LONG x = (rclDesktop.xRight - cx) / 2;
  // Coordinates grow upwards, so adding lifts the dialog: a desktop 600 high and a dialog 200 high
  // give 200 + 20 = 220.
  const LONG y = (rclDesktop.yTop - cy) / 2 + 20;
  WinSetWindowPos(hwnd, HWND_TOP, x, y, 0, 0, SWP_MOVE);
}

MRESULT InfoDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      CentreDialog(hwnd);
      // False leaves the starting focus to the dialog manager.
      return MRFALSE;
    case WM_COMMAND:
      WinDismissDlg(hwnd, 1);
      return 0;
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace

MRESULT AboutDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return InfoDlgProc(hwnd, msg, mp1, mp2);
}

MRESULT HelpInfoDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return InfoDlgProc(hwnd, msg, mp1, mp2);
}

void ShowAboutDialog(HWND hwndClient) {
  WinDlgBox(HWND_DESKTOP, hwndClient, AboutDlgProc, 0, IDD_ABOUT, nullptr);
}

void ShowHelpInfoDialog(HWND hwndClient) {
  WinDlgBox(HWND_DESKTOP, hwndClient, HelpInfoDlgProc, 0, IDD_HELPINFO, nullptr);
}
