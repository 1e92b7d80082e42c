/*
 * Carries the calculator from start to exit: it brings up the window system, loads the frame
 * window from its dialog resource, sets up help if wanted, restores the panels, pumps messages
 * until the loop ends, and tears everything down again. The handles live in the shared shell
 * state, which KelvoraMain resets first, so StopEarly can tell from null handles how far start-up
 * came.
 */
#include "startup.h"

#include <string_view>

#include "calc/calc_wndproc.h"
#include "calc/menu_items.h"
#include "help/calc_help.h"
#include "resources/resources.h"
#include "state/shell_state.h"
#include "winlayer/desktop.h"
#include "winlayer/help_manager.h"
#include "winlayer/win.h"

namespace {

// Help stays on for a missing first argument or another one; the match is exact, so "-hx" keeps it
// on, and "-h" in second place has no effect.
bool HelpWanted(int argc, char** argv) {
  if (argc < 2 || argv[1] == nullptr) return true;
  const std::string_view szArg = argv[1];
  return szArg != "-h" && szArg != "\\h";
}

void AddTaskListEntry() {
  PID pid = 0;
  TID tid = 0;
  WinQueryWindowProcess(shell.hwndFrame, &pid, &tid);
  char szTitle[30];
  WinLoadString(shell.hab, 0, IDS_TASKTITLE, sizeof szTitle, szTitle);
  SWCNTRL swctl;
  swctl.hwnd = shell.hwndFrame;
  swctl.hwndIcon = NULLHANDLE;
  swctl.hprog = 0;
  swctl.idProcess = pid;
  swctl.idSession = 0;
  swctl.uchVisibility = SWL_VISIBLE;
  swctl.fbJump = SWL_JUMPABLE;
  std::string_view(szTitle).copy(swctl.szSwtitle, MAXNAMEL);
  WinAddSwitchEntry(&swctl);
}

int StopEarly() {
  // Undone in the reverse order of creation; a null handle marks a step that was not reached.
  if (shell.hmq != NULLHANDLE) WinDestroyMsgQueue(shell.hmq);
  if (shell.hab != NULLHANDLE) WinTerminate(shell.hab);
  return kExitNoWindowSystem;
}

void RunMessageLoop() {
  QMSG qmsg;
  while (WinGetMsg(shell.hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(shell.hab, &qmsg);
}

}  // namespace

int KelvoraMain(int argc, char** argv, SettingsFile* settings) {
  shell = {};  // nothing may be left from an earlier run in the same process
  shell.settings = settings;
  shell.hab = WinInitialize(0);
  if (shell.hab == NULLHANDLE) return StopEarly();
  shell.hmq = WinCreateMsgQueue(shell.hab, 0);
  if (shell.hmq == NULLHANDLE || !WinRegisterClass(shell.hab, szClientClass, CalcWndProc, 0, 0)) {
    return StopEarly();
  }
  shell.hwndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, IDD_CALC, nullptr);
  if (shell.hwndFrame == NULLHANDLE) return StopEarly();
  // Whole, clear of the desktop's panels, however small its screen.
  WinKeepInWorkArea(shell.hwndFrame);
  shell.hptrIcon = WinLoadPointer(HWND_DESKTOP, 0, IDI_CALC);
  WinSendMsg(shell.hwndFrame, WM_SETICON, MPFROMLONG(shell.hptrIcon), 0);
  AddTaskListEntry();
  if (HelpWanted(argc, argv)) InitHelp(shell.hwndFrame, shell.hab);
  RestorePanels(WinWindowFromID(shell.hwndFrame, FID_CLIENT));
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(shell.hwndFrame, FID_CLIENT));

  RunMessageLoop();

  // The frame lets go of the help instance before that is destroyed, and the queue outlives the
  // frame window whose messages it carries.
  WinAssociateHelpInstance(NULLHANDLE, shell.hwndFrame);
  if (shell.hwndHelp != NULLHANDLE) WinDestroyHelpInstance(shell.hwndHelp);
  WinDestroyPointer(shell.hptrIcon);
  WinDestroyWindow(shell.hwndFrame);
  WinDestroyMsgQueue(shell.hmq);
  // An orderly run ends with success; the window system's own result only
  // says whether it could be shut down.
  return WinTerminate(shell.hab) ? kExitOk : kExitNoWindowSystem;
}
