#include "terminal_screen.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

namespace term {

namespace {

// The usual values of the first 16 terminal colours.
constexpr std::array<std::uint32_t, 16> kAnsi = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

std::uint32_t Between(std::uint32_t a, std::uint32_t b) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const auto ca = (a >> shift) & 0xFF;
    const auto cb = (b >> shift) & 0xFF;
    out |= ((ca * 45 + cb * 55) / 100) << shift;
  }
  return out;
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int delta = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    d += delta * delta;
  }
  return d;
}

int NearestAnsi(std::uint32_t rgb, int count) {
  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (Distance(rgb, kAnsi[static_cast<std::size_t>(i)]) <
        Distance(rgb, kAnsi[static_cast<std::size_t>(best)])) {
      best = i;
    }
  }
  return best;
}

// The 6x6x6 cube and the grey ramp of 256-colour terminals.
int Nearest256(std::uint32_t rgb) {
  static constexpr std::array<int, 6> kLevels = {0, 95, 135, 175, 215, 255};
  const auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(v - kLevels[static_cast<std::size_t>(i)]) <
          std::abs(v - kLevels[static_cast<std::size_t>(best)]))
        best = i;
    }
    return best;
  };
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  const int ri = level(r), gi = level(g), bi = level(b);
  const int cube = 16 + 36 * ri + 6 * gi + bi;
  const std::uint32_t rgbCube =
      static_cast<std::uint32_t>(kLevels[static_cast<std::size_t>(ri)]) << 16 |
      static_cast<std::uint32_t>(kLevels[static_cast<std::size_t>(gi)]) << 8 |
      static_cast<std::uint32_t>(kLevels[static_cast<std::size_t>(bi)]);
  const int grey = std::clamp((r + g + b) / 3 - 8, 0, 230) / 10;
  const auto v = static_cast<std::uint32_t>(8 + 10 * grey);
  const std::uint32_t rgbGrey = v << 16 | v << 8 | v;
  return Distance(rgb, rgbGrey) < Distance(rgb, rgbCube) ? 232 + grey : cube;
}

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

// What a terminal without Unicode shows instead.
char32_t Plain(char32_t ch) {
  switch (ch) {
    case U'\u2022':
      return U'*';
    case U'\u2261':
      return U'=';
    case U'\u2190':
      return U'<';
    case U'\u2192':
      return U'>';
    case U'\u2580':
      return U' ';
    case U'\u221A':
      return U'*';
    default:
      return ch < 0x80 ? ch : U'?';
  }
}

}  // namespace

void TerminalScreen::Start() {
  fUtf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  colours_ = 0;
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    colours_ = COLORS >= 256 ? 256 : COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
  }
}

int TerminalScreen::Colour(std::uint32_t rgb) const {
  if (rgb == kTermColour) return -1;
  if (colours_ >= 256) return Nearest256(rgb);
  return NearestAnsi(rgb, colours_);
}

int TerminalScreen::Pair(int fg, int bg) {
  const int pair = alloc_pair(fg, bg);
  return pair < 0 ? 0 : pair;
}

void TerminalScreen::Show(const Canvas& canvas) {
  const int window = Colour(0xCCCCCC);
  for (int row = 0; row < canvas.rows() && row < LINES; ++row) {
    for (int col = 0; col < canvas.cols() && col < COLS; ++col) {
      const Cell& cell = canvas.At(col, row);
      attr_t attrs = A_NORMAL;
      if ((cell.style.attrs & kAttrUnderline) != 0) attrs |= A_UNDERLINE;
      if ((cell.style.attrs & kAttrBold) != 0) attrs |= A_BOLD;
      int pair = 0;
      if (colours_ == 0) {
        if ((cell.style.attrs & kAttrReverseMono) != 0) attrs |= A_REVERSE;
        if ((cell.style.attrs & kAttrDim) != 0) attrs |= A_DIM;
      } else {
        // Eight colours have no grey between text and key: dim instead.
        const bool fDim = (cell.style.attrs & kAttrDim) != 0;
        const bool fMix =
            fDim && colours_ >= 16 && cell.style.fg != kTermColour && cell.style.bg != kTermColour;
        const int fg = Colour(fMix ? Between(cell.style.fg, cell.style.bg) : cell.style.fg);
        int bg = Colour(cell.style.bg);
        // A key whose colour the terminal can only show as the window's
        // own stands out in black.
        if ((cell.style.attrs & kAttrReverseMono) != 0 && bg == window) bg = COLOR_BLACK;
        if (fDim && !fMix) attrs |= A_DIM;
        pair = Pair(fg, bg);
      }
      cchar_t cc{};
      wchar_t wsz[CCHARW_MAX] = {};
      if (const cchar_t* line = LineDrawing(cell.ch); line != nullptr) {
        attr_t attrsLine = 0;
        short pairLine = 0;
        getcchar(line, wsz, &attrsLine, &pairLine, nullptr);
        attrs |= attrsLine & A_ALTCHARSET;
      } else {
        wsz[0] = static_cast<wchar_t>(fUtf8_ ? cell.ch : Plain(cell.ch));
      }
      setcchar(&cc, wsz, attrs, 0, &pair);
      mvadd_wch(row, col, &cc);
    }
  }
  refresh();
}

}  // namespace term
