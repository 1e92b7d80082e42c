#include "commands.h"

#include <algorithm>
#include <array>

#include "calc_help.h"
#include "client_display.h"
#include "dialogs.h"
#include "engine/dispatch.h"
#include "engine/memory.h"
#include "engine/unary.h"
#include "key_table.h"
#include "menu_items.h"
#include "number_input.h"
#include "resources/panel_ids.h"
#include "shell_state.h"
#include "winlayer/win.h"

namespace {

void ShowMessage(std::string_view szCaption, std::string_view szText) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, szText, szCaption, 0, MB_OK);
}

template <void (*Operation)()>
void Calculate(HWND hwnd) {
  Operation();
  UpdateDisplay(hwnd);
}

// "?" has just armed help mode in HelpModeCheck.
void ShowHelpModeIndicator(HWND hwnd) { WinSetDlgItemText(hwnd, IDT_INDICATOR, "H"); }

void ViewMemory(HWND) { MemView(ShowMessage); }

struct IdCommand {
  ControlId id;
  void (*pfnAction)(HWND hwnd);
};

// The keys that are handled by id rather than by key code.
constexpr std::array<IdCommand, 8> kIdCommands = {{
    {IDB_HELPMODE, ShowHelpModeIndicator},
    {IDB_ALLCLEAR, Calculate<CalcAllClear>},
    {IDB_SHR, Calculate<CalcShiftRight>},
    {IDB_SHL, Calculate<CalcShiftLeft>},
    {IDB_NOT, Calculate<CalcNot>},
    {IDB_RECIP, Calculate<CalcReciprocal>},
    {IDB_MEMVIEW, ViewMemory},
    {IDB_STO, Calculate<MemStore>},
}};

void ReturnFocus() { WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndFrame, FID_CLIENT)); }

void RunMenuItem(HWND hwnd, ControlId id) {
  if (id == IDM_ABOUT) ShowAboutDialog(hwnd);
  if (id == IDM_HELP) ShowHelpInfoDialog(hwnd);
  RunMenuAddition(hwnd, id);
}

}  // namespace

MRESULT CalcCommand(HWND hwnd, ControlId id, USHORT usSource) {
  if (HelpModeCheck(hwnd, id)) return MRTRUE;
  calc.fError = false;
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
  if (IsSelector(id)) {
    SelectBase(hwnd, id);
  } else {
    UpdateDisplay(hwnd);
  }
  return MRTRUE;
}

MRESULT CalcDragFrame(HWND hwnd, MPARAM mp2) {
  return WinDefWindowProc(hwnd, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), mp2);
}

void DoCommand(HWND hwnd, ControlId id) {
  if (HasKeyCode(id)) {
    CalcPressKey(KeyCodeOf(id));
    UpdateDisplay(hwnd);
  } else if (const auto* it = std::ranges::find(kIdCommands, id, &IdCommand::id);
             it != kIdCommands.end()) {
    it->pfnAction(hwnd);
  } else if (id >= IDB_BIT0 && id <= IDB_BIT31) {
    ToggleBit(hwnd, id - IDB_BIT0);
  }
  ReturnFocus();
}

void SelectBase(HWND hwnd, ControlId idSelector) {
  for (const EntryKey& key : kEntryKeys) {
    WinEnableWindow(WinWindowFromID(hwnd, key.id), key.EnabledIn(idSelector));
  }
  for (Base idBase : kSelectors) {
    WinSendDlgItemMsg(hwnd, idBase, BM_SETCHECK, MPFROMSHORT(idBase == idSelector ? 1 : 0), 0);
  }
  calc.idBase = idSelector;
  UpdateDisplay(hwnd);
}
