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
#include <vector>

#include "backend/code_page.h"
#include "help_text.h"
#include "painter.h"
#include "term_keys.h"
#include "terminal_guard.h"
#include "terminal_screen.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace term {

namespace {

// Ctrl+C stays a key: the program ends through Ctrl+Q or its menu.
constexpr int kEscDelayMs = 25;

struct Event {
  enum Kind { Key, Mouse, Resize, Stop } kind = Stop;
  bool fKeyCode = false;
  unsigned wch = 0;
  MEVENT mouse{};
};

bool IsLeftPress(const MEVENT& mouse) {
  return (mouse.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) != 0;
}
bool IsRightPress(const MEVENT& mouse) {
  return (mouse.bstate & (BUTTON3_PRESSED | BUTTON3_CLICKED)) != 0;
}
bool IsWheelUp(const MEVENT& mouse) { return (mouse.bstate & BUTTON4_PRESSED) != 0; }
bool IsWheelDown(const MEVENT& mouse) {
#ifdef BUTTON5_PRESSED
  return (mouse.bstate & BUTTON5_PRESSED) != 0;
#else
  return false;
#endif
}

std::string Capability(const char* szName) {
  const char* sz = tigetstr(szName);
  return sz != nullptr && sz != reinterpret_cast<const char*>(-1) ? sz : "";
}

// A menu item's letter after "~", lower case.
char MnemonicOf(std::string_view szText) {
  const std::size_t tilde = szText.find('~');
  if (tilde == std::string_view::npos || tilde + 1 >= szText.size()) return 0;
  const char ch = szText[tilde + 1];
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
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

 private:
  struct MenuRow {
    std::string szText;  // code page 866 with its "~"
    USHORT id = 0;
    bool fSeparator = false;
    bool fEnabled = true;
  };
  struct Menu {
    bool fOpen = false;
    HWND hwndPullDown = NULLHANDLE;
    std::vector<MenuRow> rows;
    int iSelected = 0;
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
    CellRect close;
    int pageRows = 1;
    int lineCount = 0;
  };

  Event ReadEvent();
  void Render();
  void Compose();
  void ComposeMenu();
  void ComposeMessage();
  void ComposeHelp();
  HWND MainFrame() const;
  bool TooSmall(int* pcols, int* prows) const;

  void MainKey(const TermKey& key);
  void DialogKey(HWND hwndDialog, const TermKey& key);
  void Click(const MEVENT& mouse);
  void RunSystemMenu(int col, int row);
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
};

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
  const std::string szReset = "\033[?1000l\033[?1002l\033[?1006l" + Capability("sgr0") +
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
  fDirty_ = true;
  fStopping_ = false;
  return true;
}

