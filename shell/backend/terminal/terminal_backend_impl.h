// The terminal backend's own parts: the backend, the events it reads and
// the pop-ups it draws over the windows. Internal to the backend.
#pragma once

#include <curses.h>

#include <string>
#include <vector>

#include "canvas.h"
#include "help_text.h"
#include "key_decoder.h"
#include "size_notice.h"
#include "terminal_clipboard.h"
#include "terminal_keys.h"
#include "terminal_screen.h"
#include "winlayer/backend.h"

namespace term {

struct Event {
  enum Kind { Key, Mouse, Resize, Paste, Stop } kind = Stop;
  KeyPress key;
  MEVENT mouse{};
  std::string szPaste;  // UTF-8, of a Paste
};

inline bool IsLeftPress(const MEVENT& mouse) {
  return (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;
}
inline bool IsRightPress(const MEVENT& mouse) {
  return (mouse.bstate & (BUTTON3_PRESSED | BUTTON3_CLICKED)) != 0;
}
inline bool IsWheelUp(const MEVENT& mouse) { return (mouse.bstate & BUTTON4_PRESSED) != 0; }
inline bool IsWheelDown(const MEVENT& mouse) {
#ifdef BUTTON5_PRESSED
  return (mouse.bstate & BUTTON5_PRESSED) != 0;
#else
  return false;
#endif
}

// Button presses reported with their cells (SGR form where the terminal
// has it, the classic form elsewhere); moves are not asked for.
inline constexpr std::string_view kMouseOn = "\033[?1000h\033[?1006h";
inline constexpr std::string_view kMouseOff = "\033[?1006l\033[?1002l\033[?1000l";

// A button press as ncurses would report it; false for releases.
inline bool MouseEvent(const MouseReport& report, MEVENT* pmouse) {
  if (!report.fPress) return false;
  mmask_t bstate = 0;
  switch (report.button) {
    case 0:
      bstate = BUTTON1_PRESSED;
      break;
    case 2:
      bstate = BUTTON3_PRESSED;
      break;
    case 64:
      bstate = BUTTON4_PRESSED;
      break;
#ifdef BUTTON5_PRESSED
    case 65:
      bstate = BUTTON5_PRESSED;
      break;
#endif
    default:
      return false;
  }
  *pmouse = {};
  pmouse->x = report.col;
  pmouse->y = report.row;
  pmouse->bstate = bstate;
  return true;
}

class TermBackend final : public Backend {
 public:
  bool Open() override;
  void Close() override;
  DeviceMetrics Metrics() const override { return metrics_; }
  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void WindowChanged(HWND, WindowChange) override { fDirty_ = true; }
  bool WaitInput(HWND hwndModal) override;
  // A window in a terminal stays where it is drawn.
  void TrackFrame(HWND, USHORT) override {}
  USHORT MessageBox(HWND hwndOwner, std::string_view szCaption, std::string_view szText,
                    ULONG flStyle) override;
  void ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) override;
  // The text stays with the program, for its own Paste, and goes to the
  // terminal's clipboard as OSC 52.
  void SetClipboardText(std::string_view szText) override;
  // A bracketed paste's text while its Ctrl+V is being handled.
  std::string ClipboardText() override { return fPasting_ ? szPasted_ : szClipboard_; }
  // No window manager and no pointer to rest.
  void SetFrameAbove(HWND, bool) override {}
  bool CanSetFrameAbove() const override { return false; }
  void SetToolTip(HWND, std::string_view) override {}
  void Alarm() override;
  // On the bottom rows until the next key while the terminal is drawn, and
  // on standard error once it is restored.
  void ReportLine(std::string_view szLine) override;

 private:
  std::string szClipboard_;
  std::string szPasted_;
  bool fPasting_ = false;
  struct MenuRow {
    std::string szText;  // code page 866 with its "~"
    USHORT id = 0;
    bool fSeparator = false;
    bool fEnabled = true;
    bool fChecked = false;
    bool fClose = false;
  };
  struct Menu {
    bool fOpen = false;
    HWND hwndPullDown = NULLHANDLE;
    std::vector<MenuRow> rows;
    int iSelected = 0;
    bool fAtWindow = false;  // opened from the keyboard, at the window's corner
    bool fQuit = false;      // Ctrl+Q behind the too-small notice
    int col = 0;
    int row = 0;
    CellRect box;
  };
  struct Message {
    bool fOpen = false;
    std::string szCaption;
    std::vector<std::string> lines;
    CellRect box;
    CellRect ok;
  };
  struct Help {
    bool fOpen = false;
    HWND hwndHelp = NULLHANDLE;
    std::string szWindowTitle;
    std::string szTitle;
    std::string szBody;
    int top = 0;
    CellRect box;
    CellRect keys;
    CellRect contents;
    CellRect close;
    int pageRows = 1;
    int lineCount = 0;
    // The page rendered for one width: a redraw only paints it.
    std::vector<HelpTextLine> lines;
    int linesWidth = -1;
  };

  Event ReadEvent();
  // The next whole input in the bytes read so far; fFlush when nothing more
  // came within the escape delay.
  bool TakeInput(bool fFlush, Event* pevent);
  // Reads what the terminal has sent; false when it has gone.
  bool ReadTerminal();
  void ApplySize();
  void Render();
  void Compose();
  void ComposeMenu();
  void ComposeMessage();
  void ComposeHelp();
  HWND MainFrame() const;
  // Whether the main window does not fit, and the notice that says so.
  bool TooSmall(SizeNotice* pnotice = nullptr) const;

  void MainKey(const TranslatedKey& key);
  void Paste(std::string szText);
  void DialogKey(const TranslatedKey& key);
  void Click(const MEVENT& mouse, bool fModal);
  void RunSystemMenu(int col, int row);
  void PlaceMenuAtWindow();
  // True when the menu has been closed by the event.
  bool MenuEvent(const Event& event, bool* pfChosen);
  void HelpEvent(const Event& event);
  void ScrollHelp(int delta);

  DeviceMetrics metrics_;
  SCREEN* screen_ = nullptr;
  TerminalScreen look_;
  Canvas canvas_;
  std::vector<HWND> tops_;
  Menu menu_;
  Message message_;
  Help help_;
  bool fDirty_ = true;
  bool fStopping_ = false;
  int fdWake_[2] = {-1, -1};
  InputStream input_;
  bool fOsc52_ = false;
  std::string szNotice_;               // on the bottom rows until the next key
  std::vector<std::string> reported_;  // for standard error after Close
  // Where the terminal's cursor rests: where the focus is.
  int colCursor_ = 0;
  int rowCursor_ = 0;
};

}  // namespace term
