// Windows built from dialog templates, and the modal loop of dialogs.
#include <cstddef>
#include <vector>

#include "input.h"
#include "layer.h"
#include "win.h"

namespace {

struct DialogUnits {
  LONG cxChar;
  LONG cyChar;
  LONG ToX(LONG x) const { return x * cxChar / 4; }
  LONG ToY(LONG y) const { return y * cyChar / 8; }
  LONG FromX(LONG x) const { return x * 4 / cxChar; }
  LONG FromY(LONG y) const { return y * 8 / cyChar; }
};

// Creates items[index] and its children below hwndParent; index moves past
// them. The dialog's own controls sit inside its border.
HWND BuildItem(std::span<const DlgItem> items, std::size_t& index, HWND hwndParent,
               const DialogUnits& du, POINTL ptlOffset) {
  const DlgItem& item = items[index++];
  const HWND hwnd =
      WinCreateWindow(hwndParent, item.szClass, item.szText, item.flStyle,
                      du.ToX(item.x) + ptlOffset.x, du.ToY(item.y) + ptlOffset.y, du.ToX(item.cx),
                      du.ToY(item.cy), hwndParent, HWND_TOP, item.id, item.ulCtlData, &item.pp);
  for (USHORT i = 0; i < item.cChildren && index < items.size(); ++i) {
    BuildItem(items, index, hwnd, du, {0, 0});
  }
  return hwnd;
}

HWND FirstTabStop(HWND hwndDlg) {
  const Window* dialog = FindWindow(hwndDlg);
  for (HWND hwnd : dialog->children) {
    const Window* child = FindWindow(hwnd);
    if ((child->flStyle & WS_TABSTOP) != 0 && (child->flStyle & WS_DISABLED) == 0) return hwnd;
  }
  return NULLHANDLE;
}

// The default push button anywhere in the dialog, or null.
HWND DefaultButton(HWND hwnd) {
  for (HWND hwndChild : FindWindow(hwnd)->children) {
    const Window* child = FindWindow(hwndChild);
    if (IsClass(*child, WC_BUTTON) && (child->flStyle & BS_DEFAULT) != 0) return hwndChild;
    if (const HWND hwndFound = DefaultButton(hwndChild)) return hwndFound;
  }
  return NULLHANDLE;
}

// Enter and the space bar press the focused button of the dialog, or its
// default button; Esc closes the dialog. Other keys go nowhere: the owner
// takes no input while its dialog is up.
MRESULT DialogKey(HWND hwndDlg, USHORT fsFlags, USHORT usChar, USHORT usVk) {
  if ((fsFlags & KC_KEYUP) != 0) return MRTRUE;
  const bool fVirtual = (fsFlags & KC_VIRTUALKEY) != 0;
  if (fVirtual && usVk == VK_ESC) {
    WinPostMsg(hwndDlg, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_OTHER, 0));
  } else if ((fVirtual && usVk == VK_ENTER) || ((fsFlags & KC_CHAR) != 0 && usChar == ' ')) {
    HWND hwndButton = WinQueryFocus(HWND_DESKTOP);
    const Window* focus = FindWindow(hwndButton);
    if (focus == nullptr || !IsClass(*focus, WC_BUTTON) || focus->hwndParent != hwndDlg) {
      hwndButton = DefaultButton(hwndDlg);
    }
    if (hwndButton != NULLHANDLE) WinInputClick(hwndButton);
  }
  return MRTRUE;
}

HWND CreateFrame(const DlgItem& item, HWND hwndParent, HWND hwndOwner, const DialogUnits& du,
                 const DeviceMetrics& metrics) {
  const LONG cyTitle = (item.ulCtlData & FCF_TITLEBAR) != 0 ? metrics.cyTitleBar : 0;
  // The template gives the inside; border and title bar come around it.
  return WinCreateWindow(hwndParent, item.szClass, item.szText, item.flStyle & ~WS_VISIBLE,
                         du.ToX(item.x), du.ToY(item.y), du.ToX(item.cx) + 2 * metrics.cxBorder,
                         du.ToY(item.cy) + 2 * metrics.cyBorder + cyTitle, hwndOwner, HWND_TOP,
                         item.id, item.ulCtlData, &item.pp);
}

}  // namespace