void TermBackend::Close() {
  if (screen_ != nullptr) {
    mousemask(0, nullptr);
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
      if (poll(fds, fdWake_[0] >= 0 ? 2 : 1, -1) > 0 && (fds[1].revents & POLLIN) != 0) {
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

void TermBackend::ComposeMenu() {
  constexpr CellStyle kMenu{kTextColour, 0xFFFFFF, 0};
  int width = 0;
  for (const MenuRow& row : menu_.rows) width = std::max(width, LabelCells(row.szText));
  menu_.box = {menu_.col, menu_.row, width + 4, static_cast<int>(menu_.rows.size()) + 2};
  menu_.box.col = std::clamp(menu_.box.col, 0, std::max(0, COLS - menu_.box.cols));
  menu_.box.row = std::clamp(menu_.box.row, 0, std::max(0, LINES - menu_.box.rows));
  canvas_.Fill(menu_.box, kMenu);
  canvas_.Frame(menu_.box, kMenu);
  for (std::size_t i = 0; i < menu_.rows.size(); ++i) {
    const MenuRow& row = menu_.rows[i];
    const int r = menu_.box.row + 1 + static_cast<int>(i);
    if (row.fSeparator) {
      for (int c = menu_.box.col + 1; c < menu_.box.col + menu_.box.cols - 1; ++c) {
        canvas_.Put(c, r, U'\u2500', kMenu);
      }
      canvas_.Put(menu_.box.col, r, U'\u251C', kMenu);
      canvas_.Put(menu_.box.col + menu_.box.cols - 1, r, U'\u2524', kMenu);
      continue;
    }
    CellStyle style = kMenu;
    if (!row.fEnabled) {
      style.fg = 0x808080;
      style.attrs |= kAttrDim;
    }
    if (static_cast<int>(i) == menu_.iSelected) {
      style = {0xFFFFFF, 0x000080, kAttrReverseMono};
    }
    canvas_.Fill({menu_.box.col + 1, r, menu_.box.cols - 2, 1}, style);
    int iMnemonic = -1;
    const std::u32string label = DecodeUtf8(ShownLabel(row.szText, &iMnemonic));
    for (std::size_t k = 0; k < label.size(); ++k) {
      CellStyle cell = style;
      if (static_cast<int>(k) == iMnemonic) cell.attrs |= kAttrUnderline;
      canvas_.Put(menu_.box.col + 2 + static_cast<int>(k), r, label[k], cell);
    }
  }
}

void TermBackend::ComposeMessage() {
  constexpr CellStyle kBox{kTextColour, kWindowColour, 0};
  int width = std::max(20, LabelCells(message_.szCaption) + 6);
  for (const std::string& line : message_.lines) {
    width = std::max(width, static_cast<int>(DecodeUtf8(line).size()) + 4);
  }
  width = std::min(width, COLS);
  const int height = static_cast<int>(message_.lines.size()) + 5;
  message_.box = {(COLS - width) / 2, (LINES - height) / 2, width, height};
  canvas_.Fill(message_.box, kBox);
  canvas_.Frame(message_.box, kBox, message_.szCaption);
  for (std::size_t i = 0; i < message_.lines.size(); ++i) {
    canvas_.Text(message_.box.col + 2, message_.box.row + 2 + static_cast<int>(i),
                 message_.lines[i], kBox, width - 4);
  }
  const std::string_view szOk = "[ OK ]";
  message_.ok = {message_.box.col + (width - 6) / 2, message_.box.row + height - 2, 6, 1};
  canvas_.Text(message_.ok.col, message_.ok.row, szOk, {kTextColour, 0xFFFFFF, kAttrBold}, 6);
}

void TermBackend::ComposeHelp() {
  constexpr CellStyle kPage{kTextColour, 0xFFFFFF, 0};
  const int width = std::min(COLS, 84);
  help_.box = {(COLS - width) / 2, 0, width, LINES};
  canvas_.Fill(help_.box, kPage);
  canvas_.Frame(help_.box, kPage, help_.szWindowTitle);
  const std::vector<HelpTextLine> lines = RenderHelpText(help_.szTitle, help_.szBody, width - 4);
  help_.lineCount = static_cast<int>(lines.size());
  help_.pageRows = std::max(1, LINES - 3);
  help_.top = std::clamp(help_.top, 0, std::max(0, help_.lineCount - help_.pageRows));
  for (int i = 0; i < help_.pageRows && help_.top + i < help_.lineCount; ++i) {
    const HelpTextLine& line = lines[static_cast<std::size_t>(help_.top + i)];
    for (std::size_t k = 0; k < line.text.size() && static_cast<int>(k) < width - 4; ++k) {
      CellStyle style = kPage;
      style.attrs = line.attrs[k];
      canvas_.Put(help_.box.col + 2 + static_cast<int>(k), 1 + i, line.text[k], style);
    }
  }
  // The bottom line: the two buttons, and where the page is.
  const int row = LINES - 1;
  const CellStyle kButton{kTextColour, kWindowColour, kAttrReverseMono};
  help_.keys = {help_.box.col + 2, row, 13, 1};
  canvas_.Text(help_.keys.col, row, "[ Keys help ]", kButton, 13);
  canvas_.Put(help_.keys.col + 2, row, U'K',
              {kTextColour, kWindowColour, kAttrReverseMono | kAttrUnderline});
  help_.close = {help_.box.col + width - 11, row, 9, 1};
  canvas_.Text(help_.close.col, row, "[ Close ]", kButton, 9);
  canvas_.Put(help_.close.col + 2, row, U'C',
              {kTextColour, kWindowColour, kAttrReverseMono | kAttrUnderline});
  if (help_.lineCount > help_.pageRows) {
    const int last = std::min(help_.lineCount, help_.top + help_.pageRows);
    const std::string sz = " " + std::to_string(help_.top + 1) + "-" + std::to_string(last) +
                           " of " + std::to_string(help_.lineCount) + " ";
    canvas_.Text(help_.box.col + (width - static_cast<int>(sz.size())) / 2, row, sz, kPage,
                 static_cast<int>(sz.size()));
  }
}

bool TermBackend::WaitInput(HWND hwndModal) {
  if (fStopping_) return false;
  if (tops_.empty() && !help_.fOpen) return false;
  const Event event = ReadEvent();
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
        TranslateTermKey(event.fKeyCode, event.wch).action == TermKeyAction::Close) {
      WinInputClose(MainFrame());
    }
    return true;
  }
  if (help_.fOpen) {
    HelpEvent(event);
    return true;
  }
  if (event.kind == Event::Mouse) {
    Click(event.mouse);
    return true;
  }
  const TermKey key = TranslateTermKey(event.fKeyCode, event.wch);
  if (key.action == TermKeyAction::Close) {
    WinInputClose(MainFrame());
  } else if (hwndModal != NULLHANDLE) {
    DialogKey(hwndModal, key);
  } else {
    MainKey(key);
  }
  return true;
}

void TermBackend::MainKey(const TermKey& key) {
  switch (key.action) {
    case TermKeyAction::SystemMenu:
      RunSystemMenu(-1, -1);
      break;
    case TermKeyAction::Message:
      WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
      break;
    default:
      break;
  }
}

// A dialog: Enter and the space bar press its default button, Esc closes it.
void TermBackend::DialogKey(HWND hwndDialog, const TermKey& key) {
  if (key.action != TermKeyAction::Message) return;
  if (key.usVk == VK_ESC) {
    WinInputClose(hwndDialog);
    return;
  }
  const bool fSpace = (key.fsFlags & KC_CHAR) != 0 && key.usChar == ' ';
  if (key.usVk != VK_ENTER && !fSpace) return;
  WindowView dialog;
  if (!WinQueryWindowView(hwndDialog, &dialog)) return;
  for (const HWND hwnd : dialog.children) {
    WindowView child;
    if (WinQueryWindowView(hwnd, &child) && child.szClass == WC_BUTTON &&
        (child.flStyle & BS_DEFAULT) != 0) {
      WinInputClick(hwnd);
      return;
    }
  }
}

void TermBackend::Click(const MEVENT& mouse) {
  const HWND hwndMain = MainFrame();
  if (IsRightPress(mouse)) {
    RunSystemMenu(mouse.x, mouse.y + 1);
    return;
  }
  if (!IsLeftPress(mouse)) return;
  const HWND hwnd = canvas_.HwndAt(mouse.x, mouse.y);
  if (hwnd == NULLHANDLE) return;
  if (hwnd == WinWindowFromID(hwndMain, FID_SYSMENU)) {
    RunSystemMenu(mouse.x, mouse.y + 1);
    return;
  }
  WinInputClick(hwnd);
}

void TermBackend::RunSystemMenu(int col, int row) {
  const HWND hwndMain = MainFrame();
  WindowView sysMenu;
  if (!WinQueryWindowView(WinWindowFromID(hwndMain, FID_SYSMENU), &sysMenu) ||
      sysMenu.menuItems.empty()) {
    return;
  }
  const HWND hwndPullDown = sysMenu.menuItems[0].item.hwndSubMenu;
  WindowView pullDown;
  if (!WinQueryWindowView(hwndPullDown, &pullDown)) return;
  menu_ = {};
  menu_.hwndPullDown = hwndPullDown;
  for (const MenuEntry& entry : pullDown.menuItems) {
    MenuRow row;
    row.szText = entry.szText;
    row.id = entry.item.id;
    row.fSeparator = (entry.item.afStyle & MIS_SEPARATOR) != 0;
    // A terminal's window is never minimized or moved.
    const bool fSystem = (entry.item.afStyle & MIS_SYSCOMMAND) != 0;
    row.fEnabled =
        !(fSystem && (row.id == SC_RESTORE || row.id == SC_MOVE || row.id == SC_MINIMIZE));
    menu_.rows.push_back(row);
  }
  TopPlacement place;
  if (col < 0 && PlaceTop(hwndMain, COLS, LINES, &place)) {
    col = place.outer.col + 1;
    row = place.outer.row + 1;
  }
  menu_.col = std::max(0, col);
  menu_.row = std::max(0, row);
  menu_.iSelected = -1;
  for (std::size_t i = 0; i < menu_.rows.size() && menu_.iSelected < 0; ++i) {
    if (!menu_.rows[i].fSeparator && menu_.rows[i].fEnabled) menu_.iSelected = static_cast<int>(i);
  }
  menu_.fOpen = true;
  fDirty_ = true;
  bool fChosen = false;
  while (true) {
    const Event event = ReadEvent();
    if (event.kind == Event::Stop) {
      fStopping_ = true;
      break;
    }
    if (MenuEvent(event, &fChosen)) break;
  }
  const USHORT id = fChosen ? menu_.rows[static_cast<std::size_t>(menu_.iSelected)].id : 0;
  menu_ = {};
  fDirty_ = true;
  if (fChosen) WinInputMenuItem(hwndPullDown, id);
}

bool TermBackend::MenuEvent(const Event& event, bool* pfChosen) {
  const int count = static_cast<int>(menu_.rows.size());
  const auto usable = [&](int i) {
    return i >= 0 && i < count && !menu_.rows[static_cast<std::size_t>(i)].fSeparator &&
           menu_.rows[static_cast<std::size_t>(i)].fEnabled;
  };
  const auto step = [&](int delta) {
    for (int n = 1; n <= count; ++n) {
      const int i = ((menu_.iSelected + delta * n) % count + count) % count;
      if (usable(i)) {
        menu_.iSelected = i;
        break;
      }
    }
    fDirty_ = true;
  };
  if (event.kind == Event::Resize) return false;
  if (event.kind == Event::Mouse) {
    if (!IsLeftPress(event.mouse)) return IsRightPress(event.mouse);
    const int i = event.mouse.y - menu_.box.row - 1;
    const bool fInside = menu_.box.Contains(event.mouse.x, event.mouse.y);
    if (fInside && usable(i)) {
      menu_.iSelected = i;
      *pfChosen = true;
      return true;
    }
    return !fInside;
  }
  if (event.fKeyCode) {
    switch (event.wch) {
      case KEY_UP:
        step(-1);
        return false;
      case KEY_DOWN:
        step(1);
        return false;
      case KEY_ENTER:
        *pfChosen = usable(menu_.iSelected);
        return true;
      default:
        return event.wch == static_cast<unsigned>(KEY_F(10)) ||
               event.wch == static_cast<unsigned>(kMenuKeyCode);
    }
  }
  if (event.wch == '\r' || event.wch == '\n') {
    *pfChosen = usable(menu_.iSelected);
    return true;
  }
  if (event.wch == 0x1B || event.wch == 0x11) return true;
  const char ch = event.wch >= 'A' && event.wch <= 'Z' ? static_cast<char>(event.wch - 'A' + 'a')
                                                       : static_cast<char>(event.wch);
  for (int i = 0; i < count; ++i) {
    if (usable(i) && MnemonicOf(menu_.rows[static_cast<std::size_t>(i)].szText) == ch) {
      menu_.iSelected = i;
      *pfChosen = true;
      return true;
    }
  }
  return false;
}

USHORT TermBackend::MessageBox(HWND, std::string_view szCaption, std::string_view szText, ULONG) {
  if (screen_ == nullptr) return MBID_OK;
  message_ = {};
  message_.fOpen = true;
  message_.szCaption = Utf8FromCp866(szCaption);
  std::string szLine;
  for (const char ch : szText) {
    if (ch == '\n') {
      message_.lines.push_back(Utf8FromCp866(szLine));
      szLine.clear();
    } else {
      szLine += ch;
    }
  }
  message_.lines.push_back(Utf8FromCp866(szLine));
  fDirty_ = true;
  while (true) {
    const Event event = ReadEvent();
    if (event.kind == Event::Stop) {
      fStopping_ = true;
      break;
    }
    if (event.kind == Event::Mouse) {
      if (IsLeftPress(event.mouse) && message_.ok.Contains(event.mouse.x, event.mouse.y)) break;
      continue;
    }
    if (event.kind != Event::Key) continue;
    const TermKey key = TranslateTermKey(event.fKeyCode, event.wch);
    if (key.usVk == VK_ENTER || key.usVk == VK_ESC || key.usChar == ' ' ||
        key.action == TermKeyAction::Close) {
      break;
    }
  }
  message_ = {};
  fDirty_ = true;
  return MBID_OK;
}

void TermBackend::ShowHelp(HWND hwndHelp, const HelpRequest&, const HelpPanelView* panel) {
  // A panel the library lacks is reported to the application instead.
  if (panel == nullptr) return;
  help_.fOpen = true;
  help_.hwndHelp = hwndHelp;
  help_.szWindowTitle = std::string(panel->szWindowTitle);
  help_.szTitle = std::string(panel->szTitle);
  help_.szBody = std::string(panel->szBody);
  help_.top = 0;
  fDirty_ = true;
}

void TermBackend::ScrollHelp(int delta) {
  help_.top = std::clamp(help_.top + delta, 0, std::max(0, help_.lineCount - help_.pageRows));
  fDirty_ = true;
}

void TermBackend::HelpEvent(const Event& event) {
  if (event.kind == Event::Mouse) {
    if (IsWheelUp(event.mouse)) ScrollHelp(-3);
    if (IsWheelDown(event.mouse)) ScrollHelp(3);
    if (!IsLeftPress(event.mouse)) return;
    if (help_.keys.Contains(event.mouse.x, event.mouse.y)) WinInputKeysHelp(help_.hwndHelp);
    if (help_.close.Contains(event.mouse.x, event.mouse.y)) {
      help_.fOpen = false;
      fDirty_ = true;
    }
    return;
  }
  if (event.kind != Event::Key) return;
  if (event.fKeyCode) {
    switch (event.wch) {
      case KEY_UP:
        ScrollHelp(-1);
        break;
      case KEY_DOWN:
        ScrollHelp(1);
        break;
      case KEY_PPAGE:
        ScrollHelp(-help_.pageRows);
        break;
      case KEY_NPAGE:
        ScrollHelp(help_.pageRows);
        break;
      case KEY_HOME:
        ScrollHelp(-help_.lineCount);
        break;
      case KEY_END:
        ScrollHelp(help_.lineCount);
        break;
      default:
        break;
    }
    return;
  }
  switch (event.wch) {
    case ' ':
      ScrollHelp(help_.pageRows);
      break;
    case 'k':
    case 'K':
      WinInputKeysHelp(help_.hwndHelp);
      break;
    case 'c':
    case 'C':
    case 'q':
    case 0x1B:
      help_.fOpen = false;
      fDirty_ = true;
      break;
    case 0x11:
      help_.fOpen = false;
      WinInputClose(MainFrame());
      break;
    default:
      break;
  }
}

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
