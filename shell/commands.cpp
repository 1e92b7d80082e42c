/*
 * Carries out clicks on keys, selectors and menu items. Help mode is asked first and may swallow
 * the click; after that a command clears the error flag, runs its menu item, and goes on to
 * DoCommand only if a push button sent it. DoCommand and SelectBase also serve the keyboard's
 * prefix sequences, which make their own help check.
 */
#include "commands.h"

#include "calc_help.h"
#include "dialogs.h"
#include "menu_items.h"
#include "number_input.h"
#include "resources/key_table.h"
#include "shell_state.h"
#include "tape_panel.h"
#include "update_display.h"
#include "winlayer/win.h"

namespace {

void ReturnFocus() { WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndFrame, FID_CLIENT)); }

void RunMenuItem(HWND hwnd, ControlId id) {
  if (id == IDM_ABOUT) ShowAboutDialog(hwnd);
  if (id == IDM_HELP) ShowHelpInfoDialog(hwnd);
  RunMenuAddition(hwnd, id);
}

}  // namespace

MRESULT CalcCommand(HWND hwnd, ControlId id, USHORT usSource) {
  if (HelpModeCheck(hwnd, id)) return MRTRUE;
  RunActionAndDisplay(hwnd, {});  // clears the error flag
  RunMenuItem(hwnd, id);
  if (usSource != CMDSRC_PUSHBUTTON) {
    ReturnFocus();
    return MRTRUE;
  }
  DoCommand(hwnd, id);
  return MRTRUE;
}

MRESULT CalcControl(HWND hwnd, ControlId id) {
  if (HelpModeCheck(hwnd, id)) return MRTRUE;
  if (IsBase(id)) {
    SelectBase(hwnd, id);
  } else {
    RunActionAndDisplay(hwnd, {CalcOp::Refresh, 0});
  }
  return MRTRUE;
}

MRESULT CalcDragFrame(HWND hwnd, MPARAM mp2) {
  return WinDefWindowProc(hwnd, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), mp2);
}

void DoCommand(HWND hwnd, ControlId id) {
  // A base selector's action is not run from here: alone it would leave the enabled keys and the
  // check marks at the old base, so a selector has to go through SelectBase.
  const CalcKey* key = CalcKeyOf(id);
  if (id == IDB_HELPMODE) {
    SetIndicator(hwnd, "H");  // HelpModeCheck has just armed help mode
  } else if (key != nullptr && key->action.op != CalcOp::SelectBase) {
    RunActionAndDisplay(hwnd, key->action);
  } else if (id >= IDB_BIT0 && id <= IDB_BIT31) {
    ToggleBit(hwnd, id - IDB_BIT0);
  } else if (IsTapeControl(id)) {
    TapeCommand(hwnd, id);
  }
  ReturnFocus();
}

void SelectBase(HWND hwnd, ControlId idSelector) {
  for (const KeyRow& row : kKeyRows) {
    if (row.op == KeyOp::Enter) {
      // The position of the row is also the offset of its key's id. A key whose bases lack the
      // selector's bit is disabled, the others are enabled.
      WinEnableWindow(KeptChild(hwnd, IDB_KEYFIRST + kRowOfCode[row.code]),
                      (row.bases & BaseBit(idSelector)) != 0);
    }
  }
  for (Base idBase : {IDR_BIN, IDR_HEX, IDR_OCT, IDR_DEC}) {
    WinSendDlgItemMsg(hwnd, idBase, BM_SETCHECK, MPFROMSHORT(idBase == idSelector ? 1 : 0), 0);
  }
  RunActionAndDisplay(hwnd, {CalcOp::SelectBase, idSelector});
}
