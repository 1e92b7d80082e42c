// The canvas on the real terminal: colours matched to what the terminal
// has (256, 16 or 8, or none), characters it cannot show replaced.
#pragma once

#include "canvas.h"

namespace term {

class TerminalScreen {
 public:
  // After the screen library has started.
  void Start();
  void Show(const Canvas& canvas);
  int colours() const { return colours_; }

 private:
  int Colour(std::uint32_t rgb) const;
  int Pair(int fg, int bg);

  int colours_ = 0;  // 0 for monochrome
  bool fUtf8_ = false;
};

}  // namespace term
