/*
 * Routes the client window's messages to the functions that handle them, unpacking control ids and
 * help errors from the message parameters on the way. What is not listed goes to WinDefWindowProc.
 */
#include "calc_wndproc.h"

#include "calc_setup.h"
#include "commands.h"
#include "help/calc_help.h"
#include "keyboard.h"
#include "winlayer/win.h"

MRESULT CalcWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return CalcSetup(hwnd);
    case WM_COMMAND:
      return CalcCommand(hwnd, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2));
    case WM_CONTROL:
      return CalcControl(hwnd, SHORT1FROMMP(mp1));
    case WM_CHAR:
      return CalcChar(hwnd, mp1, mp2);
    case WM_BUTTON1DOWN:
      return CalcDragFrame(hwnd, mp2);
    // Answered here, so the default processing does not run for either message.
    case WM_ERASEBACKGROUND:
    case WM_MOUSEMOVE:
      return MRTRUE;
    case WM_HELP:
      return CalcGeneralHelp(hwnd);
    case HM_ERROR:
      return CalcHelpError(hwnd, LONGFROMMP(mp1));
    case HM_QUERY_KEYS_HELP:
      return CalcKeysHelpPanel(hwnd);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
