// The system menu, message boxes: framed pop-ups over the windows, each
// with its own modal loop.
#include <algorithm>
#include <string>

#include "painter.h"
#include "terminal_backend_impl.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace term {

// Lays the menu out afresh from menu_.rows and leaves the result in menu_.box, which MenuEvent
// uses to hit-test the mouse. The four columns beyond the widest label are the two borders, the
// check mark's column and a blank on the right.
void TermBackend::ComposeMenu() {
  int width = 0;
  for (const MenuRow& row : menu_.rows) width = std::max(width, LabelCells(row.szText));
  menu_.box = {menu_.col, menu_.row, width + 4, static_cast<int>(menu_.rows.size()) + 2};
  // Shifts a box that would run off the right or bottom edge back inside: 30 columns wide at
  // column 70 of 80, it moves to 50. The inner max keeps the upper bound from going below 0, which
  // std::clamp does not allow, so a box larger than the terminal starts at 0.
  menu_.box.col = std::clamp(menu_.box.col, 0, std::max(0, COLS - menu_.box.cols));
  menu_.box.row = std::clamp(menu_.box.row, 0, std::max(0, LINES - menu_.box.rows));
  canvas_.Fill(menu_.box, kMenuStyle);
  canvas_.Frame(menu_.box, kMenuStyle);
  for (std::size_t i = 0; i < menu_.rows.size(); ++i) {
    const MenuRow& row = menu_.rows[i];
    const int r = menu_.box.row + 1 + static_cast<int>(i);
    if (row.fSeparator) {
      for (int c = menu_.box.col + 1; c < menu_.box.col + menu_.box.cols - 1; ++c) {
        canvas_.Put(c, r, U'\u2500', kMenuStyle);
      }
      // The tees overwrite the side borders Frame has drawn, so this must come after it.
      canvas_.Put(menu_.box.col, r, U'\u251C', kMenuStyle);
      canvas_.Put(menu_.box.col + menu_.box.cols - 1, r, U'\u2524', kMenuStyle);
      continue;
    }
    CellStyle style = row.fEnabled ? kMenuStyle : kMenuDisabledStyle;
    if (static_cast<int>(i) == menu_.iSelected) style = kMenuSelectedStyle;
    canvas_.Fill({menu_.box.col + 1, r, menu_.box.cols - 2, 1}, style);
    int iMnemonic = -1;
    const std::u32string label = DecodeUtf8(ShownLabel(row.szText, &iMnemonic));
    if (row.fChecked) canvas_.Put(menu_.box.col + 1, r, U'\u221A', style);
    for (std::size_t k = 0; k < label.size(); ++k) {
      CellStyle cell = style;
      if (static_cast<int>(k) == iMnemonic) cell.attrs |= kAttrUnderline;
      canvas_.Put(menu_.box.col + 2 + static_cast<int>(k), r, label[k], cell);
    }
  }
}

// Centres the box and stores the button's cells in message_.ok, where MessageBox looks for clicks.
// The five extra rows are two borders, a blank above the text, a blank below it and the button:
// two lines give height 7, with text on rows 2 and 3 and OK on row 5.
void TermBackend::ComposeMessage() {
  int width = std::max(20, LabelCells(message_.szCaption) + 6);
  for (const std::string& line : message_.lines) {
    width = std::max(width, static_cast<int>(DecodeUtf8(line).size()) + 4);
  }
  width = std::min(width, COLS);
  const int height = static_cast<int>(message_.lines.size()) + 5;
  message_.box = {(COLS - width) / 2, (LINES - height) / 2, width, height};
  canvas_.Fill(message_.box, kBoxStyle);
  canvas_.Frame(message_.box, kBoxStyle, message_.szCaption);
  for (std::size_t i = 0; i < message_.lines.size(); ++i) {
    canvas_.Text(message_.box.col + 2, message_.box.row + 2 + static_cast<int>(i),
                 message_.lines[i], kBoxStyle, width - 4);
  }
  const std::string_view szOk = "[ OK ]";
  message_.ok = {message_.box.col + (width - 6) / 2, message_.box.row + height - 2, 6, 1};
  canvas_.Text(message_.ok.col, message_.ok.row, szOk, kOkStyle, 6);
}

