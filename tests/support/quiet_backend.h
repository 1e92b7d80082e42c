// A backend that shows nothing and answers every request with nothing, for
// tests that need only one or two of its operations to do something.
#pragma once

#include <string>
#include <string_view>

#include "winlayer/backend.h"

class QuietBackend : public Backend {
 public:
  bool Open() override { return true; }
  void Close() override {}
  DeviceMetrics Metrics() const override { return {}; }
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND) override {}
  void WindowChanged(HWND, WindowChange) override {}
  bool WaitInput(HWND) override { return false; }
  void TrackFrame(HWND, USHORT) override {}
  USHORT MessageBox(HWND, std::string_view, std::string_view, ULONG) override { return 0; }
  void ShowHelp(HWND, const HelpRequest&, const HelpPanelView*) override {}
  void SetClipboardText(std::string_view) override {}
  std::string ClipboardText() override { return {}; }
  void SetFrameAbove(HWND, bool) override {}
  void SetToolTip(HWND, std::string_view) override {}
  void Alarm() override {}
};
