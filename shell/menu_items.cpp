/*
 * Runs the added system-menu items and keeps their check marks in step with the window.
 * RunMenuAddition flips a panel or the above state, and the marks are then saved from the menu
 * itself, so the mark has to be set before the save. RestorePanels uses the same toggles at the
 * start but saves nothing.
 */
#include "menu_items.h"

#include "all_bases_panel.h"
#include "number_input.h"
#include "resources/ids.h"
#include "settings.h"
#include "shell_state.h"
#include "tape.h"
#include "tape_panel.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

HWND SystemMenu() { return WinWindowFromID(hwndFrame, FID_SYSMENU); }

// The 1 beside the id makes the menu search its submenus too.
bool IsChecked(ControlId id) {
  return WinSendMsg(SystemMenu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, 1),
                    MPFROMSHORT(MIA_CHECKED)) != 0;
}

// The second parameter is a mask and then the new bits, so the item's other attributes stay as
// they are.
void Check(ControlId id, bool fCheck) {
  WinSendMsg(SystemMenu(), MM_SETITEMATTR, MPFROM2SHORT(id, 1),
             MPFROM2SHORT(MIA_CHECKED, fCheck ? MIA_CHECKED : 0));
}

void ToggleOnTop() {
  const bool fOn = !IsChecked(IDM_ONTOP);
  WinSetFrameAbove(hwndFrame, fOn);
  Check(IDM_ONTOP, fOn);
}

// The panel's own window, not the check mark, tells whether it is open. The refresh runs only
// after opening, when there is a panel to fill.
void ToggleAllBases(HWND hwnd) {
  const bool fOn = PanelOf(hwnd) == NULLHANDLE;
  ShowAllBasesPanel(hwnd, fOn);
  Check(IDM_ALLBASES, fOn);
  if (fOn) RunActionAndDisplay(hwnd, {CalcOp::Refresh, 0});
}

void ToggleTape(HWND hwnd) {
  const bool fOn = !IsTapePanelShown(hwnd);
  ShowTapePanel(hwnd, fOn);
  Check(IDM_TAPE, fOn);
}

// A change of the check marks is written; the file leaves out what did not change.
void RememberPanels() {
  // Without an active settings file the marks simply last as long as the window.
  if (SettingsFile* file = ActiveSettingsFile()) {
    file->Save({IsChecked(IDM_ALLBASES), IsChecked(IDM_TAPE), IsChecked(IDM_ONTOP)});
  }
}

}  // namespace

// These calls toggle rather than set, so they are right only while both panels are closed and the
// above state is off; a second call would undo the first.
void RestorePanels(HWND hwnd) {
  SettingsFile* file = ActiveSettingsFile();
  if (file == nullptr) return;
  const PanelSettings& settings = file->Loaded();
  if (settings.fAllBases) ToggleAllBases(hwnd);
  if (settings.fTape) ToggleTape(hwnd);
  if (settings.fOnTop) ToggleOnTop();
}

bool RunMenuAddition(HWND hwnd, ControlId id) {
  switch (id) {
    case IDM_COPY:
      CopyValue(hwnd);
      return true;
    case IDM_PASTE:
      PasteValue(hwnd);
      return true;
    case IDM_ONTOP:
      ToggleOnTop();
      RememberPanels();
      return true;
    case IDM_ALLBASES:
      ToggleAllBases(hwnd);
      RememberPanels();
      return true;
    case IDM_TAPE:
      ToggleTape(hwnd);
      RememberPanels();
      return true;
    case IDM_COPYTAPE:
      WinSetClipbrdText(hab, tape.Text());
      return true;
    // False leaves the id to the caller.
    default:
      return false;
  }
}
