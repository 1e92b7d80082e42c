// How the canvas's colours go to a terminal: the nearest of its 256, 16 or
// 8 colours, judged by the colours the terminal really shows, with labels
// kept readable against their key and disabled text muted in a way the
// terminal can show. Pure: no terminal needed.
#pragma once

#include <cstdint>

#include "canvas.h"

namespace term {

// The first 16 colours differ between xterm and the linux console; 16 to
// 255 are xterm's cube and grey ramp everywhere.
enum class PaletteFamily { Xterm, Linux };

struct TermPalette {
  int colours = 0;  // 256, 16 or 8; 0 without colours
  PaletteFamily family = PaletteFamily::Xterm;
  bool fDim = false;            // the terminal has faint text
  bool fDimWithColour = false;  // and shows it together with colours
  bool fUnderlineWithColour = true;
};

// A cell as it goes to the terminal: colour indexes (-1 is the terminal's
// own colour) and the attributes to set.
struct TermCell {
  int fg = -1;
  int bg = -1;
  bool fBold = false;
  bool fDim = false;
  bool fUnderline = false;
  bool fReverse = false;
  bool operator==(const TermCell&) const = default;
};

// Every label reads at this contrast against what is behind it (WCAG AA).
inline constexpr double kLabelContrast = 4.5;

// WCAG contrast ratio of two 0xRRGGBB colours, 1 to 21.
double Contrast(std::uint32_t rgbA, std::uint32_t rgbB);
// The colour the terminal shows for an index.
std::uint32_t RgbOfTermColour(const TermPalette& palette, int index);
// The index an 0xRRGGBB is shown as; -1 for kTermColour.
int TermColourOf(const TermPalette& palette, std::uint32_t rgb);

// fText: the cell shows a character or an underline, not just its
// background.
TermCell TermCellOf(const CellStyle& style, bool fText, const TermPalette& palette);

}  // namespace term
