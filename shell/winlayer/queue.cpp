// The message queue: posted messages in order, sent messages at once.
#include "layer.h"
#include "win.h"

namespace {

inline constexpr USHORT CMDSRC_ACCELERATOR = 3;

// The system accelerator: a key-down of F1 becomes WM_HELP for the window
// that would have received the key.
void TranslateSystemAccel(QMSG& qmsg) {
  if (qmsg.msg != WM_CHAR) return;
  const USHORT fs = SHORT1FROMMP(qmsg.mp1);
  if ((fs & KC_KEYUP) == 0 && (fs & KC_VIRTUALKEY) != 0 && SHORT2FROMMP(qmsg.mp2) == VK_F1) {
    qmsg = {qmsg.hwnd, WM_HELP, MPFROMSHORT(0), MPFROM2SHORT(CMDSRC_ACCELERATOR, 0)};
  }
}

}  // namespace

bool WinPostMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  LayerState& layer = Layer();
  if (layer.hmq == NULLHANDLE) return false;
  if (hwnd != NULLHANDLE && FindWindow(hwnd) == nullptr) return false;
  layer.queue.push_back({hwnd, msg, mp1, mp2});
  return true;
}

MRESULT WinSendMsg(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr || window->pfnwp == nullptr) return 0;
  return window->pfnwp(hwnd, msg, mp1, mp2);
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, USHORT idItem, USHORT msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(WinWindowFromID(hwndDlg, idItem), msg, mp1, mp2);
}

bool WinGetMsg(HAB hab, QMSG* pqmsg, HWND, USHORT, USHORT) {
  LayerState& layer = Layer();
  if (hab == NULLHANDLE || hab != layer.hab || pqmsg == nullptr || layer.hmq == NULLHANDLE) {
    return false;
  }
  while (layer.queue.empty()) {
    // Without any more input nothing can ever end the loop but a quit.
    if (layer.fInputEnded || layer.backend == nullptr) {
      layer.queue.push_back({NULLHANDLE, WM_QUIT, 0, 0});
      break;
    }
    const HWND hwndModal = layer.modalStack.empty() ? NULLHANDLE : layer.modalStack.back();
    if (!layer.backend->WaitInput(hwndModal)) layer.fInputEnded = true;
  }
  *pqmsg = layer.queue.front();
  layer.queue.pop_front();
  TranslateSystemAccel(*pqmsg);
  return pqmsg->msg != WM_QUIT;
}

MRESULT WinDispatchMsg(HAB, const QMSG* pqmsg) {
  if (pqmsg == nullptr) return 0;
  return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}
