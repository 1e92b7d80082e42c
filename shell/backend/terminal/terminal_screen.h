// The canvas on the real terminal: colours matched to what the terminal
// has (256, 16 or 8, or none; terminal_colours.h), characters it cannot show
// replaced.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "canvas.h"
#include "terminal_colours.h"

namespace term {

class TerminalScreen {
 public:
  // After the screen library has started.
  void Start();
  // The canvas, with the terminal's cursor left on a cell.
  void Show(const Canvas& canvas, int colCursor, int rowCursor);
  int colours() const { return palette_.colours; }

 private:
  int Pair(int fg, int bg);
  // A window draws with a handful of styles: each is worked out once.
  const TermCell& CellOf(const CellStyle& style, bool fText);

  TermPalette palette_;
  std::map<std::tuple<std::uint32_t, std::uint32_t, std::uint8_t, bool>, TermCell> cells_;
  bool fUtf8_ = false;
};

}  // namespace term
