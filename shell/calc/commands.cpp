/*
 * Carries out clicks on keys, base selectors and system-menu items. CalcCommand and CalcControl
 * both ask HelpModeCheck first and stop if it takes the click. A command then passes through
 * RunMenuItem, and goes on to DoCommand only if it came from a push button; either way the focus
 * is returned to the client, unless that is disabled.
 */
#include "commands.h"

#include "base_select.h"
#include "help/calc_help.h"
#include "help/dialogs.h"
#include "menu_items.h"
#include "number_input.h"
#include "panels/tape_panel.h"
#include "resources/key_table.h"
#include "state/shell_state.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

// A command queued before a dialog opened runs inside the dialog's loop;
// the keyboard stays with the dialog then.
void ReturnFocus() {
  const HWND hwndClient = WinWindowFromID(shell.hwndFrame, FID_CLIENT);
  if (WinIsWindowEnabled(hwndClient)) WinSetFocus(HWND_DESKTOP, hwndClient);
}

// Every item the calculator adds to the system menu; other ids pass.
void RunMenuItem(HWND hwnd, ControlId id) {
  switch (id) {
    case IDM_ABOUT:
      ShowAboutDialog(hwnd);
      break;
    case IDM_HELP:
      ShowHelpInfoDialog(hwnd);
      break;
    case IDM_COPY:
      CopyValue(hwnd);
      break;
    case IDM_PASTE:
      PasteValue(hwnd);
      break;
    case IDM_ONTOP:
    case IDM_ALLBASES:
    case IDM_TAPE:
    case IDM_WORD64:
      ToggleMenuItem(hwnd, id);
      // Comes after the toggle, so that it runs with the item's new state.
      RememberPanels();
      break;
    case IDM_COPYTAPE:
      WinSetClipbrdText(shell.hab, shell.tape.Text());
      break;
    default:
      break;
  }
}

}  // namespace

MRESULT CalcCommand(HWND hwnd, ControlId id, USHORT usSource) {
  if (HelpModeCheck(hwnd, id)) return MRTRUE;
  RunActionAndDisplay(hwnd, {});  // clears the error flag
  RunMenuItem(hwnd, id);
  // Menu commands have done their work in RunMenuItem and must not reach the key actions below.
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
  // Pressing the button on the client moves the whole window, as a drag of its title bar would.
  return WinDefWindowProc(hwnd, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), mp2);
}

void DoCommand(HWND hwnd, ControlId id) {
  const CalcKey* key = CalcKeyOf(id);
  if (id == IDB_HELPMODE) {
    ShowHelpIndicator(hwnd, "H");  // HelpModeCheck has just armed help mode
  } else if (key != nullptr && key->action.op != CalcOp::SelectBase) {
    // Base selectors are excluded because SelectBase must also update the enabled keys and the
    // check marks.
    RunActionAndDisplay(hwnd, key->action);
  } else if (id >= IDB_BIT0 && id <= IDB_BIT63) {
    // The ids run in bit order, so IDB_BIT0 + 5 toggles bit 5.
    ToggleBit(hwnd, id - IDB_BIT0);
  } else if (IsTapeControl(id)) {
    // Null means there is no number to reuse; otherwise the line's number is typed in together
    // with the base it was recorded in.
    if (const TapeLine* line = TapeCommand(hwnd, id))
      TypeInNumber(hwnd, line->szNumber, line->idBase);
  }
  ReturnFocus();
}
