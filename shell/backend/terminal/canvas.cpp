#include "canvas.h"

#include <algorithm>

namespace term {

std::u32string DecodeUtf8(std::string_view sz) {
  std::u32string out;
  for (std::size_t i = 0; i < sz.size();) {
    const auto b0 = static_cast<unsigned char>(sz[i]);
    int cont = 0;
    char32_t ch = b0;
    if (b0 >= 0xF0 && b0 < 0xF8) {
      cont = 3;
      ch = b0 & 0x07;
    } else if (b0 >= 0xE0) {
      cont = 2;
      ch = b0 & 0x0F;
    } else if (b0 >= 0xC0) {
      cont = 1;
      ch = b0 & 0x1F;
    } else if (b0 >= 0x80) {
      cont = -1;
    }
    if (cont < 0 || i + static_cast<std::size_t>(cont) >= sz.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    bool fOk = true;
    for (int k = 1; k <= cont; ++k) {
      const auto b = static_cast<unsigned char>(sz[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) fOk = false;
      ch = (ch << 6) | (b & 0x3F);
    }
    out += fOk ? ch : U'\uFFFD';
    i += fOk ? static_cast<std::size_t>(cont) + 1 : 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view sz) {
  std::string out;
  for (const char32_t ch : sz) {
    if (ch < 0x80) {
      out += static_cast<char>(ch);
    } else if (ch < 0x800) {
      out += static_cast<char>(0xC0 | (ch >> 6));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
      out += static_cast<char>(0xE0 | (ch >> 12));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (ch >> 18));
      out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return out;
}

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
  int n = 0;
  for (const char32_t ch : DecodeUtf8(szUtf8)) {
    if (n >= maxCols) break;
    Put(col + n, row, ch, style, hwnd);
    ++n;
  }
  return n;
}

void Canvas::Frame(const CellRect& rect, const CellStyle& style, std::string_view szTitle) {
  if (rect.cols < 2 || rect.rows < 2) return;
  const int c1 = rect.col + rect.cols - 1;
  const int r1 = rect.row + rect.rows - 1;
  for (int c = rect.col + 1; c < c1; ++c) {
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
  const std::u32string title = U" " + DecodeUtf8(szTitle) + U" ";
  const int room = rect.cols - 2;
  const int n = std::min(room, static_cast<int>(title.size()));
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
