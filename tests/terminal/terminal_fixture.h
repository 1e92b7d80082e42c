// The real calculator window, built by the window layer in this process
// with the terminal backend's units, painted into a canvas as the terminal
// backend paints it. No terminal is needed.
#pragma once

#include <string>

#include "backend/terminal/canvas.h"
#include "backend/terminal/painter.h"
#include "winlayer/backend.h"
#include "winlayer/pm_types.h"

// The layer's pixels are dialog units, as in the terminal backend.
class UnitBackend final : public Backend {
 public:
  bool Open() override { return true; }
  void Close() override {}
  DeviceMetrics Metrics() const override;
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void WindowChanged(HWND, WindowChange) override {}
  bool WaitInput(HWND) override { return false; }
  void TrackFrame(HWND, USHORT) override {}
  USHORT MessageBox(HWND, std::string_view, std::string_view, ULONG) override { return 1; }
  void ShowHelp(HWND, const HelpRequest&, const HelpPanelView*) override {}
  void SetClipboardText(std::string_view) override {}
  std::string ClipboardText() override { return {}; }
  void SetFrameAbove(HWND, bool) override {}
  void SetToolTip(HWND, std::string_view) override {}
  void Alarm() override {}
};

class CalculatorWindow {
 public:
  CalculatorWindow();
  ~CalculatorWindow();
  HWND frame() const { return hwndFrame_; }
  HAB anchor() const { return hab_; }
  HWND client() const;
  HWND Control(USHORT id) const;
  void Click(USHORT id);
  void Type(std::string_view sz);
  // Delivers what is queued.
  void Pump();
  // Paints every top window as the backend does at this terminal size.
  term::Canvas Paint(int cols, int rows) const;
  std::string Row(const term::Canvas& canvas, int row) const;

 private:
  UnitBackend backend_;
  HAB hab_ = 0;
  HMQ hmq_ = 0;
  HWND hwndFrame_ = 0;
};
