#include "cell_map.h"

#include <algorithm>

namespace term {

namespace {

// Rounds a / b to the nearest integer, halves up, for b > 0.
LONG RoundDiv(LONG a, LONG b) {
  const LONG n = 2 * a + b;
  const LONG d = 2 * b;
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}

}  // namespace

CellScale ScaleAtLevel(int level) {
  const LONG k = std::clamp(level, 1, kMaxCellLevel);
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
  cells.cols = std::max(1, ColumnOf(rcl.xRight, scale) - cells.col);
  cells.rows = std::max(1, RowOf(cyParent - rcl.yBottom, scale) - cells.row);
  return cells;
}

int MiddleRowOf(const RECTL& rcl, LONG cyParent, const CellScale& scale) {
  const LONG twice = 2 * cyParent - rcl.yBottom - rcl.yTop;
  const LONG num = twice * scale.denY;
  const LONG den = 2 * scale.numY;
  return static_cast<int>(num >= 0 ? num / den : -((-num + den - 1) / den));
}

CellRect FaceOf(ControlKind kind, const CellRect& cells) {
  CellRect face = cells;
  if (kind == ControlKind::PushButton) {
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

int SmallestLevel(std::span<const CellItem> items, LONG cyTop) {
  for (int level = 1; level <= kMaxCellLevel; ++level) {
    const CellScale scale = ScaleAtLevel(level);
    const bool fAll = std::ranges::all_of(items, [&](const CellItem& item) {
      return LabelFits(item.kind, item.szText, CellsOfRect(item.rcl, cyTop, scale));
    });
    if (fAll) return level;
  }
  return 0;
}

int LevelThatFits(LONG cx, LONG cy, int extraCols, int extraRows, int levelMin, int cols,
                  int rows) {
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
