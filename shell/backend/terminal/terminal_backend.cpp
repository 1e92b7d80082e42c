#include "terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "painter.h"
#include "terminal_backend_impl.h"
#include "terminal_guard.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace term {

namespace {

// Esc by itself is told from the start of a key's sequence after this long.
constexpr int kEscDelayMs = 25;
// A paste whose closing mark has not come after this long is dropped, so
// that keys work again.
constexpr int kPasteWaitMs = 1000;

// Straight to the terminal, between ncurses' updates, which leave nothing
// unwritten.
void WriteTerminal(std::string_view sz) {
  std::fwrite(sz.data(), 1, sz.size(), stdout);
  std::fflush(stdout);
}

std::string Capability(const char* szName) {
  const char* sz = tigetstr(szName);
  return sz != nullptr && sz != reinterpret_cast<const char*>(-1) ? sz : "";
}

// A menu item's letter after "~", lower case.
}  // namespace

bool TermBackend::Open() {
  if (!TerminalUsable()) return false;
  // Only the character type: numbers are written the same in every locale.
  std::setlocale(LC_CTYPE, "");
  SaveTerminalModes();
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) {
    const char* szTerm = std::getenv("TERM");
    std::fprintf(stderr, "kelvora: cannot draw on the terminal type %s\n",
                 szTerm != nullptr ? szTerm : "");
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  curs_set(0);
  set_escdelay(kEscDelayMs);
  define_key("\033[29~", kMenuKeyCode);
  define_key("\033[200~", kPasteStartCode);
  define_key("\033[201~", kPasteEndCode);
  WriteTerminal(kBracketedPasteOn);
  mousemask(BUTTON1_PRESSED | BUTTON1_CLICKED | BUTTON3_PRESSED | BUTTON3_CLICKED | BUTTON4_PRESSED
#ifdef BUTTON5_PRESSED
                | BUTTON5_PRESSED
#endif
            ,
            nullptr);
  mouseinterval(0);
  look_.Start();
  if (pipe(fdWake_) == 0) {
    for (const int fd : fdWake_) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  const std::string szReset = "\033[?1000l\033[?1002l\033[?1006l" +
                              std::string(kBracketedPasteOff) + Capability("sgr0") +
                              Capability("cnorm") + Capability("rmkx") + Capability("rmcup");
  InstallTerminalGuard(fdWake_[1], szReset);
  // One unit a quarter of a character across and an eighth down: the
  // layer's pixels are dialog units, and the cells are this backend's.
  metrics_ = {};
  metrics_.cxChar = 4;
  metrics_.cyChar = 8;
  metrics_.cxBorder = metrics_.cyBorder = 0;
  metrics_.cyTitleBar = 0;
  metrics_.cxDesktop = COLS * 5 / 2;
  metrics_.cyDesktop = LINES * 7;
  tops_.clear();
  menu_ = {};
  message_ = {};
  help_ = {};
  paste_.Reset();
  fPasting_ = false;
  fDirty_ = true;
  fStopping_ = false;
  return true;
}

void TermBackend::Alarm() { beep(); }

void TermBackend::SetClipboardText(std::string_view szText) {
  szClipboard_ = szText;
  if (screen_ != nullptr) WriteTerminal(Osc52Sequence(Utf8TextFromCp866(szText)));
}

void TermBackend::Close() {
  if (screen_ != nullptr) {
    mousemask(0, nullptr);
    WriteTerminal(kBracketedPasteOff);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  RemoveTerminalGuard();
  for (int& fd : fdWake_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  std::fflush(stdout);
  RaiseStopSignal();
}

void TermBackend::WindowCreated(HWND hwnd) {
  fDirty_ = true;
  WindowView view;
  if (WinQueryWindowView(hwnd, &view) && view.hwndParent == HWND_DESKTOP &&
      view.szClass == WC_FRAME) {
    tops_.push_back(hwnd);
  }
}

void TermBackend::WindowDestroyed(HWND hwnd) {
  fDirty_ = true;
  std::erase(tops_, hwnd);
  if (help_.hwndHelp == hwnd) help_ = {};
}

HWND TermBackend::MainFrame() const {
  for (const HWND hwnd : tops_) {
    if (WinWindowFromID(hwnd, FID_CLIENT) != NULLHANDLE) return hwnd;
  }
  return NULLHANDLE;
}

bool TermBackend::TooSmall(int* pcols, int* prows) const {
  TopPlacement place;
  if (!PlaceTop(MainFrame(), COLS, LINES, &place) || place.level != 0) return false;
  NeededSize(place, pcols, prows);
  return true;
}

Event TermBackend::ReadEvent() {
  while (true) {
    if (StopSignal() != 0) return {};
    if (fDirty_) Render();
    wint_t wch = 0;
    const int r = wget_wch(stdscr, &wch);
    if (r == ERR) {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {fdWake_[0], POLLIN, 0}};
      const int n = poll(fds, fdWake_[0] >= 0 ? 2 : 1, paste_.Open() ? kPasteWaitMs : -1);
      if (n == 0) paste_.Reset();
      if (n > 0 && (fds[1].revents & POLLIN) != 0) {
        char buf[16];
        while (read(fdWake_[0], buf, sizeof buf) > 0) {
        }
      }
      // The terminal went away: nothing will come from it again.
      if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 &&
          (fds[0].revents & POLLIN) == 0) {
        return {};
      }
      continue;
    }
    Event event;
    if (r == KEY_CODE_YES && wch == KEY_RESIZE) {
      fDirty_ = true;
      event.kind = Event::Resize;
      return event;
    }
    if (r == KEY_CODE_YES && wch == KEY_MOUSE) {
      if (getmouse(&event.mouse) != OK) continue;
      event.kind = Event::Mouse;
      return event;
    }
    if (paste_.Take(r == KEY_CODE_YES, static_cast<unsigned>(wch))) {
      if (!paste_.Done(&event.szPaste)) continue;
      event.kind = Event::Paste;
      return event;
    }
    event.kind = Event::Key;
    event.fKeyCode = r == KEY_CODE_YES;
    event.wch = static_cast<unsigned>(wch);
    return event;
  }
}

void TermBackend::Render() {
  Compose();
  look_.Show(canvas_);
  fDirty_ = false;
}

void TermBackend::Compose() {
  canvas_.Resize(COLS, LINES);
  int cols = 0;
  int rows = 0;
  if (TooSmall(&cols, &rows)) {
    const std::string sz =
        "Terminal too small: Kelvora needs " + std::to_string(cols) + "x" + std::to_string(rows);
    const int n = std::min(COLS, static_cast<int>(sz.size()));
    canvas_.Text((COLS - n) / 2, LINES / 2, sz, {}, n);
    return;
  }
  for (const HWND hwnd : tops_) {
    TopPlacement place;
    if (PlaceTop(hwnd, COLS, LINES, &place)) PaintTop(canvas_, place);
  }
  if (help_.fOpen) ComposeHelp();
  if (menu_.fOpen) ComposeMenu();
  if (message_.fOpen) ComposeMessage();
}

bool TermBackend::WaitInput(HWND hwndModal) {
  // The queue is empty again: a paste's Ctrl+V has been handled.
  fPasting_ = false;
  szPasted_.clear();
  if (fStopping_) return false;
  if (tops_.empty() && !help_.fOpen) return false;
  Event event = ReadEvent();
  if (event.kind == Event::Stop) {
    fStopping_ = true;
    return false;
  }
  if (event.kind == Event::Resize) return true;
  int cols = 0;
  int rows = 0;
  if (TooSmall(&cols, &rows)) {
    // Only the way out works while nothing can be seen.
    if (event.kind == Event::Key &&
        TranslateTermKey(event.fKeyCode, event.wch).route == KeyRoute::Close) {
      WinInputClose(MainFrame());
    }
    return true;
  }
  if (help_.fOpen) {
    HelpEvent(event);
    return true;
  }
  if (event.kind == Event::Paste) {
    Paste(std::move(event.szPaste));
    return true;
  }
  if (event.kind == Event::Mouse) {
    Click(event.mouse, hwndModal != NULLHANDLE);
    return true;
  }
  const TranslatedKey key = TranslateTermKey(event.fKeyCode, event.wch);
  if (key.route == KeyRoute::Close) {
    WinInputClose(MainFrame());
  } else if (hwndModal != NULLHANDLE) {
    DialogKey(key);
  } else {
    MainKey(key);
  }
  return true;
}

void TermBackend::MainKey(const TranslatedKey& key) {
  switch (key.route) {
    case KeyRoute::SystemMenu:
      RunSystemMenu(-1, -1);
      break;
    case KeyRoute::Message:
      WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
      break;
    default:
      break;
  }
}

// A paste from the terminal is Ctrl+V with its text on the clipboard, as
// when another program left it there; the program's own copy stays.
void TermBackend::Paste(std::string szText) {
  szPasted_ = std::move(szText);
  fPasting_ = true;
  WinInputChar(KC_SCANCODE | KC_CTRL, 1, 0, 'v', 0);
}

// A dialog takes its keys like the window; the layer's dialog procedure
// answers Enter, the space bar and Esc.
void TermBackend::DialogKey(const TranslatedKey& key) {
  if (key.route != KeyRoute::Message) return;
  WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
}

// While a dialog is up the calculator's menu stays shut, as its window
// takes no input then.
void TermBackend::Click(const MEVENT& mouse, bool fModal) {
  const HWND hwndMain = MainFrame();
  if (IsRightPress(mouse)) {
    if (!fModal) RunSystemMenu(mouse.x, mouse.y + 1);
    return;
  }
  if (!IsLeftPress(mouse)) return;
  const HWND hwnd = canvas_.HwndAt(mouse.x, mouse.y);
  if (hwnd == NULLHANDLE) return;
  if (hwnd == WinWindowFromID(hwndMain, FID_SYSMENU)) {
    if (!fModal) RunSystemMenu(mouse.x, mouse.y + 1);
    return;
  }
  WinInputClick(hwnd);
}

namespace {

// Tries the display first and falls back to the terminal.
class DisplayOrTerminal final : public Backend {
 public:
  explicit DisplayOrTerminal(Backend* display) : display_(display) {}
  bool Open() override {
    active_ = display_ != nullptr && display_->Open() ? display_ : TerminalBackend();
    return active_ == display_ || active_->Open();
  }
  void Close() override { active_->Close(); }
  DeviceMetrics Metrics() const override { return active_->Metrics(); }
  void WindowCreated(HWND hwnd) override { active_->WindowCreated(hwnd); }
  void WindowDestroyed(HWND hwnd) override { active_->WindowDestroyed(hwnd); }
  void WindowChanged(HWND hwnd, WindowChange what) override { active_->WindowChanged(hwnd, what); }
  bool WaitInput(HWND hwndModal) override { return active_->WaitInput(hwndModal); }
  void TrackFrame(HWND hwndFrame, USHORT fsTrack) override {
    active_->TrackFrame(hwndFrame, fsTrack);
  }
  USHORT MessageBox(HWND hwndOwner, std::string_view szCaption, std::string_view szText,
                    ULONG flStyle) override {
    return active_->MessageBox(hwndOwner, szCaption, szText, flStyle);
  }
  void ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) override {
    active_->ShowHelp(hwndHelp, request, panel);
  }
  void SetClipboardText(std::string_view szText) override { active_->SetClipboardText(szText); }
  std::string ClipboardText() override { return active_->ClipboardText(); }
  void SetFrameAbove(HWND hwndFrame, bool fAbove) override {
    active_->SetFrameAbove(hwndFrame, fAbove);
  }
  void SetToolTip(HWND hwnd, std::string_view szText) override {
    active_->SetToolTip(hwnd, szText);
  }
  void Alarm() override { active_->Alarm(); }

 private:
  Backend* display_;
  Backend* active_ = nullptr;
};

}  // namespace

Backend* TerminalBackend() {
  static TermBackend backend;
  return &backend;
}

bool TerminalUsable() {
  const char* szTerm = std::getenv("TERM");
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO) && szTerm != nullptr && *szTerm != '\0' &&
         std::string_view(szTerm) != "dumb";
}

Backend* DisplayOrTerminalBackend(Backend* display) {
  static DisplayOrTerminal backend(display);
  return &backend;
}

}  // namespace term
