// Where the calculator window and its controls are, for the tests that
// check how the window grows and shrinks back to its template.
#pragma once

#include <array>
#include <map>

#include "resources/resources.h"
#include "shell/state/shell_state.h"
#include "winlayer/win.h"

inline HWND ClientWindow() { return WinWindowFromID(shell.hwndFrame, FID_CLIENT); }

// xLeft, yBottom, xRight, yTop
using Rect = std::array<LONG, 4>;

inline Rect PosOf(HWND hwnd) {
  RECTL rcl{};
  WinQueryWindowPos(hwnd, &rcl);
  return {rcl.xLeft, rcl.yBottom, rcl.xRight, rcl.yTop};
}

// Every window of the calculator's template, in its parent's coordinates:
// the frame on the desktop, the client in it and the controls in the client.
inline std::map<USHORT, Rect> Geometry() {
  std::map<USHORT, Rect> rects;
  rects[IDD_CALC] = PosOf(shell.hwndFrame);
  rects[FID_CLIENT] = PosOf(ClientWindow());
  for (const DlgItem& item : kCalcTemplate.items.subspan(2)) {
    rects[item.id] = PosOf(WinWindowFromID(ClientWindow(), item.id));
  }
  return rects;
}
