// The help window: a scrollable page over the calculator showing a panel
// of the help library, with ways to keys help and back to the contents.
#include <algorithm>
#include <string>

#include "painter.h"
#include "terminal_backend_impl.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace term {

// Besides painting, this stores what the event code relies on: the line count, the page height and
// the button rectangles that HelpEvent tests clicks against. The box is at most 84 columns wide,
// centred, and as high as the terminal.
void TermBackend::ComposeHelp() {
  const int width = std::min(COLS, 84);
  help_.box = {(COLS - width) / 2, 0, width, LINES};
  canvas_.Fill(help_.box, kPageStyle);
  canvas_.Frame(help_.box, kPageStyle, help_.szWindowTitle);
  // Wrapping is repeated only when the text width changes or ShowHelp has marked the lines as
  // stale. The 4 columns are the frame and one blank on either side.
  if (help_.linesWidth != width - 4) {
    help_.lines = RenderHelpText(help_.szTitle, help_.szBody, width - 4);
    help_.linesWidth = width - 4;
  }
  const std::vector<HelpTextLine>& lines = help_.lines;
  help_.lineCount = static_cast<int>(lines.size());
  // With 24 lines this gives 21 rows of text, on rows 1 to 21. Row 22 stays empty and row 23 holds
  // the buttons.
  help_.pageRows = std::max(1, LINES - 3);
  // A new width or height can leave the old position past the end, so it is limited again on every
  // paint.
  help_.top = std::clamp(help_.top, 0, std::max(0, help_.lineCount - help_.pageRows));
  for (int i = 0; i < help_.pageRows && help_.top + i < help_.lineCount; ++i) {
    const HelpTextLine& line = lines[static_cast<std::size_t>(help_.top + i)];
    for (std::size_t k = 0; k < line.text.size() && static_cast<int>(k) < width - 4; ++k) {
      CellStyle style = kPageStyle;
      style.attrs = line.attrs[k];
      canvas_.Put(help_.box.col + 2 + static_cast<int>(k), 1 + i, line.text[k], style);
    }
  }
  // The bottom line: the three buttons, and where the page is.
  const int row = LINES - 1;
  // The mnemonic letter is painted over the button's text in the same colours, only underlined.
  constexpr CellStyle kMnemonic{kPageButtonStyle.fg, kPageButtonStyle.bg,
                                kPageButtonStyle.attrs | kAttrUnderline};
  help_.keys = {help_.box.col + 2, row, 13, 1};
  canvas_.Text(help_.keys.col, row, "[ Keys help ]", kPageButtonStyle, 13);
  canvas_.Put(help_.keys.col + 2, row, U'K', kMnemonic);
  help_.contents = {help_.keys.col + 14, row, 12, 1};
  canvas_.Text(help_.contents.col, row, "[ Contents ]", kPageButtonStyle, 12);
  canvas_.Put(help_.contents.col + 3, row, U'o', kMnemonic);
  help_.close = {help_.box.col + width - 11, row, 9, 1};
  canvas_.Text(help_.close.col, row, "[ Close ]", kPageButtonStyle, 9);
  canvas_.Put(help_.close.col + 2, row, U'C', kMnemonic);
  if (help_.lineCount > help_.pageRows) {
    // The last page may end early: top 40 with 21 rows of 50 lines shows "41-50 of 50".
    const int last = std::min(help_.lineCount, help_.top + help_.pageRows);
    const std::string sz = " " + std::to_string(help_.top + 1) + "-" + std::to_string(last) +
                           " of " + std::to_string(help_.lineCount) + " ";
    canvas_.Text(help_.box.col + (width - static_cast<int>(sz.size())) / 2, row, sz, kPageStyle,
                 static_cast<int>(sz.size()));
  }
}

void TermBackend::ShowHelp(HWND hwndHelp, const HelpRequest&, const HelpPanelView* panel) {
  // A panel the library lacks is reported to the application instead.
  if (panel == nullptr) return;
  help_.fOpen = true;
  help_.hwndHelp = hwndHelp;
  // The page keeps its own copies of the texts, because ComposeHelp wraps them again whenever the
  // width changes.
  help_.szWindowTitle = std::string(panel->szWindowTitle);
  help_.szTitle = std::string(panel->szTitle);
  help_.szBody = std::string(panel->szBody);
  // Marks the wrapped lines as stale, so that the next ComposeHelp renders the new body even at an
  // unchanged width.
  help_.linesWidth = -1;
  help_.top = 0;
  fDirty_ = true;
}

void TermBackend::ScrollHelp(int delta) {
  // Uses the line count and page height of the last ComposeHelp. Since the result is limited here,
  // callers may pass a delta that goes far beyond either end.
  help_.top = std::clamp(help_.top + delta, 0, std::max(0, help_.lineCount - help_.pageRows));
  fDirty_ = true;
}

void TermBackend::HelpEvent(const Event& event) {
  if (event.kind == Event::Mouse) {
    // The wheel moves three lines per step; the buttons answer to a left press only.
    if (IsWheelUp(event.mouse)) ScrollHelp(-3);
    if (IsWheelDown(event.mouse)) ScrollHelp(3);
    if (!IsLeftPress(event.mouse)) return;
    if (help_.keys.Contains(event.mouse.x, event.mouse.y)) WinInputKeysHelp(help_.hwndHelp);
    if (help_.contents.Contains(event.mouse.x, event.mouse.y)) WinInputContents(help_.hwndHelp);
    if (help_.close.Contains(event.mouse.x, event.mouse.y)) {
      help_.fOpen = false;
      fDirty_ = true;
    }
    return;
  }
  if (event.kind == Event::Paste) Alarm();
  if (event.kind != Event::Key) return;
  switch (event.key.key) {
    case TermKey::Up:
      ScrollHelp(-1);
      return;
    case TermKey::Down:
      ScrollHelp(1);
      return;
    case TermKey::PageUp:
      ScrollHelp(-help_.pageRows);
      return;
    case TermKey::PageDown:
      ScrollHelp(help_.pageRows);
      return;
    case TermKey::Home:
      // Moving by the whole line count reaches the end from anywhere, as ScrollHelp stops at the
      // limits.
      ScrollHelp(-help_.lineCount);
      return;
    case TermKey::End:
      ScrollHelp(help_.lineCount);
      return;
    case TermKey::Escape:
      help_.fOpen = false;
      fDirty_ = true;
      return;
    case TermKey::Char:
      break;
    default:
      return;
  }
  // Letters with Alt or Ctrl do nothing here, so kCtrlQ below is matched only when it arrives as a
  // plain character without these modifiers.
  if ((event.key.mods & (kModAlt | kModCtrl)) != 0) return;
  switch (event.key.ch) {
    case ' ':
      ScrollHelp(help_.pageRows);
      break;
    case 'k':
    case 'K':
      WinInputKeysHelp(help_.hwndHelp);
      break;
    case 'o':
    case 'O':
      WinInputContents(help_.hwndHelp);
      break;
    case 'c':
    case 'C':
    case 'q':
      help_.fOpen = false;
      fDirty_ = true;
      break;
    case kCtrlQ:
      // The page is closed first, then the close request goes to the main frame.
      help_.fOpen = false;
      WinInputClose(MainFrame());
      break;
    default:
      break;
  }
}

}  // namespace term
