/*
 * Keeps the keys, the four base selectors and the calculator's own base in step: a switch enables
 * the keys the base allows, checks one selector and unchecks the rest, then runs the action and
 * redraws.
 */
#include "base_select.h"

#include "engine/keys.h"
#include "state/kept_windows.h"
#include "update_display.h"
#include "winlayer/win.h"

void EnableKeysFor(HWND hwnd, Base idBase) {
  for (const KeyRow& row : kKeyRows) {
    WinEnableWindow(KeptChild(hwnd, IDB_KEYFIRST + kRowOfCode[row.code]),
                    (row.bases & BaseBit(idBase)) != 0);
  }
}

void SelectBase(HWND hwnd, ControlId idSelector) {
  EnableKeysFor(hwnd, idSelector);
  for (Base idBase : {IDR_BIN, IDR_HEX, IDR_OCT, IDR_DEC}) {
    WinSendDlgItemMsg(hwnd, idBase, BM_SETCHECK, MPFROMSHORT(idBase == idSelector ? 1 : 0), 0);
  }
  RunActionAndDisplay(hwnd, {CalcOp::SelectBase, idSelector});
}
