/*
 * Paints a canvas onto the curses screen. Start reads what the terminal can do into palette_ and
 * empties the cell cache; Show then takes each cell's style through that cache to get colours and
 * attributes, picks a character the locale's encoding can show, and hands both to curses. Start
 * has to come first, since the encoding, the palette and the cache that Show uses are all set
 * there.
 */
#include "terminal_screen.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <cstring>

#include "narrow_glyphs.h"

namespace term {

namespace {

// Null means that the character has no curses line glyph here and is sent as itself.
const cchar_t* LineDrawing(char32_t ch) {
  switch (ch) {
    case U'\u2500':
      return WACS_HLINE;
    case U'\u2502':
      return WACS_VLINE;
    case U'\u250C':
      return WACS_ULCORNER;
    case U'\u2510':
      return WACS_URCORNER;
    case U'\u2514':
      return WACS_LLCORNER;
    case U'\u2518':
      return WACS_LRCORNER;
    default:
      return nullptr;
  }
}

}  // namespace

void TerminalScreen::Start() {
  fUtf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  palette_ = {};
  // Cached cells were worked out for the earlier palette, so they cannot outlive it.
  cells_.clear();
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    // Rounded down to a count the palette knows: 88 colours become 16, and fewer than 8 become
    // none.
    palette_.colours = COLORS >= 256 ? 256 : COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
  }
  const char* szTerm = termname();
  if (szTerm != nullptr && std::strncmp(szTerm, "linux", 5) == 0) {
    palette_.family = PaletteFamily::Linux;
  }
  palette_.fDim = (term_attrs() & WA_DIM) != 0;
  // The attributes a terminal cannot show with colours (bit 1 underline,
  // bit 4 dim): curses leaves them out, as the linux console needs.
  const int ncv = tigetnum(const_cast<char*>("ncv"));
  // A negative ncv means the terminal states no limit; 18, which is 2 + 16, would rule out both
  // underline and dim.
  palette_.fDimWithColour = palette_.fDim && (ncv < 0 || (ncv & 16) == 0);
  palette_.fUnderlineWithColour = ncv < 0 || (ncv & 2) == 0;
}

int TerminalScreen::Pair(int fg, int bg) {
  const int pair = alloc_pair(fg, bg);
  // When no pair can be allocated, pair 0 still draws the cell in the default colours.
  return pair < 0 ? 0 : pair;
}

const TermCell& TerminalScreen::CellOf(const CellStyle& style, bool fText) {
  const auto key = std::make_tuple(style.fg, style.bg, style.attrs, fText);
  auto it = cells_.find(key);
  if (it == cells_.end()) it = cells_.emplace(key, TermCellOf(style, fText, palette_)).first;
  // Map entries stay put as others are added, so the reference holds until Start clears the cache.
  return it->second;
}

void TerminalScreen::Show(const Canvas& canvas, int colCursor, int rowCursor) {
  for (int row = 0; row < canvas.rows() && row < LINES; ++row) {
    for (int col = 0; col < canvas.cols() && col < COLS; ++col) {
      const Cell& cell = canvas.At(col, row);
      const bool fText = cell.ch != U' ' || (cell.style.attrs & kAttrUnderline) != 0;
      const TermCell& shown = CellOf(cell.style, fText);
      attr_t attrs = A_NORMAL;
      if (shown.fUnderline) attrs |= A_UNDERLINE;
      if (shown.fBold) attrs |= A_BOLD;
      if (shown.fDim) attrs |= A_DIM;
      if (shown.fReverse) attrs |= A_REVERSE;
      int pair = palette_.colours > 0 ? Pair(shown.fg, shown.bg) : 0;
      cchar_t cc{};
      wchar_t wsz[CCHARW_MAX] = {};
      const NarrowGlyph narrow = fUtf8_ ? NarrowGlyph{} : NarrowGlyphOf(cell.ch);
      const cchar_t* line = fUtf8_                ? LineDrawing(cell.ch)
                            : narrow.fLineDrawing ? NCURSES_WACS(narrow.ch)
                                                  : nullptr;
      if (line != nullptr) {
        attr_t attrsLine = 0;
        short pairLine = 0;
        getcchar(line, wsz, &attrsLine, &pairLine, nullptr);
        // Only the alternate character set bit is taken from the glyph; colours and other
        // attributes stay those of the cell.
        attrs |= attrsLine & A_ALTCHARSET;
      } else {
        wsz[0] = static_cast<wchar_t>(fUtf8_ ? cell.ch : narrow.ch);
      }
      // The pair goes in through the last argument as an int, because the short parameter could
      // not hold large pair numbers.
      setcchar(&cc, wsz, attrs, 0, &pair);
      mvadd_wch(row, col, &cc);
    }
  }
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  move(std::clamp(rowCursor, 0, std::max(0, LINES - 1)),
       std::clamp(colCursor, 0, std::max(0, COLS - 1)));
  refresh();
}

}  // namespace term
