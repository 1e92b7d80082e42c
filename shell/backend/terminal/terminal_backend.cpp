#include "terminal_backend.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "painter.h"
#include "terminal_backend_impl.h"
#include "terminal_guard.h"
#include "winlayer/code_page.h"
#include "winlayer/desktop.h"
#include "winlayer/input.h"
#include "winlayer/printable_text.h"
#include "winlayer/win.h"

namespace term {

namespace {

// Esc by itself is told from the start of a key's sequence after this
// long. A terminal writes a key's sequence at once, so only the link can
// split it; 150 ms outlasts the jitter of slow and distant links, and a
// lone Esc still answers well within a keystroke's time.
constexpr int kEscDelayMs = 150;
// The largest screen drawn; a larger terminal shows the calculator in its
// top left corner. ncurses cannot address much more, and the screen's
// copies would take hundreds of megabytes.
constexpr int kMaxRows = 500;
constexpr int kMaxCols = 1000;
// Input is read in blocks of this size.
constexpr std::size_t kReadBlock = 64 * 1024;

// A variable's value, with a mark for one that is not set.
std::string EnvOr(const char* szName) {
  const char* sz = std::getenv(szName);
  return sz != nullptr ? std::string(sz) : std::string(1, '\0');
}

void RestoreEnv(const char* szName, const std::string& szValue) {
  if (szValue == std::string(1, '\0')) {
    unsetenv(szName);
  } else {
    setenv(szName, szValue.c_str(), 1);
  }
}

// A size beyond what can be drawn, set in the variable or reported by the
// terminal, becomes the largest; ncurses takes the variable first.
void ClampSizeVariable(const char* szName, int reported, int max) {
  const char* sz = std::getenv(szName);
  const bool fSet = sz != nullptr && *sz != '\0';
  const long n = fSet ? std::strtol(sz, nullptr, 10) : reported;
  if (n > max) setenv(szName, std::to_string(max).c_str(), 1);
}

volatile std::sig_atomic_t sigResized = 0;
int fdResizeWake = -1;

void OnResize(int) {
  sigResized = 1;
  if (fdResizeWake >= 0) {
    const char ch = 2;
    if (write(fdResizeWake, &ch, 1) < 0) {
      // The flag is seen at the next wake-up anyway.
    }
  }
}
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

}  // namespace

bool TermBackend::Open() {
  // Only the character type: numbers are written the same in every locale.
  std::setlocale(LC_CTYPE, "");
  SaveTerminalModes();
  // A size beyond what can be drawn starts clamped, through the variables
  // ncurses prefers to the terminal's own report.
  const std::string szLines = EnvOr("LINES");
  const std::string szColumns = EnvOr("COLUMNS");
  winsize size{};
  const bool fSize = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0;
  ClampSizeVariable("LINES", fSize ? size.ws_row : 0, kMaxRows);
  ClampSizeVariable("COLUMNS", fSize ? size.ws_col : 0, kMaxCols);
  screen_ = newterm(nullptr, stdout, stdin);
  RestoreEnv("LINES", szLines);
  RestoreEnv("COLUMNS", szColumns);
  if (screen_ == nullptr) {
    const char* szTerm = std::getenv("TERM");
    std::fprintf(stderr, "kelvora: cannot draw on the terminal type %s\n",
                 PrintableText(szTerm != nullptr ? szTerm : "").c_str());
    return false;
  }
  set_term(screen_);
  raw();
  noecho();
  nonl();
  // The keypad's application mode (smkx), in which the keys send what the
  // terminal's description names; the bytes are decoded here.
  keypad(stdscr, TRUE);
  curs_set(0);
  input_ = InputStream(TerminfoKeys(), std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0);
  WriteTerminal(kBracketedPasteOn);
  WriteTerminal(kMouseOn);
  // The clipboard escape goes only where the terminal says it takes it.
  fOsc52_ = !Capability("Ms").empty();
  szNotice_.clear();
  look_.Start();
  if (pipe(fdWake_) == 0) {
    for (const int fd : fdWake_) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  fdResizeWake = fdWake_[1];
  sigResized = 0;
  struct sigaction sa {};
  sigemptyset(&sa.sa_mask);
  sa.sa_handler = OnResize;
  sigaction(SIGWINCH, &sa, nullptr);
  ApplySize();
  const std::string szReset = std::string(kMouseOff) + std::string(kBracketedPasteOff) +
                              Capability("sgr0") + Capability("cnorm") + Capability("rmkx") +
                              Capability("rmcup");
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
  fPasting_ = false;
  fDirty_ = true;
  fStopping_ = false;
  return true;
}

void TermBackend::ApplySize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
    return;
  }
  const int rows = std::min<int>(size.ws_row, kMaxRows);
  const int cols = std::min<int>(size.ws_col, kMaxCols);
  if (rows != LINES || cols != COLS) resize_term(rows, cols);
  clearok(curscr, TRUE);
  fDirty_ = true;
}

