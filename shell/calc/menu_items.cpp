/*
 * Switches the system-menu items on and off and carries their check marks to and from the settings
 * file. Each toggle works out the new state from the mark or from the panel itself, applies it and
 * sets the mark to match. RememberPanels later reads only the marks, so a mark that disagrees with
 * its window would be saved wrongly.
 */
#include "menu_items.h"

#include "key_tooltips.h"
#include "panels/all_bases_panel.h"
#include "panels/tape_panel.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "state/shell_state.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

HWND SystemMenu() { return WinWindowFromID(shell.hwndFrame, FID_SYSMENU); }

bool IsChecked(ControlId id) {
  // The 1 makes the menu search its submenus too, since the items sit in the pull-down.
  return WinSendMsg(SystemMenu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, 1),
                    MPFROMSHORT(MIA_CHECKED)) != 0;
}

void Check(ControlId id, bool fCheck) {
  WinSendMsg(SystemMenu(), MM_SETITEMATTR, MPFROM2SHORT(id, 1),
             MPFROM2SHORT(MIA_CHECKED, fCheck ? MIA_CHECKED : 0));
}

void ToggleOnTop() {
  const bool fOn = !IsChecked(IDM_ONTOP);
  WinSetFrameAbove(shell.hwndFrame, fOn);
  Check(IDM_ONTOP, fOn);
}

void ToggleAllBases(HWND hwnd) {
  const bool fOn = PanelOf(hwnd) == NULLHANDLE;
  ShowAllBasesPanel(hwnd, fOn);
  Check(IDM_ALLBASES, fOn);
  // Comes after the panel is open, because the redraw reaches it only once PanelOf finds it.
  if (fOn) RunActionAndDisplay(hwnd, {CalcOp::Refresh, 0});
}

void ToggleTape(HWND hwnd) {
  const bool fOn = !IsTapePanelShown(hwnd);
  ShowTapePanel(hwnd, fOn);
  Check(IDM_TAPE, fOn);
}

void ToggleWord64(HWND hwnd) {
  const bool fOn = !IsChecked(IDM_WORD64);
  Check(IDM_WORD64, fOn);
  RunActionAndDisplay(hwnd, {CalcOp::SelectWord, static_cast<std::uint16_t>(fOn ? 64 : 32)});
  // After the switch, since the tooltips name the word size that CalcWord() gives at that moment.
  SetKeyToolTips(hwnd);
}

}  // namespace

void ToggleMenuItem(HWND hwnd, ControlId idMenu) {
  switch (idMenu) {
    case IDM_ONTOP:
      ToggleOnTop();
      break;
    case IDM_ALLBASES:
      ToggleAllBases(hwnd);
      break;
    case IDM_TAPE:
      ToggleTape(hwnd);
      break;
    case IDM_WORD64:
      ToggleWord64(hwnd);
      break;
    default:
      break;
  }
}

// A change of the check marks is written; the file leaves out what did not change.
void RememberPanels() {
  if (SettingsFile* file = shell.settings) {
    PanelSettings settings;
    for (const SettingsField& field : kSettingsFields) settings.*field.pf = IsChecked(field.idMenu);
    file->Save(settings);
  }
}

void RestorePanels(HWND hwnd) {
  const SettingsFile* file = shell.settings;
  if (file == nullptr) return;
  for (const SettingsField& field : kSettingsFields) {
    // This toggles rather than sets, so it needs the items still unchecked; a second call would
    // switch the restored ones off again.
    if (file->Loaded().*field.pf) ToggleMenuItem(hwnd, field.idMenu);
  }
}
