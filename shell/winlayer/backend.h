// What the window layer needs from whatever shows its windows: a display to
// open, native windows that follow the window tree, user input turned into
// messages, message boxes, frame dragging and the help window. The headless
// backend records all of it; a toolkit backend draws it.
#pragma once

#include <string>
#include <string_view>

#include "pm_types.h"

// Sizes the layer needs for its dialog-unit and frame arithmetic, in pixels.
struct DeviceMetrics {
  LONG cxDesktop = 1024;
  LONG cyDesktop = 768;
  LONG cxChar = 8;    // average character width of the system font
  LONG cyChar = 16;   // character height of the system font
  LONG cxBorder = 3;  // dialog border
  LONG cyBorder = 3;
  LONG cyTitleBar = 20;
};

// What changed on a window; the backend reads the new state back through
// WinQueryWindowView.
enum class WindowChange : unsigned {
  Text,
  Enabled,
  Checked,
  Position,
  Visible,
  Icon,
  Items,  // a menu's items
  Focus,
  Presentation,  // colours and font
};

// A request that reached a help instance, and the panel it resolved to.
struct HelpRequest {
  bool fExtended = false;  // general help rather than a panel by id
  USHORT idPanel = 0;      // the panel asked for, or the extended panel
};

struct HelpPanelView {
  std::string_view szWindowTitle;
  std::string_view szTitle;
  std::string_view szBody;  // a small subset of HTML
};

class Backend {
 public:
  // Connects to the display; false when there is none. A backend that is
  // open already stays so: the front end opens the window's backend to
  // choose it before the layer starts.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  virtual DeviceMetrics Metrics() const = 0;

  // Native windows follow the tree: created parent first, destroyed
  // children first.
  virtual void WindowCreated(HWND hwnd) = 0;
  virtual void WindowDestroyed(HWND hwnd) = 0;
  virtual void WindowChanged(HWND hwnd, WindowChange what) = 0;

  // Called when the message queue is empty: wait for user input and deliver
  // it through the Win*Input* calls. hwndModal is the dialog whose modal
  // loop is waiting, or null for the main loop. False when no input will
  // ever come again.
  virtual bool WaitInput(HWND hwndModal) = 0;

  // Lets the user drag the frame (fsTrack as WM_TRACKFRAME gives it).
  virtual void TrackFrame(HWND hwndFrame, USHORT fsTrack) = 0;

  // A modal box with one OK button; returns the button chosen.
  virtual USHORT MessageBox(HWND hwndOwner, std::string_view szCaption, std::string_view szText,
                            ULONG flStyle) = 0;

  // A help request reached a help instance; panel is null when the library
  // cannot provide it (the help manager then reports HM_ERROR).
  virtual void ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) = 0;

  // The desktop's services around the windows. The clipboard: what is set
  // goes to every selection the desktop has; an empty text is read when it
  // holds none.
  virtual void SetClipboardText(std::string_view szText) = 0;
  virtual std::string ClipboardText() = 0;
  // The window manager keeps the frame above other windows, or lets it go.
  virtual void SetFrameAbove(HWND hwndFrame, bool fAbove) = 0;
  // False where no window can lie above another (a terminal), so that the
  // menu item asking for it is greyed.
  virtual bool CanSetFrameAbove() const { return true; }
  // Where the frame may lie, in the layer's coordinates, so that the window
  // shows whole: the desktop less what its panels and docks reserve, and
  // less whatever the window manager's frame adds to the layer's own.
  virtual RECTL WorkArea(HWND /*hwndFrame*/) const {
    const DeviceMetrics metrics = Metrics();
    return {0, 0, metrics.cxDesktop, metrics.cyDesktop};
  }
  // What a window tells when the pointer rests on it; empty for nothing.
  virtual void SetToolTip(HWND hwnd, std::string_view szText) = 0;
  virtual void Alarm() = 0;
  // A line for the user about something outside the windows; standard
  // error unless the front end has a better place while it draws.
  virtual void ReportLine(std::string_view szLine);

 protected:
  ~Backend() = default;
};
