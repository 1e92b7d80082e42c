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
// place on the screen. Panels from yFrom up move with the keys.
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
  GrowDown(WinQueryWindow(hwndClient, QW_OWNER), dy, true);
}

POINTL TopLeftOf(HWND hwnd) {
  RECTL rcl;
  WinQueryWindowPos(hwnd, &rcl);
  return {rcl.xLeft, rcl.yTop};
}

bool SamePoint(const POINTL& a, const POINTL& b) { return a.x == b.x && a.y == b.y; }

// Where the user had the frame before the panel moved it into the work
// area, and where the panel left it.
struct PanelShift {
  POINTL ptUser{};
  POINTL ptPlaced{};
};
PanelShift shift;

void SetTextIfNew(HWND hwndPanel, USHORT id, std::string_view szText) {
  if (WinQueryDlgItemText(hwndPanel, id) != szText) WinSetDlgItemText(hwndPanel, id, szText);
}

void TellBitKeys(HWND hwndPanel) {
  for (int bit = 0; bit < 32; ++bit) {
    const std::string szTip = "Bit " + std::to_string(bit) + ": toggles it in the value";
    const HWND hwndBit = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    WinSetToolTip(hwndBit, szTip);
    WinSetAccessibleName(hwndBit, "bit " + std::to_string(bit), AccessibleRole::Toggle);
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
    const HWND hwndFrame = WinQueryWindow(hwndClient, QW_OWNER);
    const POINTL pt = TopLeftOf(hwndFrame);
    GrowWindow(hwndClient, rcl.yBottom - rcl.yTop, rcl.yTop);
    // Back where the user had it, unless the user has moved it since.
    if (SamePoint(pt, shift.ptPlaced) && !SamePoint(pt, shift.ptUser)) {
      RECTL rclFrame;
      WinQueryWindowPos(hwndFrame, &rclFrame);
      WinSetWindowPos(hwndFrame, HWND_TOP, shift.ptUser.x,
                      shift.ptUser.y - (rclFrame.yTop - rclFrame.yBottom), 0, 0, SWP_MOVE);
      WinKeepInWorkArea(hwndFrame);  // another panel may still be shown
      shift.ptPlaced = TopLeftOf(hwndFrame);
    }
    return NULLHANDLE;
  }
  WinRegisterClass(shell.hab, szPanelClass, PanelWndProc, 0, 0);
  const HWND hwndPanel = WinLoadDlg(hwndClient, hwndClient, nullptr, 0, idPanel, nullptr);
  if (hwndPanel == NULLHANDLE) return NULLHANDLE;
  ShownSlot(idPanel) = hwndPanel;
  RECTL rcl;
  WinQueryWindowRect(hwndPanel, &rcl);
  const HWND hwndFrame = WinQueryWindow(hwndClient, QW_OWNER);
  // Placed by an earlier panel: the user's place stays the one before it.
  if (const POINTL pt = TopLeftOf(hwndFrame); !SamePoint(pt, shift.ptPlaced)) shift.ptUser = pt;
  GrowWindow(hwndClient, rcl.yTop, 0, hwndPanel);
  WinKeepInWorkArea(hwndFrame);
  shift.ptPlaced = TopLeftOf(hwndFrame);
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
    const std::string_view szBit = fSet ? "1" : "0";
    // The template's keys show a clear bit.
    if (WinQueryWindowText(hwndKey) != szBit) {
      // Checked for a screen reader, which has no colour to go by.
      WinSendMsg(hwndKey, BM_SETCHECK, MPFROMSHORT(fSet ? 1 : 0), 0);
      WinSetWindowText(hwndKey, szBit);
      WinSetPresParams(hwndKey, fSet ? kSetBitKey : kClearBitKey);
    }
    if (WinIsWindowEnabled(hwndKey) != view.fBits) WinEnableWindow(hwndKey, view.fBits);
  }
}
