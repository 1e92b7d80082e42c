/*
 * Runs the real calculator in-process: the constructor builds the engine, message queue and frame,
 * the input calls queue an event and then pump, and Paint and IsChecked read back the result.
 * Backend, resources and the shell global are process-wide, and the destructor clears them, so one
 * window must be gone before the next is built.
 */
#include "terminal_fixture.h"

#include "engine/calc_state.h"
#include "resources/resources.h"
#include "shell/calc/calc_wndproc.h"
#include "state/shell_state.h"
#include "winlayer/input.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

DeviceMetrics UnitBackend::Metrics() const {
  // A dialog unit is a quarter of the character width and an eighth of its height, so 4 by 8 makes
  // one unit one pixel.
  DeviceMetrics metrics;
  metrics.cxChar = 4;
  metrics.cyChar = 8;
  metrics.cxBorder = metrics.cyBorder = metrics.cyTitleBar = 0;
  return metrics;
}

// A fresh engine and the shell's handles as start-up keeps them: the menu
// items read their check marks from the frame's system menu, the panels
// take the anchor.
CalculatorWindow::CalculatorWindow() {
  WinSetBackend(&backend_);
  WinSetResources(&CalcResources());
  shell = {};
  CalcStart();
  hab_ = shell.hab = WinInitialize(0);
  hmq_ = shell.hmq = WinCreateMsgQueue(hab_, 0);
  WinRegisterClass(hab_, szClientClass, CalcWndProc, 0, 0);
  hwndFrame_ = shell.hwndFrame =
      WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, IDD_CALC, nullptr);
  WinSetFocus(HWND_DESKTOP, client());
}

CalculatorWindow::~CalculatorWindow() {
  shell = {};
  WinDestroyWindow(hwndFrame_);
  WinDestroyMsgQueue(hmq_);
  WinTerminate(hab_);
  // The layer was given the address of backend_, a member, so it is taken back before the object
  // dies, after the window is destroyed.
  WinSetBackend(nullptr);
  WinSetResources(nullptr);
}

HWND CalculatorWindow::client() const { return WinWindowFromID(hwndFrame_, FID_CLIENT); }

HWND CalculatorWindow::Control(USHORT id) const { return WinWindowFromID(client(), id); }

void CalculatorWindow::Click(USHORT id) {
  WinInputClick(Control(id));
  Pump();
}

void CalculatorWindow::ChooseMenuItem(USHORT id) {
  WinInputMenuItem(WinWindowFromID(hwndFrame_, FID_SYSMENU), id);
  Pump();
}

bool CalculatorWindow::IsChecked(USHORT id) const {
  // The 1 extends the search to submenus.
  return WinSendMsg(WinWindowFromID(hwndFrame_, FID_SYSMENU), MM_QUERYITEMATTR, MPFROM2SHORT(id, 1),
                    MPFROMSHORT(MIA_CHECKED)) != 0;
}

void CalculatorWindow::Type(std::string_view sz) {
  for (const char ch : sz) {
    // Without the cast a byte such as 0x86 could sign-extend to 0xFF86.
    WinInputChar(KC_CHAR, 1, 0, static_cast<unsigned char>(ch), 0);
  }
  Pump();
}

void CalculatorWindow::Pump() {
  QMSG qmsg;
  while (WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab_, &qmsg);
}

term::Canvas CalculatorWindow::Paint(int cols, int rows) const {
  term::Canvas canvas;
  canvas.Resize(cols, rows);
  WindowView desktop;
  WinQueryWindowView(HWND_DESKTOP, &desktop);
  for (const HWND hwnd : desktop.children) {
    term::TopPlacement place;
    if (term::PlaceTop(hwnd, cols, rows, &place)) term::PaintTop(canvas, place);
  }
  return canvas;
}

std::string CalculatorWindow::Row(const term::Canvas& canvas, int row) const {
  return EncodeUtf8(canvas.Row(row));
}
