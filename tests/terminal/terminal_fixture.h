// The real calculator window, built by the window layer in this process
// with the terminal backend's units, painted into a canvas as the terminal
// backend paints it. No terminal is needed.
#pragma once

#include <string>

#include "backend/terminal/canvas.h"
#include "backend/terminal/painter.h"
#include "tests/support/quiet_backend.h"
#include "winlayer/backend.h"
#include "winlayer/pm_types.h"

// The layer's pixels are dialog units, as in the terminal backend.
class UnitBackend final : public QuietBackend {
 public:
  DeviceMetrics Metrics() const override;
  USHORT MessageBox(HWND, std::string_view, std::string_view, ULONG) override { return 1; }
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
  void ChooseMenuItem(USHORT id);   // from the system menu
  bool IsChecked(USHORT id) const;  // the menu item's check mark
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
