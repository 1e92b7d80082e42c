// Dialog units as character cells. A level of the layout says how many
// dialog units one cell stands for; the window is drawn at the largest
// level that fits the terminal, never below the first level at which every
// label fits.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "winlayer/backend_kit.h"

namespace term {

struct CellScale {
  // One cell is numX / denX units across and numY / denY units down.
  LONG numX = 5;
  LONG denX = 2;
  LONG numY = 7;
  LONG denY = 1;
};

struct CellRect {
  int col = 0;
  int row = 0;
  int cols = 0;
  int rows = 0;
  bool Contains(int c, int r) const {
    return c >= col && c < col + cols && r >= row && r < row + rows;
  }
};

// Level 1 makes the key grid's pitch of 20 x 14 units 8 x 2 cells; level k
// is k times as large.
inline constexpr int kMaxCellLevel = 3;
CellScale ScaleAtLevel(int level);

int ColumnOf(LONG x, const CellScale& scale);
int RowOf(LONG y, const CellScale& scale);
// A rectangle in units (y up) inside a window cyParent units high, as
// cells counted from that window's top-left corner; never empty.
CellRect CellsOfRect(const RECTL& rcl, LONG cyParent, const CellScale& scale);

// The row that holds the rectangle's vertical middle, so that texts centred
// on the same line in units share a row.
int MiddleRowOf(const RECTL& rcl, LONG cyParent, const CellScale& scale);
// A text's first line: as high as a character (8 units) from its top. A
// text written from its top takes the row of that line's middle, so that it
// shares a row with a control centred on the same line.
inline constexpr LONG kLineUnits = 8;
RECTL FirstLineOf(const RECTL& rcl);

// What a control shows on its cells: a push button leaves its last column
// and row empty so that neighbours stay apart; a selector puts its mark
// before the label.
inline constexpr std::string_view kSelectorOn = "(\xE2\x80\xA2) ";
inline constexpr int kSelectorMarkCells = 4;
CellRect FaceOf(ControlKind kind, const CellRect& cells);
// Cells of a label in code page 866, without its "~" mnemonic marker.
int LabelCells(std::string_view szText);
bool LabelFits(ControlKind kind, std::string_view szText, const CellRect& cells);
// A text that may break (the display) takes a second line when it is wider
// than its cells (FirstTextLine).
bool WrappedLabelFits(std::string_view szText, const CellRect& cells);

// Push buttons among their siblings. Keys in the template share a unit of
// their edges with the next (or overlap it), which rounds to no gap at all at
// the larger levels: each face (FaceOf) also ends a column before the next key
// on its rows and a row before the next key below (where that leaves it a
// row). Keys of one width in units then take one width in cells, the
// narrowest of them, and keys of one height one height.
struct KeyPlace {
  RECTL rcl{};     // in units, y up
  CellRect cells;  // as CellsOfRect maps it
};
std::vector<CellRect> KeyFaces(std::span<const KeyPlace> keys);

struct CellItem {
  ControlKind kind = ControlKind::Text;
  RECTL rcl{};  // in the top window's units
  std::string_view szText;
  bool fWrap = false;  // may take two lines
};

// Whether every item's label fits at a scale.
bool LabelsFit(std::span<const CellItem> items, LONG cyTop, const CellScale& scale);
// The first level at which every item's label fits, or 0 when none.
int SmallestLevel(std::span<const CellItem> items, LONG cyTop);
// The largest level at least levelMin whose cx x cy units (plus the extra
// cells of a border) fit the terminal, or 0 when even levelMin does not.
int LevelThatFits(LONG cx, LONG cy, int extraCols, int extraRows, int levelMin, int cols, int rows);

}  // namespace term