// Runs the menu from opening to close and returns once the choice has been passed on. A negative
// col asks for the menu at the window's corner instead of at a given cell.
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
    // The three ids count only together with MIS_SYSCOMMAND, so an ordinary item that shares one
    // of the numbers stays enabled.
    row.fEnabled =
        !(fSystem && (row.id == SC_RESTORE || row.id == SC_MOVE || row.id == SC_MINIMIZE)) &&
        (entry.item.afAttribute & MIA_DISABLED) == 0;
    row.fChecked = (entry.item.afAttribute & MIA_CHECKED) != 0;
    row.fClose = fSystem && row.id == SC_CLOSE;
    menu_.rows.push_back(row);
  }
  // Must be read before col is clamped to 0, which would lose the negative mark.
  menu_.fAtWindow = col < 0;
  menu_.col = std::max(0, col);
  menu_.row = std::max(0, row);
  if (menu_.fAtWindow) PlaceMenuAtWindow();
  // From the keyboard, Enter at once must not close the program.
  menu_.iSelected = -1;
  // Picks the first enabled row that is neither a separator nor Close. If there is none the
  // selection stays -1, and Enter then closes the menu without a choice.
  for (std::size_t i = 0; i < menu_.rows.size() && menu_.iSelected < 0; ++i) {
    const MenuRow& r = menu_.rows[i];
    if (!r.fSeparator && r.fEnabled && !r.fClose) menu_.iSelected = static_cast<int>(i);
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
    // A menu opened at a given cell keeps that cell on a resize; ComposeMenu clamps it into the
    // new size.
    if (event.kind == Event::Resize && menu_.fAtWindow) PlaceMenuAtWindow();
    if (MenuEvent(event, &fChosen)) break;
  }
  // The id and the quit flag are copied out before menu_ is reset, and the input is sent after, so
  // the command runs with the menu already closed. MenuEvent sets fChosen only for a usable row,
  // so the index is valid here.
  const USHORT id = fChosen ? menu_.rows[static_cast<std::size_t>(menu_.iSelected)].id : 0;
  const bool fQuit = menu_.fQuit;
  menu_ = {};
  fDirty_ = true;
  if (fChosen) WinInputMenuItem(hwndPullDown, id);
  if (fQuit) WinInputClose(hwndMain);
}

// When the main window cannot be placed, the menu keeps the position it had.
void TermBackend::PlaceMenuAtWindow() {
  TopPlacement place;
  if (!PlaceTop(MainFrame(), COLS, LINES, &place)) return;
  menu_.col = place.outer.col + 1;
  menu_.row = place.outer.row + 1;
  fDirty_ = true;
}

