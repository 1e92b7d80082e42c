/*
 * Shows the calculator's state in its window, through an adapter that turns item ids into child
 * windows, and then in the panel of all bases if it is open.
 */
#include "client_display.h"

#include "all_bases_panel.h"
#include "numtext/display.h"
#include "winlayer/win.h"

namespace {

class ClientDisplay final : public DisplayWindow {
 public:
  explicit ClientDisplay(HWND hwnd) : hwnd_(hwnd) {}
  void EnableItem(ControlId id, bool fEnable) override {
    WinEnableWindow(WinWindowFromID(hwnd_, id), fEnable);
  }
  void SetItemText(ControlId id, std::string_view szText) override {
    WinSetDlgItemText(hwnd_, id, szText);
  }

 private:
  HWND hwnd_;
};

}  // namespace

void UpdateDisplay(HWND hwnd) {
  ClientDisplay window(hwnd);
  // The overload for a DisplayWindow, not a call to itself.
  UpdateDisplay(window);
  if (const HWND hwndPanel = PanelOf(hwnd)) {
    DrawAllBasesPanel(hwndPanel, ComposeAllBases(TextOf(calc.szCurrent), calc.fError));
  }
}
