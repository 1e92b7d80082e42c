/*
 * Runs the program from start to exit code: it clears state left in the process, opens the window
 * system, builds the frame, dispatches messages until the loop ends and takes everything down
 * again. The handles are shared with the rest of the shell, and a null one means that its step has
 * not succeeded. Until the frame exists a failure leaves through StopEarly; after that the run
 * reaches the full teardown.
 */
#include "startup.h"

#include <string_view>

#include "calc_help.h"
#include "calc_wndproc.h"
#include "keyboard.h"
#include "menu_items.h"
#include "resources/resources.h"
#include "shell_state.h"
#include "tape.h"
#include "winlayer/help_manager.h"
#include "winlayer/win.h"

namespace {

// Looks at the first argument alone: "-h" or "\h" starts the program without help, and no argument
// at all means with it.
bool HelpWanted(int argc, char** argv) {
  if (argc < 2 || argv[1] == nullptr) return true;
  const std::string_view szArg = argv[1];
  return szArg != "-h" && szArg != "\\h";
}

void AddTaskListEntry() {
  PID pid = 0;
  TID tid = 0;
  WinQueryWindowProcess(hwndFrame, &pid, &tid);
  char szTitle[30];
  WinLoadString(hab, 0, IDS_TASKTITLE, sizeof szTitle, szTitle);
  SWCNTRL swctl;
  swctl.hwnd = hwndFrame;
  swctl.hwndIcon = NULLHANDLE;
  swctl.hprog = 0;
  swctl.idProcess = pid;
  swctl.idSession = 0;
  swctl.uchVisibility = SWL_VISIBLE;
  swctl.fbJump = SWL_JUMPABLE;
  std::string_view(szTitle).copy(swctl.szSwtitle, MAXNAMEL);
  WinAddSwitchEntry(&swctl);
}

// Nothing may be left from an earlier run in the same process.
void ResetShellState() {
  hab = hmq = hwndFrame = hptrIcon = NULLHANDLE;
  ResetHelpState();
  ResetKeyboardState();
  tape.Clear();
}

// Relies on ResetShellState having nulled the handles, so that it releases just what was made, the
// queue before the anchor block it belongs to.
int StopEarly() {
  if (hmq != NULLHANDLE) WinDestroyMsgQueue(hmq);
  if (hab != NULLHANDLE) WinTerminate(hab);
  return kExitNoWindowSystem;
}

void RunMessageLoop() {
  QMSG qmsg;
  while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
}

}  // namespace

int KelvoraMain(int argc, char** argv) {
  ResetShellState();
  hab = WinInitialize(0);
  if (hab == NULLHANDLE) return StopEarly();
  hmq = WinCreateMsgQueue(hab, 0);
  // The class has to be registered before WinLoadDlg can create a window of it.
  if (hmq == NULLHANDLE || !WinRegisterClass(hab, szClientClass, CalcWndProc, 0, 0)) {
    return StopEarly();
  }
  hwndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, IDD_CALC, nullptr);
  if (hwndFrame == NULLHANDLE) return StopEarly();
  hptrIcon = WinLoadPointer(HWND_DESKTOP, 0, IDI_CALC);
  WinSendMsg(hwndFrame, WM_SETICON, MPFROMLONG(hptrIcon), 0);
  AddTaskListEntry();
  if (HelpWanted(argc, argv)) InitHelp(hwndFrame, hab);
  RestorePanels(WinWindowFromID(hwndFrame, FID_CLIENT));
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndFrame, FID_CLIENT));

  RunMessageLoop();

  WinAssociateHelpInstance(NULLHANDLE, hwndFrame);
  // A run started with -h skips InitHelp, so there may be no instance to destroy.
  if (hwndHelp != NULLHANDLE) WinDestroyHelpInstance(hwndHelp);
  WinDestroyPointer(hptrIcon);
  WinDestroyWindow(hwndFrame);
  WinDestroyMsgQueue(hmq);
  // An orderly run ends with success; the window system's own result only
  // says whether it could be shut down.
  return WinTerminate(hab) ? kExitOk : kExitNoWindowSystem;
}
