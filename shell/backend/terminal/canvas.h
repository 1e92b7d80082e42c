// A grid of character cells that the terminal backend paints into before
// it goes to the screen; each cell remembers the window that drew it last,
// which is what a mouse click there hits.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cell_map.h"
#include "winlayer/code_page.h"
#include "winlayer/pm_types.h"

namespace term {

// 0xRRGGBB, or the terminal's own colour.
inline constexpr std::uint32_t kTermColour = 0xFF000000;

enum CellAttr : std::uint8_t {
  kAttrUnderline = 1,
  kAttrBold = 2,
  kAttrDim = 4,          // disabled: muted text (terminal_colours.h)
  kAttrReverseMono = 8,  // reverse video where there are no colours
  kAttrKey = 16,         // a coloured key's face: never shown in the window's colour
  kAttrPicture = 32,     // an icon's pixels: colours as they are, never for contrast
};

struct CellStyle {
  std::uint32_t fg = kTermColour;
  std::uint32_t bg = kTermColour;
  std::uint8_t attrs = 0;
  bool operator==(const CellStyle&) const = default;
};

struct Cell {
  char32_t ch = U' ';
  CellStyle style;
  HWND hwnd = NULLHANDLE;
};

class Canvas {
 public:
  void Resize(int cols, int rows);
  int cols() const { return cols_; }
  int rows() const { return rows_; }
  const Cell& At(int col, int row) const;
  // The window whose drawing covers the cell, or null.
  HWND HwndAt(int col, int row) const;

  void Put(int col, int row, char32_t ch, const CellStyle& style, HWND hwnd = NULLHANDLE);
  void Fill(const CellRect& rect, const CellStyle& style, HWND hwnd = NULLHANDLE);
  // UTF-8 text, cut at maxCols cells; returns the cells written.
  int Text(int col, int row, std::string_view szUtf8, const CellStyle& style, int maxCols,
           HWND hwnd = NULLHANDLE);
  // A single-line frame on the rectangle's outer cells, with a title in
  // its top line.
  void Frame(const CellRect& rect, const CellStyle& style, std::string_view szTitle = {});
  // A line saying what the row holds, for tests and the state report.
  std::u32string Row(int row) const;

 private:
  int cols_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
  Cell outside_;
};

}  // namespace term
