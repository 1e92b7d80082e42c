#include "menu_items.h"

#include "all_bases_panel.h"
#include "number_input.h"
#include "resources/ids.h"
#include "shell_state.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

HWND SystemMenu() { return WinWindowFromID(hwndFrame, FID_SYSMENU); }

bool IsChecked(ControlId id) {
  return WinSendMsg(SystemMenu(), MM_QUERYITEMATTR, MPFROM2SHORT(id, 1),
                    MPFROMSHORT(MIA_CHECKED)) != 0;
}

void Check(ControlId id, bool fCheck) {
  WinSendMsg(SystemMenu(), MM_SETITEMATTR, MPFROM2SHORT(id, 1),
             MPFROM2SHORT(MIA_CHECKED, fCheck ? MIA_CHECKED : 0));
}

void ToggleOnTop() {
  const bool fOn = !IsChecked(IDM_ONTOP);
  WinSetFrameAbove(hwndFrame, fOn);
  Check(IDM_ONTOP, fOn);
}

void ToggleAllBases(HWND hwnd) {
  const bool fOn = PanelOf(hwnd) == NULLHANDLE;
  ShowAllBasesPanel(hwnd, fOn);
  Check(IDM_ALLBASES, fOn);
  if (fOn) RunActionAndDisplay(hwnd, {CalcOp::Refresh, 0});
}

}  // namespace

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
      return true;
    case IDM_ALLBASES:
      ToggleAllBases(hwnd);
      return true;
    default:
      return false;
  }
}
