#include "all_bases_panel.h"

#include <array>
#include <string>

#include "resources/ids.h"
#include "resources/resources.h"
#include "shell_state.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

// Clicks, keys and drags on the panel are the calculator's.
MRESULT PanelWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_CHAR:
    case WM_BUTTON1DOWN:
    case WM_HELP:
      return WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), msg, mp1, mp2);
    case WM_ERASEBACKGROUND:
    case WM_MOUSEMOVE:
      return MRTRUE;
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

void MoveBy(HWND hwnd, LONG dy) {
  RECTL rcl;
  WinQueryWindowPos(hwnd, &rcl);
  WinSetWindowPos(hwnd, HWND_TOP, rcl.xLeft, rcl.yBottom + dy, 0, 0, SWP_MOVE);
}

// Grows a window downwards: its top edge stays where it is.
void GrowDown(HWND hwnd, LONG dy, bool fMoves) {
  RECTL rcl;
  WinQueryWindowPos(hwnd, &rcl);
  WinSetWindowPos(hwnd, HWND_TOP, rcl.xLeft, rcl.yBottom - (fMoves ? dy : 0),
                  rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom + dy, SWP_MOVE | SWP_SIZE);
}

// The panels below the keys, each at the bottom when it opens.
constexpr std::array<USHORT, 2> kPanels = {IDD_ALLBASES, IDD_TAPE};
// The last handle each had; checked before use.
std::array<HWND, kPanels.size()> shownPanels{};

HWND& ShownSlot(USHORT idPanel) { return shownPanels[idPanel == IDD_TAPE ? 1 : 0]; }

// The frame and the client grow by dy below the keys, which keep their
// place on the screen unless the frame would leave it at the bottom: then
// the whole window moves up. Panels from yFrom up move with the keys.
void GrowWindow(HWND hwndClient, LONG dy, LONG yFrom = 0, HWND hwndStays = NULLHANDLE) {
  for (const DlgItem& item : kCalcTemplate.items.subspan(2)) {
    MoveBy(WinWindowFromID(hwndClient, item.id), dy);
  }
  for (const USHORT idPanel : kPanels) {
    const HWND hwndPanel = ShownPanel(hwndClient, idPanel);
    RECTL rcl;
    if (hwndPanel == NULLHANDLE || hwndPanel == hwndStays) continue;
    WinQueryWindowPos(hwndPanel, &rcl);
    if (rcl.yBottom >= yFrom) MoveBy(hwndPanel, dy);
  }
  GrowDown(hwndClient, dy, false);
  const HWND hwndFrame = WinQueryWindow(hwndClient, QW_OWNER);
  GrowDown(hwndFrame, dy, true);
  RECTL rcl;
  WinQueryWindowPos(hwndFrame, &rcl);
  if (dy > 0 && rcl.yBottom < 0) WinSetWindowPos(hwndFrame, HWND_TOP, rcl.xLeft, 0, 0, 0, SWP_MOVE);
}

void SetTextIfNew(HWND hwndPanel, USHORT id, std::string_view szText) {
  if (WinQueryDlgItemText(hwndPanel, id) != szText) WinSetDlgItemText(hwndPanel, id, szText);
}

void TellBitKeys(HWND hwndPanel) {
  for (int bit = 0; bit < 32; ++bit) {
    const std::string szTip = "Bit " + std::to_string(bit) + ": toggles it in the value";
    WinSetToolTip(WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit)), szTip);
  }
}

}  // namespace

HWND ShownPanel(HWND hwndClient, USHORT idPanel) {
  const HWND hwnd = ShownSlot(idPanel);
  return IsChildKept(hwnd, hwndClient, idPanel) ? hwnd : NULLHANDLE;
}

HWND PanelOf(HWND hwndClient) { return ShownPanel(hwndClient, IDD_ALLBASES); }

HWND ShowPanel(HWND hwndClient, USHORT idPanel, bool fShow) {
  const HWND hwndShown = WinWindowFromID(hwndClient, idPanel);
  ShownSlot(idPanel) = hwndShown;
  if (fShow == (hwndShown != NULLHANDLE)) return hwndShown;
  if (!fShow) {
    RECTL rcl;
    WinQueryWindowPos(hwndShown, &rcl);
    WinDestroyWindow(hwndShown);
    ShownSlot(idPanel) = NULLHANDLE;
    GrowWindow(hwndClient, rcl.yBottom - rcl.yTop, rcl.yTop);
    return NULLHANDLE;
  }
  WinRegisterClass(hab, szPanelClass, PanelWndProc, 0, 0);
  const HWND hwndPanel = WinLoadDlg(hwndClient, hwndClient, nullptr, 0, idPanel, nullptr);
  if (hwndPanel == NULLHANDLE) return NULLHANDLE;
  ShownSlot(idPanel) = hwndPanel;
  RECTL rcl;
  WinQueryWindowRect(hwndPanel, &rcl);
  GrowWindow(hwndClient, rcl.yTop, 0, hwndPanel);
  return hwndPanel;
}

void ShowAllBasesPanel(HWND hwndClient, bool fShow) {
  if (const HWND hwndPanel = ShowPanel(hwndClient, IDD_ALLBASES, fShow); fShow && hwndPanel) {
    TellBitKeys(hwndPanel);
  }
}

void DrawAllBasesPanel(HWND hwndPanel, const AllBasesView& view) {
  SetTextIfNew(hwndPanel, IDT_INT32, TextOf(view.szSigned));
  SetTextIfNew(hwndPanel, IDT_UINT32, TextOf(view.szUnsigned));
  SetTextIfNew(hwndPanel, IDT_HEXLINE, TextOf(view.szHex));
  SetTextIfNew(hwndPanel, IDT_OCTLINE, TextOf(view.szOct));
  SetTextIfNew(hwndPanel, IDT_BINLINE, TextOf(view.szBin));
  SetTextIfNew(hwndPanel, IDT_CHARS, TextOf(view.szChars));
  SetTextIfNew(hwndPanel, IDT_SWAPPED, TextOf(view.szSwapped));
  SetTextIfNew(hwndPanel, IDT_FLOAT, TextOf(view.szFloat));
  for (int bit = 0; bit < 32; ++bit) {
    const HWND hwndKey = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    const bool fSet = ((view.ulBits >> bit) & 1u) != 0;
    SetTextIfNew(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit), fSet ? "1" : "0");
    if (WinIsWindowEnabled(hwndKey) != view.fBits) WinEnableWindow(hwndKey, view.fBits);
  }
}