// Handles one event and returns true when the menu must close; *pfChosen tells a choice, held in
// menu_.iSelected, from a dismissal.
bool TermBackend::MenuEvent(const Event& event, bool* pfChosen) {
  const int count = static_cast<int>(menu_.rows.size());
  const auto usable = [&](int i) {
    return i >= 0 && i < count && !menu_.rows[static_cast<std::size_t>(i)].fSeparator &&
           menu_.rows[static_cast<std::size_t>(i)].fEnabled;
  };
  const auto step = [&](int delta) {
    for (int n = 1; n <= count; ++n) {
      // Adding count before the second % keeps the index from going negative: from row 0 of 7, Up
      // gives -1, then 6. Separators and disabled rows are stepped over, and with no usable row
      // the selection stays put.
      const int i = ((menu_.iSelected + delta * n) % count + count) % count;
      if (usable(i)) {
        menu_.iSelected = i;
        break;
      }
    }
    fDirty_ = true;
  };
  if (event.kind == Event::Paste) {
    // Nothing takes a paste while the menu is open: refused, as the window
    // refuses one.
    Alarm();
    return false;
  }
  if (event.kind == Event::Resize) return false;
  // Behind the too-small notice only what it names works: the items'
  // letters, Esc and Ctrl+Q.
  const bool fHidden = TooSmall();
  if (event.kind == Event::Mouse) {
    if (fHidden) return false;
    if (!IsLeftPress(event.mouse)) return IsRightPress(event.mouse);
    // Row 0 lies one below the top border: with the box at row 5, a click at y 6 gives 0. The
    // borders give -1 and count, which usable rejects.
    const int i = event.mouse.y - menu_.box.row - 1;
    const bool fInside = menu_.box.Contains(event.mouse.x, event.mouse.y);
    if (fInside && usable(i)) {
      menu_.iSelected = i;
      *pfChosen = true;
      return true;
    }
    // A press outside dismisses the menu; one on a border, separator or disabled row leaves it
    // open.
    return !fInside;
  }
  switch (event.key.key) {
    case TermKey::Up:
      if (!fHidden) step(-1);
      return false;
    case TermKey::Down:
      if (!fHidden) step(1);
      return false;
    case TermKey::Enter:
      // The highlighted row cannot be seen behind the notice, so Enter must not choose it.
      if (fHidden) return false;
      *pfChosen = usable(menu_.iSelected);
      return true;
    case TermKey::Escape:
    case TermKey::F10:
    case TermKey::Menu:
      return true;
    case TermKey::Char:
      break;
    default:
      return false;
  }
  // Ctrl+Q quits the program only behind the notice; with the menu in view it just closes the
  // menu.
  if (event.key.ch == kCtrlQ) {
    menu_.fQuit = fHidden;
    return true;
  }
  // Keeps ch within ASCII before it is narrowed to char for the mnemonic comparison.
  if ((event.key.mods & (kModAlt | kModCtrl)) != 0 || event.key.ch >= 0x80) return false;
  const char32_t wch = event.key.ch;
  const char ch =
      wch >= 'A' && wch <= 'Z' ? static_cast<char>(wch - 'A' + 'a') : static_cast<char>(wch);
  for (int i = 0; i < count; ++i) {
    if (usable(i) && MnemonicKey(menu_.rows[static_cast<std::size_t>(i)].szText) == ch) {
      menu_.iSelected = i;
      *pfChosen = true;
      return true;
    }
  }
  return false;
}

// Blocks in its own event loop until the box is dismissed. Every way out returns MBID_OK, and
// without a screen it returns at once instead of waiting for input.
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
  // The last line has no newline to push it, so it is added here; even an empty text gives one
  // line.
  message_.lines.push_back(Utf8FromCp866(szLine));
  fDirty_ = true;
  bool fQuit = false;
  while (true) {
    const Event event = ReadEvent();
    if (event.kind == Event::Stop) {
      fStopping_ = true;
      break;
    }
    // Behind the too-small notice the box waits, and only Ctrl+Q works.
    const bool fHidden = TooSmall();
    if (event.kind == Event::Mouse) {
      if (!fHidden && IsLeftPress(event.mouse) &&
          message_.ok.Contains(event.mouse.x, event.mouse.y)) {
        break;
      }
      continue;
    }
    if (event.kind == Event::Paste) Alarm();
    if (event.kind != Event::Key) continue;
    const TranslatedKey key = TranslateTermKey(event.key);
    // Ctrl+Q quits from here as from anywhere.
    fQuit = key.route == KeyRoute::Close;
    if (fHidden && !fQuit) continue;
    if (key.usVk == VK_ENTER || key.usVk == VK_ESC || key.usChar == ' ' || fQuit) break;
  }
  // The box is cleared before the close request goes out, so it is no longer open while the main
  // window handles that.
  message_ = {};
  fDirty_ = true;
  if (fQuit) WinInputClose(MainFrame());
  return MBID_OK;
}

}  // namespace term