bool WinMapDlgPoints(HWND /*hwndDlg*/, POINTL* aptl, ULONG cwpt, bool fCalcWindowCoords) {
  const DeviceMetrics metrics = LayerMetrics();
  if (metrics.cxChar <= 0 || metrics.cyChar <= 0) return false;
  const DialogUnits du{metrics.cxChar, metrics.cyChar};
  for (POINTL* p = aptl; p != aptl + cwpt; ++p) {
    *p = fCalcWindowCoords ? POINTL{du.ToX(p->x), du.ToY(p->y)}
                           : POINTL{du.FromX(p->x), du.FromY(p->y)};
  }
  return true;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                const void* pCreateParams) {
  const DlgTemplate* dlg = hmod == 0 ? FindDlgTemplate(idDlg) : nullptr;
  if (dlg == nullptr || dlg->items.empty()) return NULLHANDLE;
  const DeviceMetrics metrics = LayerMetrics();
  const DialogUnits du{metrics.cxChar, metrics.cyChar};

  const DlgItem& frameItem = dlg->items[0];
  const MPARAM mpParams = MPFROMP(pCreateParams);
  if (frameItem.szClass != WC_FRAME) {
    // A window to sit inside another: no border and no title bar around it.
    std::size_t index = 0;
    const HWND hwnd = BuildItem(dlg->items, index, hwndParent, du, {0, 0});
    if (hwnd == NULLHANDLE) return NULLHANDLE;
    FindWindow(hwnd)->hwndOwner = hwndOwner;
    if (pfnDlgProc != nullptr) {
      FindWindow(hwnd)->pfnwp = pfnDlgProc;
      WinSendMsg(hwnd, WM_INITDLG, 0, mpParams);
    }
    return hwnd;
  }
  const HWND hwndDlg = CreateFrame(frameItem, hwndParent, hwndOwner, du, metrics);
  if (hwndDlg == NULLHANDLE) return NULLHANDLE;
  std::size_t index = 1;
  for (USHORT i = 0; i < frameItem.cChildren && index < dlg->items.size(); ++i) {
    BuildItem(dlg->items, index, hwndDlg, du, {metrics.cxBorder, metrics.cyBorder});
  }
  if (pfnDlgProc != nullptr) FindWindow(hwndDlg)->pfnwp = pfnDlgProc;

  // Everything exists now; the client and the dialog procedure set up.
  if (HWND hwndClient = WinWindowFromID(hwndDlg, FID_CLIENT)) {
    WinSendMsg(hwndClient, WM_INITDLG, 0, mpParams);
  }
  if (pfnDlgProc != nullptr && WinSendMsg(hwndDlg, WM_INITDLG, 0, mpParams) == MRFALSE) {
    WinSetFocus(HWND_DESKTOP, FirstTabStop(hwndDlg));
  }
  if ((frameItem.flStyle & WS_VISIBLE) != 0) WinShowWindow(hwndDlg, true);
  return hwndDlg;
}

USHORT WinProcessDlg(HWND hwndDlg) {
  Window* dialog = FindWindow(hwndDlg);
  if (dialog == nullptr) return 0xFFFF;
  LayerState& layer = Layer();
  // The owner's whole window takes no input while its dialog is up: not
  // its system menu either, whose commands would take the focus back.
  std::vector<HWND> disabled;
  for (const HWND hwnd : {dialog->hwndOwner, FrameOf(dialog->hwndOwner)}) {
    if (hwnd != NULLHANDLE && WinIsWindowEnabled(hwnd)) {
      WinEnableWindow(hwnd, false);
      disabled.push_back(hwnd);
    }
  }
  WinShowWindow(hwndDlg, true);
  layer.modalStack.push_back(hwndDlg);
  QMSG qmsg;
  while (FindWindow(hwndDlg) != nullptr && !FindWindow(hwndDlg)->fDismissed) {
    if (!WinGetMsg(layer.hab, &qmsg, NULLHANDLE, 0, 0)) {
      // The quit belongs to the outer loop.
      WinPostMsg(NULLHANDLE, WM_QUIT, qmsg.mp1, qmsg.mp2);
      break;
    }
    WinDispatchMsg(layer.hab, &qmsg);
  }
  std::erase(layer.modalStack, hwndDlg);
  for (const HWND hwnd : disabled) WinEnableWindow(hwnd, true);
  dialog = FindWindow(hwndDlg);
  return dialog != nullptr && dialog->fDismissed ? dialog->usResult : DID_CANCEL;
}

USHORT WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, USHORT idDlg,
                 const void* pCreateParams) {
  const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
  const HWND hwndDlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
  if (hwndDlg == NULLHANDLE) return 0xFFFF;
  const USHORT usResult = WinProcessDlg(hwndDlg);
  WinDestroyWindow(hwndDlg);
  // The keyboard goes back where it was: to a dialog this one opened over.
  if (WinQueryFocus(HWND_DESKTOP) == NULLHANDLE && FindWindow(hwndFocus) != nullptr) {
    WinSetFocus(HWND_DESKTOP, hwndFocus);
  }
  return usResult;
}

bool WinDismissDlg(HWND hwndDlg, USHORT usResult) {
  Window* dialog = FindWindow(hwndDlg);
  if (dialog == nullptr) return false;
  dialog->fDismissed = true;
  dialog->usResult = usResult;
  WinShowWindow(hwndDlg, false);
  // Wakes the modal loop even when nothing else is waiting in the queue.
  WinPostMsg(hwndDlg, WM_NULL, 0, 0);
  return true;
}

MRESULT WinDefDlgProc(HWND hwndDlg, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return MRFALSE;
    case WM_COMMAND:
      WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
      return 0;
    case WM_CLOSE:
      WinDismissDlg(hwndDlg, DID_CANCEL);
      return 0;
    case WM_CHAR:
      return DialogKey(hwndDlg, SHORT1FROMMP(mp1), SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
    default:
      return FrameWndProc(hwndDlg, msg, mp1, mp2);
  }
}

USHORT WinMessageBox(HWND, HWND hwndOwner, std::string_view szText, std::string_view szCaption,
                     USHORT, ULONG flStyle) {
  Backend* backend = Layer().backend;
  if (backend == nullptr || Layer().hab == NULLHANDLE) return 0;
  return backend->MessageBox(hwndOwner, szCaption, szText, flStyle);
}
