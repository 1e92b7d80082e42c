#include "panel_stack.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "resources/ids.h"
#include "resources/resources.h"
#include "state/kept_windows.h"
#include "state/shell_state.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

PanelPainter& PainterSlot(USHORT idPanel) {
  return shell.pfnPanelPaint[idPanel == IDD_TAPE ? 1 : 0];
}

// Clicks, keys and drags on the panel are the calculator's.
MRESULT PanelWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
    case WM_CONTROL:
    case WM_CHAR:
    case WM_BUTTON1DOWN:
    case WM_HELP:
      return WinSendMsg(WinQueryWindow(hwnd, QW_OWNER), msg, mp1, mp2);
    case WM_PAINT:
      if (const PanelPainter pfnPaint = PainterSlot(WinQueryWindowID(hwnd))) pfnPaint(hwnd);
      return MRTRUE;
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

// The display's second line: a line of its face in the window, and a row
// of a terminal's cells at the smallest level, so that both lines stay
// inside the display's frame there.
constexpr LONG kDisplayLinePitch = 7;

// The panels below the keys, each at the bottom when it opens.
constexpr std::array<USHORT, 2> kPanels = {IDD_ALLBASES, IDD_TAPE};
static_assert(kPanels.size() == std::tuple_size_v<decltype(ShellState::hwndPanels)>);

HWND& ShownSlot(USHORT idPanel) { return shell.hwndPanels[idPanel == IDD_TAPE ? 1 : 0]; }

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

}  // namespace

HWND ShownPanel(HWND hwndClient, USHORT idPanel) {
  const HWND hwnd = ShownSlot(idPanel);
  return IsChildKept(hwnd, hwndClient, idPanel) ? hwnd : NULLHANDLE;
}

HWND ShowPanel(HWND hwndClient, USHORT idPanel, bool fShow, PanelPainter pfnPaint,
               USHORT idTemplate) {
  PainterSlot(idPanel) = pfnPaint;
  PanelShift& shift = shell.panelShift;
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
  const HWND hwndPanel = WinLoadDlg(hwndClient, hwndClient, nullptr, 0,
                                    idTemplate != 0 ? idTemplate : idPanel, nullptr);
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

void SetDisplayLines(HWND hwndClient, int cLines) {
  const auto item = std::ranges::find(kCalcTemplate.items, IDT_DISPLAY, &DlgItem::id);
  POINTL ptl{0, item->cy + kDisplayLinePitch * (cLines - 1)};
  WinMapDlgPoints(hwndClient, &ptl, 1, true);
  RECTL rcl;
  WinQueryWindowPos(WinWindowFromID(hwndClient, IDT_DISPLAY), &rcl);
  const LONG dy = ptl.y - (rcl.yTop - rcl.yBottom);
  if (dy == 0) return;
  // The client grows at its bottom edge, which moves its children down on
  // the screen; the display's parts move back up, and its frame and text
  // take the lines below their tops.
  for (const USHORT id : {IDT_DISPLAYFRAME, IDT_DISPLAY, IDT_INDICATOR}) {
    const HWND hwnd = WinWindowFromID(hwndClient, id);
    MoveBy(hwnd, dy);
    if (id != IDT_INDICATOR) GrowDown(hwnd, dy, true);
  }
  const HWND hwndFrame = WinQueryWindow(hwndClient, QW_OWNER);
  GrowDown(hwndClient, dy, false);
  GrowDown(hwndFrame, dy, true);
  WinKeepInWorkArea(hwndFrame);
}
