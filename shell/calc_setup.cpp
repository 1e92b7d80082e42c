/*
 * Brings a new calculator window to its starting state: centred, engine reset, decimal selected,
 * with menu, labels and tooltips in place. CheckDecimal writes calc.idBase after CalcReset, so the
 * base agrees with the checked selector whatever the reset leaves there, and the drawing comes
 * last, when the state is complete.
 */
#include "calc_setup.h"

#include <array>

#include "client_display.h"
#include "engine/calc_state.h"
#include "key_tips.h"
#include "system_menu.h"
#include "winlayer/win.h"

namespace {

// Run-time labels, held for the life of the window. 0x1B and 0x1A are the
// arrows of the PC code pages.
constexpr char szShiftLeftLabel[] = "\x1B";
constexpr char szShiftRightLabel[] = "\x1A";
constexpr char szSignLabel[] = "S";

void CentreClientInFrame(HWND hwnd) {
  RECTL rclFrame;
  RECTL rclClient;
  WinQueryWindowRect(WinQueryWindow(hwnd, QW_OWNER), &rclFrame);
  WinQueryWindowRect(hwnd, &rclClient);
  const LONG x = (rclFrame.xRight - rclClient.xRight) / 2;
  // Window coordinates grow upwards, so the 10 moves the client below the middle: a frame 300 high
  // and a client 240 high give 30 - 10 = 20.
  const LONG y = (rclFrame.yTop - rclClient.yTop) / 2 - 10;
  WinSetWindowPos(hwnd, HWND_TOP, x, y, 0, 0, SWP_MOVE);
}

void DisableKeysOutsideDecimal(HWND hwnd) {
  for (ControlId id = IDB_DIGIT0 + 10; id <= IDB_DIGIT0 + 15; ++id) {
    WinEnableWindow(WinWindowFromID(hwnd, id), false);
  }
  WinEnableWindow(WinWindowFromID(hwnd, IDB_MEMVIEW), false);
}

void CheckDecimal(HWND hwnd) {
  for (ControlId id : {IDR_BIN, IDR_HEX, IDR_OCT}) {
    WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(0), 0);
  }
  WinSendDlgItemMsg(hwnd, IDR_DEC, BM_SETCHECK, MPFROMSHORT(1), 0);
  calc.idBase = IDR_DEC;
}

void SetRunTimeLabels(HWND hwnd) {
  WinSetDlgItemText(hwnd, IDB_DIV, szDivideLabel);
  WinSetDlgItemText(hwnd, IDB_SHL, szShiftLeftLabel);
  WinSetDlgItemText(hwnd, IDB_SHR, szShiftRightLabel);
  WinSetDlgItemText(hwnd, IDB_SIGN, szSignLabel);
}

}  // namespace

MRESULT CalcSetup(HWND hwnd) {
  CentreClientInFrame(hwnd);
  CalcReset();
  DisableKeysOutsideDecimal(hwnd);
  CheckDecimal(hwnd);
  SetupSystemMenu(hwnd);
  SetRunTimeLabels(hwnd);
  SetKeyToolTips(hwnd);
  UpdateDisplay(hwnd);
  return MRTRUE;
}
