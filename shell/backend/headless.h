// A backend without a display: windows exist only as the layer's records,
// input comes from a script, and what a person would see is reported as it
// happens. Modal dialogs are answered with their OK button at once, message
// boxes with OK.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "winlayer/backend.h"

class HeadlessSession {
 public:
  // The main loop waits: deliver the next input through the Win*Input*
  // calls. False when the script has ended.
  virtual bool FeedInput() = 0;
  virtual void MessageBoxShown(std::string_view szCaption, std::string_view szText) = 0;
  virtual void HelpShown(const HelpRequest& request, const HelpPanelView* panel) = 0;
  virtual void DialogShown(USHORT idDialog) = 0;
  virtual void ClipboardSet(std::string_view) {}
  virtual void Alarmed() {}
  virtual void FrameAboveSet(bool) {}

 protected:
  ~HeadlessSession() = default;
};

class HeadlessBackend final : public Backend {
 public:
  struct TrackedFrame {
    HWND hwndFrame;
    USHORT fsTrack;
  };

  explicit HeadlessBackend(HeadlessSession* session = nullptr) : session_(session) {}

  bool Open() override;
  void Close() override;
  DeviceMetrics Metrics() const override { return {}; }
  void WindowCreated(HWND) override {}
  void WindowDestroyed(HWND hwnd) override;
  void WindowChanged(HWND hwnd, WindowChange what) override;
  bool WaitInput(HWND hwndModal) override;
  void TrackFrame(HWND hwndFrame, USHORT fsTrack) override;
  USHORT MessageBox(HWND hwndOwner, std::string_view szCaption, std::string_view szText,
                    ULONG flStyle) override;
  void ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) override;
  void SetClipboardText(std::string_view szText) override;
  std::string ClipboardText() override { return szClipboard_; }
  void SetFrameAbove(HWND hwndFrame, bool fAbove) override;
  void SetToolTip(HWND hwnd, std::string_view szText) override;
  void Alarm() override;
  RECTL WorkArea(HWND hwndFrame) const override {
    return workArea_.has_value() ? *workArea_ : Backend::WorkArea(hwndFrame);
  }

  // The desktop's panels and docks leave the frame only this.
  void SetWorkArea(const RECTL& rcl) { workArea_ = rcl; }

  // The clipboard as another program would leave it, without a report.
  void PutClipboardText(std::string_view szText) { szClipboard_ = szText; }
  bool IsAbove(HWND hwndFrame) const;
  std::string_view ToolTipOf(HWND hwnd) const;
  // Windows with a tooltip: none of those destroyed.
  std::size_t ToolTipCount() const { return toolTips_.size(); }

  // What was recorded since Open.
  const std::vector<HWND>& FocusHistory() const { return focus_; }
  const std::vector<TrackedFrame>& TrackedFrames() const { return tracked_; }
  bool IsOpen() const { return fOpen_; }

 private:
  HeadlessSession* session_;
  bool fOpen_ = false;
  HWND hwndAnswered_ = 0;
  std::vector<HWND> focus_;
  std::vector<TrackedFrame> tracked_;
  std::string szClipboard_;
  std::vector<HWND> above_;
  std::unordered_map<HWND, std::string> toolTips_;
  std::optional<RECTL> workArea_;
};
