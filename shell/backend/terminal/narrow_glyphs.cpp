#include "narrow_glyphs.h"

#include <array>
#include <utility>

namespace term {

namespace {

// Box drawing, single and double lines alike, as the line-drawing codes
// of their shape: a line, a corner, a tee or a cross.
char LineCode(char32_t ch) {
  switch (ch) {
    case U'\u2500':
    case U'\u2550':
      return 'q';
    case U'\u2502':
    case U'\u2551':
      return 'x';
    case U'\u250C':
    case U'\u2552':
    case U'\u2553':
    case U'\u2554':
      return 'l';
    case U'\u2510':
    case U'\u2555':
    case U'\u2556':
    case U'\u2557':
      return 'k';
    case U'\u2514':
    case U'\u2558':
    case U'\u2559':
    case U'\u255A':
      return 'm';
    case U'\u2518':
    case U'\u255B':
    case U'\u255C':
    case U'\u255D':
      return 'j';
    case U'\u251C':
    case U'\u255E':
    case U'\u255F':
    case U'\u2560':
      return 't';
    case U'\u2524':
    case U'\u2561':
    case U'\u2562':
    case U'\u2563':
      return 'u';
    case U'\u252C':
    case U'\u2564':
    case U'\u2565':
    case U'\u2566':
      return 'w';
    case U'\u2534':
    case U'\u2567':
    case U'\u2568':
    case U'\u2569':
      return 'v';
    case U'\u253C':
    case U'\u256A':
    case U'\u256B':
    case U'\u256C':
      return 'n';
    case U'\u2591':
    case U'\u2592':
    case U'\u2593':
      return 'a';  // a shade: the checker board
    case U'\u2588':
    case U'\u2584':
    case U'\u258C':
    case U'\u2590':
      return '0';  // a block
    default:
      return 0;
  }
}

constexpr std::array<std::pair<char32_t, char>, 12> kPlain = {{
    {U'\u2190', '<'},  // the shift keys' arrows
    {U'\u2192', '>'},
    {U'\u2191', '^'},
    {U'\u2193', 'v'},
    {U'\u25B2', '^'},  // the tape's scroll keys
    {U'\u25BC', 'v'},
    {U'\u00B7', '.'},  // a byte the Chars line cannot show
    {U'\u2022', '*'},  // the chosen base
    {U'\u221A', '*'},  // a checked menu item
    {U'\u2261', '='},  // the system menu's mark
    {U'\u00B1', '+'},
    {U'\u2580', ' '},  // an icon's pixels, shown by their colours
}};

}  // namespace

NarrowGlyph NarrowGlyphOf(char32_t ch) {
  if (ch < 0x80) return {static_cast<char>(ch), false};
  if (const char code = LineCode(ch); code != 0) return {code, true};
  for (const auto& [wide, narrow] : kPlain) {
    if (wide == ch) return {narrow, false};
  }
  // Any other character: a mark that cannot be taken for a key's label.
  return {'.', false};
}

}  // namespace term
