// The window layer drawn with FLTK on an X display.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "controls.h"
#include "winlayer/backend.h"

namespace kelvora::fltk {

class HelpWindow;

class FltkBackend final : public Backend {
 public:
  FltkBackend();
  ~FltkBackend();
  bool Open() override;
  void Close() override;
  DeviceMetrics Metrics() const override { return metrics_; }
  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowChanged(HWND hwnd, WindowChange what) override;
  bool WaitInput(HWND hwndModal) override;
  void TrackFrame(HWND hwndFrame, USHORT fsTrack) override;
  USHORT MessageBox(HWND hwndOwner, std::string_view szCaption, std::string_view szText,
                    ULONG flStyle) override;
  void ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) override;
  void SetClipboardText(std::string_view szText) override;
  std::string ClipboardText() override;
  void SetFrameAbove(HWND hwndFrame, bool fAbove) override;
  void SetToolTip(HWND hwnd, std::string_view szText) override;
  RECTL WorkArea(HWND hwndFrame) const override;
  void Alarm() override;

  // Called by the windows.
  const Look& look() const { return look_; }
  void BackgroundPress(TopWindow& top, int button, int x, int y);
  void Dragged(TopWindow& top);
  bool Tracking(const TopWindow& top) const { return fTracking_ && trackTop_ == &top; }
  bool EndPointerTracking(TopWindow& top);
  bool Key(TopWindow& top, bool fDown);
  void CloseRequested(TopWindow& top);
  void MovedByUser(TopWindow& top);
  // The window manager has mapped an X window: states asked for before apply now.
  void Mapped(unsigned long xid);
  // The window manager has written a window's state: Always on Top asked
  // for and missing there is asked for again.
  void StateWritten(unsigned long xid);
  // One round of the toolkit: show what waits, paint, report the state,
  // then wait for events.
  void Pump();

  // What the state report lists besides the windows.
  struct Shown {
    std::string szMessageCaption, szMessageText;  // the open message box
    std::string szMenu;                           // the open system menu
    std::string szHelpTitle;                      // the help window
    int idHelpPanel = -1;
  };
  Shown shown;

 private:
  enum class Kind { Frame, Client, TitleBar, Menu, Help, Control, Other };
  struct Node {
    Kind kind = Kind::Other;
    TopWindow* top = nullptr;
    Control* control = nullptr;
  };

  void CreateTop(HWND hwnd, const WindowView& view);
  // What the window shows, in frame coordinates: a main window its client.
  RECTL ContentOf(const TopWindow& top) const;
  void Layout(TopWindow& top);
  void PlaceTop(TopWindow& top);
  void ShowTop(TopWindow& top);
  void UpdateIconName(TopWindow& top);
  void ShowSystemMenu(TopWindow& top, int x, int y);
  void MoveTracked(TopWindow& top);
  void WriteState();

  bool fOpen_ = false;
  DeviceMetrics metrics_;
  Look look_;
  std::unordered_map<HWND, Node> nodes_;
  std::vector<TopWindow*> tops_;
  std::unordered_map<HWND, std::unique_ptr<HelpWindow>> helpWindows_;
  bool fDirty_ = true;
  bool fTracking_ = false;
  bool fTrackByButton_ = false;
  bool fPressPending_ = false;
  TopWindow* trackTop_ = nullptr;
  std::string szStateFile_;
  int fdPainted_ = -1;
  std::string szCopied_;                            // the clipboard while we own it
  std::unordered_map<HWND, std::string> toolTips_;  // the texts the widgets show
};

// The process's one FLTK backend, made on first use.
Backend* TheFltkBackend();

}  // namespace kelvora::fltk
