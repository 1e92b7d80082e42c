/*
 * Paints characters, filled rectangles, text and line frames into a grid of cells stored row by
 * row. Painting ends in Put, which drops what lies outside the grid, and reading goes through At,
 * which answers such positions with the blank outside_ cell, so callers may pass rectangles that
 * hang over an edge. The grid starts with no cells, so Resize has to come before any painting.
 */
#include "canvas.h"

#include <algorithm>

namespace term {

// Everything painted before is lost, even when the size stays the same. Negative sizes become 0.
void Canvas::Resize(int cols, int rows) {
  cols_ = std::max(0, cols);
  rows_ = std::max(0, rows);
  cells_.assign(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), Cell{});
}

const Cell& Canvas::At(int col, int row) const {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return outside_;
  return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
                static_cast<std::size_t>(col)];
}

HWND Canvas::HwndAt(int col, int row) const { return At(col, row).hwnd; }

void Canvas::Put(int col, int row, char32_t ch, const CellStyle& style, HWND hwnd) {
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
  cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(cols_) +
         static_cast<std::size_t>(col)] = {ch, style, hwnd};
}

void Canvas::Fill(const CellRect& rect, const CellStyle& style, HWND hwnd) {
  for (int r = rect.row; r < rect.row + rect.rows; ++r) {
    for (int c = rect.col; c < rect.col + rect.cols; ++c) Put(c, r, U' ', style, hwnd);
  }
}

int Canvas::Text(int col, int row, std::string_view szUtf8, const CellStyle& style, int maxCols,
                 HWND hwnd) {
  // Counts characters handed to Put, including those that fall outside the grid.
  int n = 0;
  for (const char32_t ch : DecodeUtf8(szUtf8)) {
    if (n >= maxCols) break;
    Put(col + n, row, ch, style, hwnd);
    ++n;
  }
  return n;
}

void Canvas::Frame(const CellRect& rect, const CellStyle& style, std::string_view szTitle) {
  // Two corners need two columns and two rows; anything smaller gets no frame.
  if (rect.cols < 2 || rect.rows < 2) return;
  const int c1 = rect.col + rect.cols - 1;
  const int r1 = rect.row + rect.rows - 1;
  for (int c = rect.col + 1; c < c1; ++c) {
    // Put would reset the cell's window to null by default, so each frame cell passes back the
    // window it already had.
    Put(c, rect.row, U'\u2500', style, At(c, rect.row).hwnd);
    Put(c, r1, U'\u2500', style, At(c, r1).hwnd);
  }
  for (int r = rect.row + 1; r < r1; ++r) {
    Put(rect.col, r, U'\u2502', style, At(rect.col, r).hwnd);
    Put(c1, r, U'\u2502', style, At(c1, r).hwnd);
  }
  Put(rect.col, rect.row, U'\u250C', style, At(rect.col, rect.row).hwnd);
  Put(c1, rect.row, U'\u2510', style, At(c1, rect.row).hwnd);
  Put(rect.col, r1, U'\u2514', style, At(rect.col, r1).hwnd);
  Put(c1, r1, U'\u2518', style, At(c1, r1).hwnd);
  if (szTitle.empty()) return;
  // Appended piece by piece: U" " + text + U" " trips g++ 12's -Wrestrict at -O3.
  std::u32string title = U" ";
  title += DecodeUtf8(szTitle);
  title += U' ';
  const int room = rect.cols - 2;
  const int n = std::min(room, static_cast<int>(title.size()));
  // With rect.cols 10 and the title "Help", room is 8 and n is 6, so the title starts at rect.col
  // + 2. An odd blank goes to the right.
  const int c0 = rect.col + 1 + (room - n) / 2;
  for (int i = 0; i < n; ++i) {
    Put(c0 + i, rect.row, title[static_cast<std::size_t>(i)], style, At(c0 + i, rect.row).hwnd);
  }
}

std::u32string Canvas::Row(int row) const {
  std::u32string out;
  for (int c = 0; c < cols_; ++c) out += At(c, row).ch;
  return out;
}

}  // namespace term