void TermBackend::Alarm() { beep(); }

void TermBackend::SetClipboardText(std::string_view szText) {
  szClipboard_ = szText;
  if (screen_ == nullptr) return;
  if (fOsc52_) {
    WriteTerminal(Osc52Sequence(Utf8TextFromCp866(szText)));
  } else {
    szNotice_ = "Copied for Ctrl+V in Kelvora only: this terminal takes no clipboard text";
    fDirty_ = true;
  }
}

void TermBackend::ReportLine(std::string_view szLine) {
  if (screen_ == nullptr) {
    Backend::ReportLine(szLine);
    return;
  }
  reported_.emplace_back(szLine);
  szNotice_ = PrintableText(szLine, 512);
  fDirty_ = true;
}

void TermBackend::Close() {
  if (screen_ != nullptr) {
    WriteTerminal(kMouseOff);
    WriteTerminal(kBracketedPasteOff);
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
  }
  for (const std::string& szLine : reported_) Backend::ReportLine(szLine);
  reported_.clear();
  RemoveTerminalGuard();
  std::signal(SIGWINCH, SIG_DFL);
  fdResizeWake = -1;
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

bool TermBackend::TooSmall(SizeNotice* pnotice) const {
  TopPlacement place;
  if (!PlaceTop(MainFrame(), COLS, LINES, &place) || place.level != 0) return false;
  if (pnotice == nullptr) return true;
  *pnotice = {};
  int rowsAlone = 0;
  NeededSize(place, &pnotice->colsNeeded, &pnotice->rowsNeeded, &rowsAlone);
  pnotice->fMenuOpen = menu_.fOpen;
  // The panels are named when it is they that need the room.
  if (COLS < pnotice->colsNeeded || LINES < rowsAlone) return true;
  // Each open panel by its menu item's name, and the item's letter.
  WindowView sysMenu;
  WindowView pullDown;
  const bool fMenu = WinQueryWindowView(WinWindowFromID(place.hwndFrame, FID_SYSMENU), &sysMenu) &&
                     !sysMenu.menuItems.empty() &&
                     WinQueryWindowView(sysMenu.menuItems[0].item.hwndSubMenu, &pullDown);
  for (const TopPlacement::BandPanel& panel : place.band) {
    if (panel.szName.empty()) continue;
    NoticePanel named;
    int iMnemonic = -1;
    named.szName = ShownLabel(panel.szName, &iMnemonic);
    for (const MenuEntry& entry : fMenu ? pullDown.menuItems : std::span<const MenuEntry>{}) {
      if (entry.szText == panel.szName) named.chKey = MnemonicKey(entry.szText);
    }
    pnotice->panels.push_back(named);
  }
  return true;
}

Event TermBackend::ReadEvent() {
  using Clock = std::chrono::steady_clock;
  auto tLastRead = Clock::now();
  while (true) {
    if (StopSignal() != 0) return {};
    if (sigResized != 0) {
      sigResized = 0;
      ApplySize();
      Event event;
      event.kind = Event::Resize;
      return event;
    }
    if (fDirty_) Render();
    Event event;
    if (TakeInput(false, &event)) return event;
    int timeout = -1;
    if (input_.Unfinished()) {
      timeout = kPasteWaitMs;
    } else if (input_.Pending()) {
      const auto waited =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - tLastRead).count();
      timeout = std::max(0, kEscDelayMs - static_cast<int>(waited));
    }
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {fdWake_[0], POLLIN, 0}};
    const int n = poll(fds, fdWake_[0] >= 0 ? 2 : 1, timeout);
    if (n == 0) {
      if (input_.Unfinished()) {
        // A paste or a terminal's string whose end never came is dropped,
        // so that keys work again.
        input_.DropUnfinished();
      } else if (TakeInput(true, &event)) {
        return event;
      }
      continue;
    }
    if (n < 0) continue;
    if ((fds[1].revents & POLLIN) != 0) {
      char buf[16];
      while (read(fdWake_[0], buf, sizeof buf) > 0) {
      }
    }
    if ((fds[0].revents & POLLIN) != 0) {
      if (!ReadTerminal()) return {};
      tLastRead = Clock::now();
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      // The terminal went away: nothing will come from it again.
      return {};
    }
  }
}

bool TermBackend::ReadTerminal() {
  std::string szBlock(kReadBlock, '\0');
  const ssize_t cb = read(STDIN_FILENO, szBlock.data(), szBlock.size());
  if (cb > 0) {
    input_.Append(std::string_view(szBlock).substr(0, static_cast<std::size_t>(cb)));
    return true;
  }
  // End of input or a terminal that has hung up ends the program.
  return cb < 0 && (errno == EINTR || errno == EAGAIN);
}

