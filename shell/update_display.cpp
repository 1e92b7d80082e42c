/*
 * Passes an action to the engine and, when that reports a change, renders the calculator's state
 * into the window's controls through ClientDisplay. The panel of all bases is redrawn in the same
 * pass, so both show the same state.
 */
#include "update_display.h"

#include "all_bases_panel.h"
#include "display/display.h"
#include "resources/ids.h"
#include "winlayer/win.h"

namespace {

void ShowMessage(std::string_view szCaption, std::string_view szText) {
  // WinMessageBox takes the text before the caption, the reverse of this callback's order.
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, szText, szCaption, 0, MB_OK);
}

// The display's parts, by meaning, on the controls of the calculator window.
class ClientDisplay final : public DisplayOutlet {
 public:
  explicit ClientDisplay(HWND hwnd) : hwnd_(hwnd) {}
  void EnableMemoryView(bool fEnable) override {
    WinEnableWindow(WinWindowFromID(hwnd_, IDB_MEMVIEW), fEnable);
  }
  void SetLine(std::string_view szLine) override { WinSetDlgItemText(hwnd_, IDT_DISPLAY, szLine); }
  void SetIndicator(std::string_view szIndicator) override {
    WinSetDlgItemText(hwnd_, IDT_INDICATOR, szIndicator);
  }

 private:
  HWND hwnd_;
};

void UpdateDisplay(HWND hwnd) {
  ClientDisplay window(hwnd);
  RenderDisplay(calc, window);
  // Without a panel the values in all bases are not even composed.
  if (const HWND hwndPanel = PanelOf(hwnd)) DrawAllBasesPanel(hwndPanel, ComposeAllBases(calc));
}

}  // namespace

void RunActionAndDisplay(HWND hwnd, CalcAction action) {
  if (CalcRunAction(action, ShowMessage)) UpdateDisplay(hwnd);
}

void SetIndicator(HWND hwnd, std::string_view szText) { ClientDisplay(hwnd).SetIndicator(szText); }
