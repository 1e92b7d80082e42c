// What a terminal that is not in a UTF-8 locale shows for the characters
// the windows draw beyond ASCII: the terminal's line-drawing set (its
// "acs", which ncurses replaces with ASCII where the terminal has none) or
// a plain ASCII character, never a question mark.
#pragma once

namespace term {

struct NarrowGlyph {
  char ch = ' ';
  bool fLineDrawing = false;  // ch is a VT100 line-drawing code ('q' a line)
};

NarrowGlyph NarrowGlyphOf(char32_t ch);

}  // namespace term
