// Default processing of messages that a window procedure leaves alone.
#include "layer.h"
#include "win.h"

MRESULT WinDefWindowProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CLOSE:
      WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
      return 0;
    case WM_TRACKFRAME:
      if (HWND hwndFrame = FrameOf(hwnd); hwndFrame != NULLHANDLE && Layer().backend != nullptr) {
        Layer().backend->TrackFrame(hwndFrame, SHORT1FROMMP(mp1));
        return MRTRUE;
      }
      return MRFALSE;
    case WM_CHAR:
    case WM_HELP:
    case WM_VSCROLL:
      // Unhandled keys, help and the wheel go up to the owner.
      return WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), msg, mp1, mp2);
    default:
      return 0;
  }
}
