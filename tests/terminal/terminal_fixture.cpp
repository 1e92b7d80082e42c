#include "terminal_fixture.h"

#include "resources/resources.h"
#include "shell/calc/calc_wndproc.h"
#include "winlayer/input.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

DeviceMetrics UnitBackend::Metrics() const {
  DeviceMetrics metrics;
  metrics.cxChar = 4;
  metrics.cyChar = 8;
  metrics.cxBorder = metrics.cyBorder = metrics.cyTitleBar = 0;
  return metrics;
}

CalculatorWindow::CalculatorWindow() {
  WinSetBackend(&backend_);
  WinSetResources(&CalcResources());
  hab_ = WinInitialize(0);
  hmq_ = WinCreateMsgQueue(hab_, 0);
  WinRegisterClass(hab_, szClientClass, CalcWndProc, 0, 0);
  hwndFrame_ = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, IDD_CALC, nullptr);
  WinSetFocus(HWND_DESKTOP, client());
}

CalculatorWindow::~CalculatorWindow() {
  WinDestroyWindow(hwndFrame_);
  WinDestroyMsgQueue(hmq_);
  WinTerminate(hab_);
  WinSetBackend(nullptr);
  WinSetResources(nullptr);
}

HWND CalculatorWindow::client() const { return WinWindowFromID(hwndFrame_, FID_CLIENT); }

HWND CalculatorWindow::Control(USHORT id) const { return WinWindowFromID(client(), id); }

void CalculatorWindow::Click(USHORT id) {
  WinInputClick(Control(id));
  Pump();
}

void CalculatorWindow::Type(std::string_view sz) {
  for (const char ch : sz) {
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
