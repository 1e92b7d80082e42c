/*
 * Converts rectangles in dialog units, with y up, to character cells, with rows down, and decides
 * which scale a window can use. ScaleAtLevel gives the scale and ColumnOf and RowOf round single
 * edges with it. CellsOfRect builds on these, and the label checks work on its cells.
 * SmallestLevel finds the lowest level at which the labels fit, and LevelThatFits searches down to
 * that level for the largest one the terminal has room for.
 */
#include "cell_map.h"

#include <algorithm>

namespace term {

namespace {

// Rounds a / b to the nearest integer, halves up, for b > 0.
LONG RoundDiv(LONG a, LONG b) {
  // Computes the floor of (2a + b) / 2b. C++ division cuts toward zero, so negative values need
  // their own form: for -5 / 2, n is -8 and d is 4, which gives -2.
  const LONG n = 2 * a + b;
  const LONG d = 2 * b;
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

}  // namespace

CellScale ScaleAtLevel(int level) {
  const LONG k = std::clamp(level, 1, kMaxCellLevel);
  // At level 2 a cell is 5/4 units wide and 7/2 high, so 20 x 14 units take 16 x 4 cells.
  return {5, 2 * k, 7, k};
}

int ColumnOf(LONG x, const CellScale& scale) {
  return static_cast<int>(RoundDiv(x * scale.denX, scale.numX));
}

int RowOf(LONG y, const CellScale& scale) {
  return static_cast<int>(RoundDiv(y * scale.denY, scale.numY));
}

CellRect CellsOfRect(const RECTL& rcl, LONG cyParent, const CellScale& scale) {
  CellRect cells;
  cells.col = ColumnOf(rcl.xLeft, scale);
  cells.row = RowOf(cyParent - rcl.yTop, scale);
  // The size is the difference of two rounded edges, not a rounded width, so rectangles that meet
  // in units also meet in cells.
  cells.cols = std::max(1, ColumnOf(rcl.xRight, scale) - cells.col);
  cells.rows = std::max(1, RowOf(cyParent - rcl.yBottom, scale) - cells.row);
  return cells;
}

int MiddleRowOf(const RECTL& rcl, LONG cyParent, const CellScale& scale) {
  // Twice the distance from the top to the middle, which avoids halves. The division below rounds
  // down, since the row that contains the point is wanted and not the nearest edge.
  const LONG twice = 2 * cyParent - rcl.yBottom - rcl.yTop;
  const LONG num = twice * scale.denY;
  const LONG den = 2 * scale.numY;
  return static_cast<int>(num >= 0 ? num / den : -((-num + den - 1) / den));
}

RECTL FirstLineOf(const RECTL& rcl) {
  return {rcl.xLeft, std::max(rcl.yBottom, rcl.yTop - kLineUnits), rcl.xRight, rcl.yTop};
}

CellRect FaceOf(ControlKind kind, const CellRect& cells) {
  CellRect face = cells;
  if (kind == ControlKind::PushButton) {
    // A face never shrinks below two columns or one row here, so a tiny button stays visible.
    if (face.cols > 2) --face.cols;
    if (face.rows > 1) --face.rows;
  }
  return face;
}

int LabelCells(std::string_view szText) {
  return static_cast<int>(SplitMnemonic(szText).szText.size());
}

bool LabelFits(ControlKind kind, std::string_view szText, const CellRect& cells) {
  const CellRect face = FaceOf(kind, cells);
  switch (kind) {
    case ControlKind::Selector:
      return kSelectorMarkCells + LabelCells(szText) <= face.cols;
    case ControlKind::GroupBox:
      // The label sits in the top line between the corners.
      return LabelCells(szText) + 2 <= face.cols;
    case ControlKind::Icon:
      return true;
    default:
      return LabelCells(szText) <= face.cols;
  }
}

bool WrappedLabelFits(std::string_view szText, const CellRect& cells) {
  const std::string_view szFirst = FirstTextLine(szText, cells.cols);
  const std::string_view szRest = szText.substr(szFirst.size());
  // When only blanks remain, find_last_not_of returns npos and adding 1 wraps to 0, which leaves
  // an empty text that takes no cells.
  return LabelFits(ControlKind::Text, szRest.substr(0, szRest.find_last_not_of(' ') + 1), cells);
}

std::vector<CellRect> KeyFaces(std::span<const KeyPlace> keys) {
  std::vector<CellRect> faces;
  faces.reserve(keys.size());
  for (const KeyPlace& key : keys) faces.push_back(FaceOf(ControlKind::PushButton, key.cells));
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const RECTL& a = keys[i].rcl;
    CellRect& face = faces[i];
    for (std::size_t j = 0; j < keys.size(); ++j) {
      const RECTL& b = keys[j].rcl;
      // Beside each other: sharing more than the unit of an edge.
      const bool fSameRows = std::min(a.yTop, b.yTop) - std::max(a.yBottom, b.yBottom) > 1;
      const bool fSameCols = std::min(a.xRight, b.xRight) - std::max(a.xLeft, b.xLeft) > 1;
      if (fSameRows && b.xLeft > a.xLeft) {
        // With this face at column 0 and the next key at column 8, cols is 7 and column 7 stays
        // empty. A result below 1 is ignored so that overlapping keys keep a face.
        const int cols = keys[j].cells.col - 1 - face.col;
        if (cols >= 1) face.cols = std::min(face.cols, cols);
      }
      if (fSameCols && b.yTop < a.yTop) {
        const int rows = keys[j].cells.row - 1 - face.row;
        if (rows >= 1) face.rows = std::min(face.rows, rows);
      }
    }
  }
  const std::vector<CellRect> apart = faces;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const RECTL& a = keys[i].rcl;
    for (std::size_t j = 0; j < keys.size(); ++j) {
      const RECTL& b = keys[j].rcl;
      // Equal widths in units can round differently: at level 1, 0 to 21 gives 8 columns and 1 to
      // 22 gives 9. The smallest face wins.
      if (b.xRight - b.xLeft == a.xRight - a.xLeft) {
        faces[i].cols = std::min(faces[i].cols, apart[j].cols);
      }
      if (b.yTop - b.yBottom == a.yTop - a.yBottom) {
        faces[i].rows = std::min(faces[i].rows, apart[j].rows);
      }
    }
  }
  return faces;
}

bool LabelsFit(std::span<const CellItem> items, LONG cyTop, const CellScale& scale) {
  return std::ranges::all_of(items, [&](const CellItem& item) {
    const CellRect cells = CellsOfRect(item.rcl, cyTop, scale);
    return item.fWrap ? WrappedLabelFits(item.szText, cells)
                      : LabelFits(item.kind, item.szText, cells);
  });
}

int SmallestLevel(std::span<const CellItem> items, LONG cyTop) {
  for (int level = 1; level <= kMaxCellLevel; ++level) {
    if (LabelsFit(items, cyTop, ScaleAtLevel(level))) return level;
  }
  return 0;
}

int LevelThatFits(LONG cx, LONG cy, int extraCols, int extraRows, int levelMin, int cols,
                  int rows) {
  // SmallestLevel reports 0 when no level shows all labels, and that result passes through here as
  // 0.
  if (levelMin < 1) return 0;
  for (int level = kMaxCellLevel; level >= levelMin; --level) {
    const CellScale scale = ScaleAtLevel(level);
    if (ColumnOf(cx, scale) + extraCols <= cols && RowOf(cy, scale) + extraRows <= rows) {
      return level;
    }
  }
  return 0;
}

}  // namespace term
