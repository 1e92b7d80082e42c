#include "update_display.h"

#include "compose/display.h"
#include "panels/all_bases_panel.h"
#include "panels/tape_panel.h"
#include "resources/ids.h"
#include "state/kept_windows.h"
#include "state/shell_state.h"
#include "winlayer/win.h"

namespace {

void ShowMessage(std::string_view szCaption, std::string_view szText) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, szText, szCaption, 0, MB_OK);
}

// The display's parts, by meaning, on the controls of the calculator window.
class ClientDisplay final : public DisplayOutlet {
 public:
  explicit ClientDisplay(HWND hwnd) : hwnd_(hwnd) {}
  void EnableMemoryView(bool fEnable) override {
    WinEnableWindow(KeptChild(hwnd_, IDB_MEMVIEW), fEnable);
  }
  void SetLine(std::string_view szLine) override {
    WinSetWindowText(KeptChild(hwnd_, IDT_DISPLAY), szLine);
  }
  void SetIndicator(std::string_view szIndicator) override {
    WinSetWindowText(KeptChild(hwnd_, IDT_INDICATOR), szIndicator);
  }
  // In the top edge of the display's frame, where it changes only with the word.
  void SetWordLabel(std::string_view szWord) override {
    const HWND hwndFrame = KeptChild(hwnd_, IDT_DISPLAYFRAME);
    if (WinQueryWindowText(hwndFrame) != szWord) WinSetWindowText(hwndFrame, szWord);
  }

 private:
  HWND hwnd_;
};

void UpdateDisplay(HWND hwnd) {
  ClientDisplay window(hwnd);
  RenderDisplay(calc, window);
  // Composed when it is drawn or read.
  if (const HWND hwndPanel = PanelOf(hwnd)) WinInvalidateWindow(hwndPanel);
  DrawTapePanel(hwnd);
}

}  // namespace

void RunActionAndDisplay(HWND hwnd, CalcAction action) {
  // The cycle tells the tape what the action did.
  if (!CalcRunAction(action, ShowMessage, &shell.tape)) return;
  UpdateDisplay(hwnd);
}
