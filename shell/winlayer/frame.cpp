// Frame windows: the title bar, the system menu and the minimize button
// they create, and the messages they pass on to their client.
#include "layer.h"
#include "win.h"

namespace {

// One row of the system menu; a separator has no text and the id 0.
struct SystemItem {
  USHORT afStyle;
  USHORT id;
  const char* szText;
};

constexpr SystemItem kSystemItems[] = {
    {MIS_TEXT | MIS_SYSCOMMAND, SC_RESTORE, "~Restore"},
    {MIS_TEXT | MIS_SYSCOMMAND, SC_MOVE, "~Move"},
    {MIS_TEXT | MIS_SYSCOMMAND, SC_MINIMIZE, "Mi~nimize"},
    {MIS_SEPARATOR, 0, nullptr},
    // Not C: a user reaching for Copy must not lose the value to a typo.
    {MIS_TEXT | MIS_SYSCOMMAND, SC_CLOSE, "C~lose"},
};

void CreateSystemMenu(HWND hwndFrame) {
  const HWND hwndMenu = WinCreateWindow(hwndFrame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, hwndFrame,
                                        HWND_TOP, FID_SYSMENU, 0, nullptr);
  // The pull-down is created before the top item because that item carries its handle. The outer
  // menu holds just this one item, and the commands go into the pull-down.
  const HWND hwndPullDown =
      WinCreateWindow(hwndMenu, WC_MENU, "", 0, 0, 0, 0, 0, hwndMenu, HWND_TOP, 0, 0, nullptr);
  MENUITEM top{MIT_END, MIS_SUBMENU | MIS_SYSCOMMAND, 0, SC_SYSMENU, hwndPullDown, 0};
  WinSendMsg(hwndMenu, MM_INSERTITEM, MPFROMP(&top), MPFROMP(""));
  // Each entry is added at the end, so the table's order is the order on screen.
  for (const SystemItem& entry : kSystemItems) {
    MENUITEM item{MIT_END, entry.afStyle, 0, entry.id, NULLHANDLE, 0};
    WinSendMsg(hwndPullDown, MM_INSERTITEM, MPFROMP(&item), MPFROMP(entry.szText));
  }
}

void CreateFrameControls(HWND hwndFrame, ULONG flCreate) {
  if ((flCreate & FCF_SYSMENU) != 0) CreateSystemMenu(hwndFrame);
  if ((flCreate & FCF_TITLEBAR) != 0) {
    // The title bar starts with the text the frame has at this moment, so the frame's text must be
    // set before its creation message arrives.
    WinCreateWindow(hwndFrame, WC_TITLEBAR, WinQueryWindowText(hwndFrame), WS_VISIBLE, 0, 0, 0, 0,
                    hwndFrame, HWND_TOP, FID_TITLEBAR, 0, nullptr);
  }
  if ((flCreate & FCF_MINBUTTON) != 0) {
    WinCreateWindow(hwndFrame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, hwndFrame, HWND_TOP, FID_MINMAX,
                    0, nullptr);
  }
}

MRESULT SetIcon(HWND hwnd, HPOINTER hptr) {
  Window* frame = FindWindow(hwnd);
  // The old handle is overwritten, not destroyed; its release is left to whoever supplied it.
  frame->hptrIcon = hptr;
  NotifyChange(hwnd, WindowChange::Icon);
  return MRTRUE;
}

MRESULT SystemCommand(HWND hwnd, USHORT idCommand) {
  // Closing is posted, not sent, so this command finishes before the window can go away. The
  // WM_CLOSE then comes back through the window's procedure and, for a plain frame, on to its
  // client.
  if (idCommand == SC_CLOSE) WinPostMsg(hwnd, WM_CLOSE, 0, 0);
  if (idCommand == SC_MOVE) WinDefWindowProc(hwnd, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0);
  return 0;
}

// Commands, closing and help belong to the client when there is one.
MRESULT ToClient(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  const HWND hwndClient = WinWindowFromID(hwnd, FID_CLIENT);
  // Without a client the default applies, and for WM_CLOSE that posts WM_QUIT and so ends the
  // message loop.
  if (hwndClient == NULLHANDLE) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  return WinSendMsg(hwndClient, msg, mp1, mp2);
}

}  // namespace

MRESULT FrameWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      // The first parameter carries the FCF_ creation flags that decide which controls the frame
      // gets.
      CreateFrameControls(hwnd, LONGFROMMP(mp1));
      return MRFALSE;
    case WM_SETICON:
      return SetIcon(hwnd, static_cast<HPOINTER>(LONGFROMMP(mp1)));
    case WM_SYSCOMMAND:
      return SystemCommand(hwnd, SHORT1FROMMP(mp1));
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_HELP:
    case WM_CLOSE:
      // A dialog using WinDefDlgProc handles WM_COMMAND and WM_CLOSE there, so those two do not
      // reach this case from it.
      return ToClient(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