bool TermBackend::TakeInput(bool fFlush, Event* pevent) {
  InputStream::Item item;
  while (input_.Next(fFlush, &item)) {
    if (item.kind == InputStream::Item::Paste) {
      pevent->kind = Event::Paste;
      pevent->szPaste = std::move(item.szPaste);
      return true;
    }
    const TermInput& input = item.input;
    if (input.kind == TermInput::Mouse) {
      if (!MouseEvent(input.mouse, &pevent->mouse)) continue;
      pevent->kind = Event::Mouse;
      return true;
    }
    if (input.key == KeyPress{TermKey::Char, kCtrlL, 0}) {
      // Ctrl+L repaints the whole screen, wherever it is pressed.
      clearok(curscr, TRUE);
      fDirty_ = true;
      Render();
      continue;
    }
    pevent->kind = Event::Key;
    pevent->key = input.key;
    if (!szNotice_.empty()) {
      szNotice_.clear();
      fDirty_ = true;
    }
    return true;
  }
  return false;
}

void TermBackend::Render() {
  Compose();
  look_.Show(canvas_, colCursor_, rowCursor_);
  fDirty_ = false;
}

void TermBackend::Compose() {
  canvas_.Resize(COLS, LINES);
  if (SizeNotice notice; TooSmall(&notice)) {
    // Menus, dialogs and help give way to it, and come back when the
    // terminal grows.
    const std::vector<std::string> lines = SizeNoticeLines(notice, COLS, LINES);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int n = static_cast<int>(lines[i].size());
      canvas_.Text((COLS - n) / 2, top + static_cast<int>(i), lines[i], {}, n);
    }
    colCursor_ = (COLS + static_cast<int>(lines.front().size())) / 2 - 1;
    rowCursor_ = top;
    return;
  }
  for (const HWND hwnd : tops_) {
    TopPlacement place;
    if (PlaceTop(hwnd, COLS, LINES, &place)) PaintTop(canvas_, place);
  }
  // The cursor follows the focus: the display's value, a dialog's control,
  // and over them the help page, the menu's item or a message's OK.
  colCursor_ = rowCursor_ = 0;
  FocusCell(canvas_, WinQueryFocus(HWND_DESKTOP), &colCursor_, &rowCursor_);
  if (help_.fOpen) {
    ComposeHelp();
    colCursor_ = help_.box.col + 2;
    rowCursor_ = help_.box.row + 1;
  }
  if (menu_.fOpen) {
    ComposeMenu();
    colCursor_ = menu_.box.col + 2;
    rowCursor_ = menu_.box.row + 1 + std::max(0, menu_.iSelected);
  }
  if (message_.fOpen) {
    ComposeMessage();
    colCursor_ = message_.ok.col + 2;
    rowCursor_ = message_.ok.row;
  }
  if (!szNotice_.empty()) {
    const std::vector<std::string> lines = WrapWords(szNotice_, COLS);
    const int top = std::max(0, LINES - static_cast<int>(lines.size()));
    for (int i = 0; i < static_cast<int>(lines.size()) && top + i < LINES; ++i) {
      const std::string& sz = lines[static_cast<std::size_t>(i)];
      const int n = std::min(COLS, static_cast<int>(DecodeUtf8(sz).size()));
      canvas_.Text((COLS - n) / 2, top + i, sz, kOkStyle, n);
    }
  }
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
  if (TooSmall()) {
    // Only the system menu (to turn the panel off) and the way out work
    // while nothing can be seen.
    KeyRoute route = KeyRoute::Ignore;
    if (event.kind == Event::Key) route = TranslateTermKey(event.key).route;
    if (event.kind == Event::Mouse && IsRightPress(event.mouse)) route = KeyRoute::SystemMenu;
    if (route == KeyRoute::Close) WinInputClose(MainFrame());
    if (route == KeyRoute::SystemMenu && hwndModal == NULLHANDLE) RunSystemMenu(-1, -1);
    return true;
  }
  if (help_.fOpen) {
    HelpEvent(event);
    return true;
  }
  if (event.kind == Event::Paste) {
    // A dialog takes no paste.
    if (hwndModal != NULLHANDLE) {
      Alarm();
    } else {
      Paste(std::move(event.szPaste));
    }
    return true;
  }
  if (event.kind == Event::Mouse) {
    Click(event.mouse, hwndModal != NULLHANDLE);
    return true;
  }
  const TranslatedKey key = TranslateTermKey(event.key);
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
  // Too long for a number: refused whole, as the window's clipboard is.
  if (szText.size() > kMaxClipboardTextBytes) szText.clear();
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
  if (IsWheelUp(mouse) || IsWheelDown(mouse)) {
    const HWND hwnd = canvas_.HwndAt(mouse.x, mouse.y);
    if (!fModal && hwnd != NULLHANDLE)
      WinInputWheel(hwnd, IsWheelUp(mouse) ? -kWheelLines : kWheelLines);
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

Backend* TerminalBackend() {
  static TermBackend backend;
  return &backend;
}

}  // namespace term
