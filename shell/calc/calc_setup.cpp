/*
 * Brings a newly built calculator window to its starting state: a reset engine, decimal as the
 * base, and the labels and tooltips set at run time. The engine is reset before the base is
 * selected, and the display is refreshed last, when everything it shows is in place.
 */
#include "calc_setup.h"

#include "base_select.h"
#include "engine/calc_state.h"
#include "key_tooltips.h"
#include "resources/key_table.h"
#include "system_menu.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

void CentreClientInFrame(HWND hwnd) {
  RECTL rclFrame;
  RECTL rclClient;
  WinQueryWindowRect(WinQueryWindow(hwnd, QW_OWNER), &rclFrame);
  WinQueryWindowRect(hwnd, &rclClient);
  // For a frame 300 by 240 and a client 280 by 200, x is 10 and y is 20 - 10 = 10.
  const LONG x = (rclFrame.xRight - rclClient.xRight) / 2;
  const LONG y = (rclFrame.yTop - rclClient.yTop) / 2 - 10;
  WinSetWindowPos(hwnd, HWND_TOP, x, y, 0, 0, SWP_MOVE);
}

void CheckDecimal(HWND hwnd) {
  for (ControlId id : {IDR_BIN, IDR_HEX, IDR_OCT}) {
    WinSendDlgItemMsg(hwnd, id, BM_SETCHECK, MPFROMSHORT(0), 0);
  }
  WinSendDlgItemMsg(hwnd, IDR_DEC, BM_SETCHECK, MPFROMSHORT(1), 0);
  // Drawn at the end of the set-up, once the divide key has its label.
  CalcRunAction({CalcOp::SelectBase, IDR_DEC});
}

void SetRunTimeLabels(HWND hwnd) {
  for (ControlId id : {IDB_DIV, IDB_SHL, IDB_SHR, IDB_SIGN}) {
    // The result of CalcKeyOf is used unchecked, so each id listed here needs its row in the key
    // table.
    WinSetDlgItemText(hwnd, id, CalcKeyOf(id)->szRunLabel);
  }
}

}  // namespace

MRESULT CalcSetup(HWND hwnd) {
  CentreClientInFrame(hwnd);
  CalcReset();
  EnableKeysFor(hwnd, IDR_DEC);
  WinEnableWindow(WinWindowFromID(hwnd, IDB_MEMVIEW), false);
  CheckDecimal(hwnd);
  SetupSystemMenu(hwnd);
  SetRunTimeLabels(hwnd);
  SetKeyToolTips(hwnd);
  // Read out anew after every key, so a screen reader speaks each result.
  WinSetAccessibleName(WinWindowFromID(hwnd, IDT_DISPLAY), "", AccessibleRole::LiveValue);
  RunActionAndDisplay(hwnd, {CalcOp::Refresh, 0});
  return MRTRUE;
}
