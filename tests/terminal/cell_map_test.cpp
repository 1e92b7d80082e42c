// Dialog units as cells: the level the calculator is drawn at, and that
// every label and the longest display line fit there.
#include "backend/terminal/cell_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "resources/ids.h"
#include "resources/resources.h"
#include "shell/calc/update_display.h"
#include "shell/panels/all_bases_panel.h"
#include "shell/panels/panel_stack.h"
#include "shell/panels/tape_panel.h"
#include "shell/state/shell_state.h"
#include "terminal_fixture.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

namespace {

using term::CellRect;
using term::CellsOfRect;
using term::ScaleAtLevel;

constexpr LONG kClientHeight = 125;

CellRect KeyCells(LONG x, LONG y, LONG cx, LONG cy, int level) {
  return CellsOfRect({x, y, x + cx, y + cy}, kClientHeight, ScaleAtLevel(level));
}

TEST(CellMap, KeyGridKeepsAnEvenPitchAtEveryLevel) {
  // The digit keys: x 69, 89, 109 and y 5 to 75 in steps of 14, 21 x 15.
  for (int level = 1; level <= term::kMaxCellLevel; ++level) {
    SCOPED_TRACE(level);
    const CellRect first = KeyCells(69, 75, 21, 15, level);
    for (int column = 0; column < 3; ++column) {
      for (int row = 0; row < 6; ++row) {
        const CellRect key = KeyCells(69 + 20 * column, 75 - 14 * row, 21, 15, level);
        EXPECT_EQ(key.cols, first.cols);
        EXPECT_EQ(key.rows, first.rows);
        EXPECT_EQ(key.col - first.col, column * 8 * level);
        EXPECT_EQ(key.row - first.row, row * 2 * level);
      }
    }
  }
}

TEST(CellMap, RectanglesMapToTheCellsTheyCover) {
  struct Case {
    const char* name;
    RECTL rcl;
    int level;
    CellRect cells;
  };
  const Case cases[] = {
      {"key 7", {69, 47, 90, 62}, 1, {28, 9, 8, 2}},
      {"the tall = key", {150, 5, 171, 48}, 1, {60, 11, 8, 6}},
      {"the display frame", {8, 105, 172, 123}, 1, {3, 0, 66, 3}},
      {"the indicator, narrower than a cell pair", {163, 108, 168, 116}, 1, {65, 1, 2, 1}},
      {"key 7 at level 2", {69, 47, 90, 62}, 2, {55, 18, 17, 4}},
      {"a zero-size rectangle still has a cell", {40, 40, 40, 40}, 1, {16, 12, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CellRect cells = CellsOfRect(c.rcl, kClientHeight, ScaleAtLevel(c.level));
    EXPECT_EQ(cells.col, c.cells.col);
    EXPECT_EQ(cells.row, c.cells.row);
    EXPECT_EQ(cells.cols, c.cells.cols);
    EXPECT_EQ(cells.rows, c.cells.rows);
  }
}

// Keys that share the unit of an edge with the next, or overlap it (C/E
// over 0 by two units), keep a column between them at every level, and keys
// of one width keep one width.
TEST(CellMap, KeyFacesKeepAGapAtEveryLevel) {
  const RECTL rclKeys[] = {
      {37, 5, 71, 20},                                        // C/E
      {69, 5, 90, 20},                                        // 0
      {89, 5, 110, 20}, {109, 5, 130, 20}, {69, 19, 90, 34},  // the key above 0
  };
  for (int level = 1; level <= term::kMaxCellLevel; ++level) {
    SCOPED_TRACE(level);
    std::vector<term::KeyPlace> keys;
    for (const RECTL& rcl : rclKeys) {
      keys.push_back({rcl, CellsOfRect(rcl, kClientHeight, ScaleAtLevel(level))});
    }
    const std::vector<CellRect> faces = term::KeyFaces(keys);
    for (std::size_t i = 0; i + 1 < 4; ++i) {
      EXPECT_LT(faces[i].col + faces[i].cols, faces[i + 1].col) << i;
    }
    EXPECT_LT(faces[4].row + faces[4].rows, faces[1].row);
    EXPECT_EQ(faces[1].cols, faces[2].cols);
    EXPECT_EQ(faces[2].cols, faces[3].cols);
    EXPECT_EQ(faces[4].cols, faces[1].cols);
    EXPECT_EQ(faces[1].cols, 8 * level - 1);
    EXPECT_EQ(faces[1].rows, 2 * level - 1);
  }
}

TEST(CellMap, EveryLabelAndTheLongestDisplayLineFitAtTheFirstLevel) {
  CalculatorWindow window;
  // The widest line: 32 binary digits with their separators.
  window.Click(IDR_BIN);
  window.Type(std::string(32, '1'));
  EXPECT_EQ(WinQueryDlgItemText(window.client(), IDT_DISPLAY).find_last_not_of(' ') + 1, 40u);

  const std::vector<term::CellItem> items = term::ItemsOfRoot(window.client());
  ASSERT_GE(items.size(), 46u);
  for (const term::CellItem& item : items) {
    SCOPED_TRACE(std::string(item.szText));
    EXPECT_TRUE(term::LabelFits(item.kind, item.szText,
                                CellsOfRect(item.rcl, kClientHeight, ScaleAtLevel(1))));
  }
  EXPECT_EQ(term::SmallestLevel(items, kClientHeight), 1);
}

TEST(CellMap, AWideTextBreaksAfterTheWidestSeparatorThatFits) {
  const struct {
    std::string_view szText;
    int cols;
    std::string_view szFirst;
  } cases[] = {
      {"12,345.   ", 7, "12,345."},  // trailing blanks take no cell
      {"1111'1111''1111'1111", 16, "1111'1111''"},
      {"1111'1111''1111'1111", 8, "1111'"},
      {"1111'1111''1111'1111", 9, "1111'1111''"},  // the separator hangs past the edge
      {"11111111", 5, "11111"},                    // no separator: cut at the width
      {"'1111", 3, "'11"},                         // a separator first breaks nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.szText));
    EXPECT_EQ(FirstTextLine(c.szText, c.cols), c.szFirst);
  }
  const CellRect cells{0, 0, 10, 1};
  EXPECT_TRUE(term::WrappedLabelFits("1111'1111''1111'1111   ", cells));
  EXPECT_FALSE(term::WrappedLabelFits("1111'1111''1111'1111''1111", cells));
}

TEST(CellMap, LabelsThatDoNotFitMoveToALargerLevel) {
  const term::CellItem items[] = {
      {ControlKind::PushButton, {0, 0, 21, 15}, "ABCDEFGHIJ"},
  };
  // 21 units are 8 cells at level 1 (7 without the gap), 17 at level 2.
  EXPECT_EQ(term::SmallestLevel(items, 15), 2);
  const term::CellItem tooLong[] = {
      {ControlKind::PushButton, {0, 0, 21, 15}, "x"},
      {ControlKind::Text, {0, 0, 4, 8}, "far too long for any level"},
  };
  EXPECT_EQ(term::SmallestLevel(tooLong, 15), 0);
}

TEST(CellMap, CalculatorTakesTheLargestLevelTheTerminalHolds) {
  CalculatorWindow window;
  struct Case {
    int cols, rows, level;
  };
  const Case cases[] = {{80, 24, 1},  {73, 20, 1},  {72, 24, 0}, {80, 19, 0},
                        {160, 50, 2}, {145, 38, 2}, {250, 70, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    term::TopPlacement place;
    ASSERT_TRUE(term::PlaceTop(window.frame(), c.cols, c.rows, &place));
    EXPECT_EQ(place.level, c.level);
    if (c.level != 0) {
      EXPECT_GE(place.outer.col, 0);
      EXPECT_LE(place.outer.col + place.outer.cols, c.cols);
      EXPECT_LE(place.outer.row + place.outer.rows, c.rows);
    }
  }
  term::TopPlacement place;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 40, 10, &place));
  int cols = 0;
  int rows = 0;
  term::NeededSize(place, &cols, &rows);
  EXPECT_EQ(cols, 73);
  EXPECT_EQ(rows, 20);
}

// The text of cells of a canvas row.
std::string CellText(const term::Canvas& canvas, int col, int row, int cols) {
  return EncodeUtf8(
      canvas.Row(row).substr(static_cast<std::size_t>(col), static_cast<std::size_t>(cols)));
}

int RowOfText(const CalculatorWindow& window, const term::Canvas& canvas, std::string_view sz) {
  for (int row = 0; row < canvas.rows(); ++row) {
    if (window.Row(canvas, row).find(sz) != std::string::npos) return row;
  }
  return -1;
}

// 64-bit words while it lives.
struct Word64 {
  HWND hwnd;
  explicit Word64(HWND h) : hwnd(h) { RunActionAndDisplay(hwnd, {CalcOp::SelectWord, 64}); }
  ~Word64() { RunActionAndDisplay(hwnd, {CalcOp::SelectWord, 32}); }
  Word64(const Word64&) = delete;
  Word64& operator=(const Word64&) = delete;
};

// 64 binary digits are 82 characters: at 80x24 the calculator is drawn at
// the first level, the display's value on two rows, every digit shown.
TEST(CellMap, SixtyFourBinaryDigitsTakeTwoRowsOfTheDisplayAt80x24) {
  CalculatorWindow window;
  const Word64 word64(window.client());
  window.Click(IDR_BIN);
  window.Type(std::string(64, '1'));
  const std::vector<term::CellItem> items = term::ItemsOfRoot(window.client());
  EXPECT_EQ(term::SmallestLevel(items, kClientHeight), 1);
  term::TopPlacement place;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 80, 24, &place));
  EXPECT_EQ(place.level, 1);
  const term::Canvas canvas = window.Paint(80, 24);
  const std::string szHalf = "1111'1111'1111'1111''1111'1111'1111'1111";
  const int row = RowOfText(window, canvas, szHalf + "''");
  ASSERT_GE(row, 0);
  const std::string szNext = window.Row(canvas, row + 1);
  EXPECT_NE(szNext.find(szHalf), std::string::npos) << szNext;
  int nDigits = 0;
  for (const std::string& sz : {window.Row(canvas, row), szNext}) {
    nDigits += static_cast<int>(std::ranges::count(sz, '1'));
  }
  EXPECT_EQ(nDigits, 64);
  EXPECT_GE(RowOfText(window, canvas, "1/x"), 0);
}

// The panel of all bases has rows of its own: at each size its lines are a
// whole number of rows apart, its bit keys of one size inside their box, and
// the calculator above it is drawn exactly as without the panel.
TEST(CellMap, ThePanelsLinesAreEvenAtEverySize) {
  CalculatorWindow window;
  shell.hab = window.anchor();  // the shell's, which the panel is made with
  window.Type("255");
  struct Case {
    int cols, rows, level, pitch;
    bool fBoxes, fCompact;
  };
  const Case cases[] = {
      {250, 110, 3, 4, true, false}, {250, 95, 3, 3, true, false}, {250, 82, 3, 2, true, false},
      {160, 80, 2, 3, true, false},  {250, 70, 2, 2, true, false}, {160, 48, 1, 2, true, false},
      {80, 46, 1, 2, true, false},   {80, 45, 1, 1, false, false}, {80, 33, 1, 1, false, false},
      {80, 32, 1, 1, false, true},   {80, 24, 1, 1, false, true},  {73, 23, 1, 1, false, true},
      {80, 22, 0, 0, false, true},   {72, 35, 0, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    ShowAllBasesPanel(window.client(), true);
    RunActionAndDisplay(window.client(), {CalcOp::Refresh, 0});
    term::TopPlacement place;
    ASSERT_TRUE(term::PlaceTop(window.frame(), c.cols, c.rows, &place));
    EXPECT_EQ(place.level, c.level);
    if (c.level == 0) continue;
    EXPECT_EQ(place.fBandBoxes, c.fBoxes);
    EXPECT_EQ(place.fCompact, c.fCompact);
    EXPECT_GE(place.outer.col, 0);
    EXPECT_LE(place.outer.col + place.outer.cols, c.cols);
    EXPECT_LE(place.outer.row + place.outer.rows, c.rows);
    const term::Canvas canvas = window.Paint(c.cols, c.rows);
    const auto rowOf = [&](std::string_view sz) { return RowOfText(window, canvas, sz); };
    // Top to bottom, each line the same number of rows below the last.
    const char* const lines[] = {"Int32 ",      "UInt32 ",      "0000 00FF",
                                 "00000000377", "31        23", "1111 1111"};
    for (std::size_t i = 1; i < std::size(lines); ++i) {
      EXPECT_EQ(rowOf(lines[i]) - rowOf(lines[i - 1]), c.pitch) << lines[i];
    }
    EXPECT_EQ(rowOf("Swap ") - rowOf("Chars "), c.pitch);
    EXPECT_EQ(rowOf("Float ") - rowOf("Swap "), c.pitch);
    EXPECT_LE(rowOf("Float "), place.box.row + place.box.rows - 1);
    // The bit keys: one size, apart, each showing its bit's value.
    const HWND hwndPanel = PanelOf(window.client());
    ASSERT_NE(hwndPanel, NULLHANDLE);
    CellRect bit31;
    CellRect bit0;
    ASSERT_TRUE(term::ControlCells(place, WinWindowFromID(hwndPanel, IDB_BIT31), &bit31));
    ASSERT_TRUE(term::ControlCells(place, WinWindowFromID(hwndPanel, IDB_BIT0), &bit0));
    CellRect box;
    WindowView panel;
    ASSERT_TRUE(WinQueryWindowView(hwndPanel, &panel));
    for (const HWND hwnd : panel.children) {
      WindowView view;
      if (WinQueryWindowView(hwnd, &view) && ControlKindOf(view) == ControlKind::GroupBox) {
        ASSERT_TRUE(term::ControlCells(place, hwnd, &box));
      }
    }
    // Bits 31 to 16 on the upper row, 15 to 0 on the lower, a row apart
    // where the box has rows for its edges.
    EXPECT_GT(bit31.row, rowOf("1111 1111"));
    EXPECT_GE(bit0.row, bit31.row + bit31.rows + (c.fBoxes ? 1 : 0));
    EXPECT_LT(bit0.row + bit0.rows - 1, rowOf("Chars "));
    for (int bit = 0; bit < 32; ++bit) {
      SCOPED_TRACE(bit);
      const HWND hwndBit = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
      CellRect face;
      ASSERT_TRUE(term::ControlCells(place, hwndBit, &face));
      EXPECT_EQ(face.cols, bit31.cols);
      EXPECT_EQ(face.rows, bit31.rows);
      EXPECT_EQ(face.row, bit >= 16 ? bit31.row : bit0.row);
      if (c.fBoxes) {
        EXPECT_GT(face.row, box.row);
        EXPECT_LT(face.row + face.rows, box.row + box.rows);
        EXPECT_GT(face.col, box.col);
        EXPECT_LT(face.col + face.cols, box.col + box.cols);
      }
      if (bit % 16 != 0) {
        CellRect right;
        ASSERT_TRUE(term::ControlCells(
            place, WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit - 1)), &right));
        EXPECT_LT(face.col + face.cols, right.col);
      }
      const int col = face.col + (face.cols - 1) / 2;
      const int row = face.row + (face.rows - 1) / 2;
      EXPECT_EQ(canvas.HwndAt(col, row), hwndBit);
      EXPECT_EQ(CellText(canvas, col, row, 1), bit < 8 ? "1" : "0");
    }
    // The calculator above the band, as drawn without the panel at that
    // level in a terminal just its size.
    if (c.fCompact) continue;
    const term::TopPlacement with = place;
    ShowAllBasesPanel(window.client(), false);
    const int colsAlone = place.outer.cols;
    const int rowsAlone = place.bandRow + 2;
    const term::Canvas alone = window.Paint(colsAlone, rowsAlone);
    ASSERT_TRUE(term::PlaceTop(window.frame(), colsAlone, rowsAlone, &place));
    ASSERT_EQ(place.level, with.level);
    for (int row = 0; row < with.bandRow; ++row) {
      EXPECT_EQ(CellText(canvas, with.box.col, with.box.row + row, with.box.cols),
                CellText(alone, place.box.col, place.box.row + row, place.box.cols))
          << "row " << row;
    }
  }
  ShowAllBasesPanel(window.client(), true);
  term::TopPlacement place;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 40, 10, &place));
  int cols = 0;
  int rows = 0;
  term::NeededSize(place, &cols, &rows);
  EXPECT_EQ(cols, 73);
  EXPECT_EQ(rows, 23);
  shell.hab = NULLHANDLE;
}

// At 80x24 the calculator takes a row per key and the panel rows of its
// own: every key still has cells of its own, and each bit key is found by
// the hit test and shows its bit.
TEST(CellMap, CalculatorWithThePanelFitsEightyByTwentyFour) {
  CalculatorWindow window;
  shell.hab = window.anchor();
  ShowAllBasesPanel(window.client(), true);
  window.Type("255");
  term::TopPlacement place;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 80, 24, &place));
  ASSERT_EQ(place.level, 1);
  EXPECT_LE(place.outer.row + place.outer.rows, 24);
  EXPECT_LE(place.outer.col + place.outer.cols, 80);
  const term::Canvas canvas = window.Paint(80, 24);
  const auto rowOf = [&](std::string_view sz) {
    for (int row = 0; row < 24; ++row) {
      if (window.Row(canvas, row).find(sz) != std::string::npos) return row;
    }
    return -1;
  };
  // Each line once, in order, inside the frame.
  const char* const lines[] = {"255",
                               "F3 -",
                               "AND",
                               "OR",
                               "XOR",
                               "NOT",
                               "Sqrt",
                               "1/x",
                               "Int32",
                               "UInt32",
                               "0000 00FF",
                               "00000000377",
                               "31        23",
                               "1111 1111",
                               "Chars",
                               "Swap",
                               "Float    3.57e-43"};
  int rowLast = place.box.row - 1;
  for (const char* sz : lines) {
    SCOPED_TRACE(sz);
    const int row = rowOf(sz);
    EXPECT_GT(row, rowLast);
    rowLast = row;
  }
  EXPECT_LT(rowLast, place.box.row + place.box.rows);
  // Every key of the calculator and every bit key owns the cell of its label.
  const auto fOwnsACell = [&](HWND hwnd) {
    for (int row = 0; row < 24; ++row) {
      for (int col = 0; col < 80; ++col) {
        if (canvas.HwndAt(col, row) == hwnd) return true;
      }
    }
    return false;
  };
  WindowView client;
  ASSERT_TRUE(WinQueryWindowView(window.client(), &client));
  for (const HWND hwndChild : client.children) {
    WindowView child;
    ASSERT_TRUE(WinQueryWindowView(hwndChild, &child));
    if ((child.flStyle & WS_VISIBLE) != 0 && ControlKindOf(child) == ControlKind::PushButton) {
      EXPECT_TRUE(fOwnsACell(hwndChild)) << child.szText;
    }
  }
  int nBits = 0;
  const HWND hwndPanel = PanelOf(window.client());
  ASSERT_NE(hwndPanel, NULLHANDLE);
  for (USHORT id = IDB_BIT0; id <= IDB_BIT31; ++id) {
    const HWND hwndBit = WinWindowFromID(hwndPanel, id);
    ASSERT_NE(hwndBit, NULLHANDLE) << id;
    bool fFound = false;
    for (int row = 0; row < 24 && !fFound; ++row) {
      for (int col = 0; col < 80 && !fFound; ++col) {
        if (canvas.HwndAt(col, row) == hwndBit) {
          fFound = true;
          ++nBits;
        }
      }
    }
    EXPECT_TRUE(fFound) << "bit " << id - IDB_BIT0;
  }
  EXPECT_EQ(nBits, 32);
  // The keys' rows: bit 31 on the upper row, bit 0 on the lower.
  const auto rowOfHwnd = [&](HWND hwnd) {
    for (int row = 0; row < 24; ++row) {
      for (int col = 0; col < 80; ++col) {
        if (canvas.HwndAt(col, row) == hwnd) return row;
      }
    }
    return -1;
  };
  const int rowBit31 = rowOfHwnd(WinWindowFromID(hwndPanel, IDB_BIT31));
  const int rowBit0 = rowOfHwnd(WinWindowFromID(hwndPanel, IDB_BIT0));
  EXPECT_GT(rowBit31, rowOf("1111 1111"));
  EXPECT_EQ(rowBit0, rowBit31 + 1);
  EXPECT_LT(rowBit0, rowOf("Chars"));
  EXPECT_NE(window.Row(canvas, rowBit0).find("1  1   1   1"), std::string::npos);
  shell.hab = NULLHANDLE;
}

// With both panels, every line of each is drawn on a row of its own, in
// order, whichever panel was opened first (and so lies above the other);
// where that cannot be, the calculator is not drawn at all and the notice
// says what it needs.
TEST(CellMap, BothPanelsKeepEveryLineOrDoNotDraw) {
  for (const bool fTapeFirst : {false, true}) {
    SCOPED_TRACE(fTapeFirst ? "tape opened first" : "all bases opened first");
    shell = {};
    CalculatorWindow window;
    shell.hab = window.anchor();
    window.Type("255+1=");
    if (fTapeFirst) ShowTapePanel(window.client(), true);
    ShowAllBasesPanel(window.client(), true);
    if (!fTapeFirst) ShowTapePanel(window.client(), true);
    RunActionAndDisplay(window.client(), {CalcOp::Refresh, 0});
    const std::pair<int, int> sizes[] = {{73, 29}, {73, 30}, {73, 31},
                                         {80, 40}, {80, 63}, {160, 48}};
    for (const auto& [cols, rows] : sizes) {
      SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
      term::TopPlacement place;
      ASSERT_TRUE(term::PlaceTop(window.frame(), cols, rows, &place));
      int cols0 = 0;
      int rows0 = 0;
      term::NeededSize(place, &cols0, &rows0);
      EXPECT_EQ(place.level != 0, rows >= rows0) << "needs " << cols0 << "x" << rows0;
      if (place.level == 0) continue;
      const term::Canvas canvas = window.Paint(cols, rows);
      const auto rowOf = [&](std::string_view sz) {
        for (int row = 0; row < rows; ++row) {
          if (window.Row(canvas, row).find(sz) != std::string::npos) return row;
        }
        return -1;
      };
      const std::vector<std::vector<const char*>> panels = {
          {"\u2502  Int32 ", "UInt32 ", "0000 0100", "00000000400", "31        23",
           "0001 0000 0000", "Chars ", "Swap ", "Float "},
          {"255 +", "1 =", "= 256"}};
      std::vector<int> firstRows;
      for (const std::vector<const char*>& lines : panels) {
        int rowLast = -1;
        for (const char* line : lines) {
          const int row = rowOf(line);
          EXPECT_GT(row, rowLast) << line;
          rowLast = row;
        }
        firstRows.push_back(rowOf(lines.front()));
      }
      // The panel opened last lies at the bottom.
      EXPECT_EQ(firstRows[0] > firstRows[1], fTapeFirst);
    }
    ShowAllBasesPanel(window.client(), false);
    ShowTapePanel(window.client(), false);
    shell.hab = NULLHANDLE;
  }
}

// The size each set of panels needs is where it starts to be drawn, and no
// panel lets the calculator be drawn in fewer rows than it needs alone.
TEST(CellMap, EachSetOfPanelsNeedsWhatItSays) {
  CalculatorWindow window;
  shell.hab = window.anchor();
  struct Case {
    const char* name;
    bool fAllBases, fTape;
    int rowsNeeded;
  };
  const Case cases[] = {
      {"calculator", false, false, 20},
      {"tape", false, true, 20},
      {"all bases", true, false, 23},
      {"both", true, true, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowAllBasesPanel(window.client(), c.fAllBases);
    ShowTapePanel(window.client(), c.fTape);
    for (const int rows : {c.rowsNeeded - 1, c.rowsNeeded}) {
      term::TopPlacement place;
      ASSERT_TRUE(term::PlaceTop(window.frame(), 73, rows, &place));
      EXPECT_EQ(place.level != 0, rows == c.rowsNeeded) << rows;
      int colsNeeded = 0;
      int rowsNeeded = 0;
      term::NeededSize(place, &colsNeeded, &rowsNeeded);
      EXPECT_EQ(colsNeeded, 73);
      EXPECT_EQ(rowsNeeded, c.rowsNeeded);
    }
  }
  ShowAllBasesPanel(window.client(), false);
  ShowTapePanel(window.client(), false);
  shell.hab = NULLHANDLE;
}

// Every key of the calculator and of its panels, at every size it is drawn
// at: neighbours keep a column apart (and a row, where the rows leave one),
// keys of one size in units have one size in cells and show their label,
// and a text written from its top shares the row of the control beside it.
TEST(CellMap, KeysStayApartAndEvenAtEverySize) {
  CalculatorWindow window;
  shell.hab = window.anchor();
  struct Panels {
    const char* name;
    bool fAllBases, fTape;
  };
  const Panels panelSets[] = {
      {"calculator", false, false},
      {"all bases", true, false},
      {"tape", false, true},
      {"both", true, true},
  };
  const std::pair<int, int> sizes[] = {{73, 20},  {80, 24},  {80, 35},  {160, 48},
                                       {250, 70}, {160, 80}, {250, 110}};
  int drawn = 0;
  for (const Panels& panels : panelSets) {
    ShowAllBasesPanel(window.client(), panels.fAllBases);
    ShowTapePanel(window.client(), panels.fTape);
    for (const auto& [cols, rows] : sizes) {
      SCOPED_TRACE(std::string(panels.name) + " " + std::to_string(cols) + "x" +
                   std::to_string(rows));
      term::TopPlacement place;
      ASSERT_TRUE(term::PlaceTop(window.frame(), cols, rows, &place));
      if (place.level == 0) continue;
      ++drawn;
      const term::Canvas canvas = window.Paint(cols, rows);
      EXPECT_EQ(RowOfText(window, canvas, "F3 -"), RowOfText(window, canvas, "Dec"));
      std::vector<HWND> parents = {window.client()};
      if (panels.fAllBases) parents.push_back(PanelOf(window.client()));
      if (panels.fTape) parents.push_back(ShownPanel(window.client(), IDD_TAPE));
      for (const HWND hwndParent : parents) {
        WindowView parent;
        ASSERT_TRUE(WinQueryWindowView(hwndParent, &parent));
        const bool fBand = hwndParent != window.client();
        struct Key {
          RECTL rcl;
          CellRect face;
          std::string szLabel;
        };
        std::vector<Key> keys;
        for (const HWND hwnd : parent.children) {
          WindowView view;
          if (!WinQueryWindowView(hwnd, &view) || ControlKindOf(view) != ControlKind::PushButton) {
            continue;
          }
          Key key{view.rcl, {}, std::string(view.szText)};
          ASSERT_TRUE(term::ControlCells(place, hwnd, &key.face));
          keys.push_back(key);
        }
        ASSERT_FALSE(keys.empty());
        for (const Key& a : keys) {
          SCOPED_TRACE(a.szLabel);
          EXPECT_LE(term::LabelCells(a.szLabel), a.face.cols);
          for (const Key& b : keys) {
            if (&a == &b) continue;
            const bool fRowsMeet =
                a.face.row < b.face.row + b.face.rows && b.face.row < a.face.row + a.face.rows;
            const bool fColsMeet =
                a.face.col < b.face.col + b.face.cols && b.face.col < a.face.col + a.face.cols;
            if (fRowsMeet) {
              EXPECT_TRUE(a.face.col + a.face.cols < b.face.col ||
                          b.face.col + b.face.cols < a.face.col)
                  << "beside " << b.szLabel;
            }
            // A row per key, or a row per panel line, leaves no row between.
            const bool fRowGaps = fBand ? place.fBandBoxes : !place.fCompact;
            if (fColsMeet && fRowGaps) {
              EXPECT_TRUE(a.face.row + a.face.rows < b.face.row ||
                          b.face.row + b.face.rows < a.face.row)
                  << "above or below " << b.szLabel;
            }
            if (a.rcl.xRight - a.rcl.xLeft == b.rcl.xRight - b.rcl.xLeft) {
              EXPECT_EQ(a.face.cols, b.face.cols) << b.szLabel;
            }
            if (a.rcl.yTop - a.rcl.yBottom == b.rcl.yTop - b.rcl.yBottom) {
              EXPECT_EQ(a.face.rows, b.face.rows) << b.szLabel;
            }
          }
        }
      }
    }
  }
  EXPECT_GE(drawn, 20);
  ShowAllBasesPanel(window.client(), false);
  ShowTapePanel(window.client(), false);
  shell.hab = NULLHANDLE;
}

// The dialogs fit the smallest terminal the calculator takes: narrower
// columns where 2.5 units a cell are too wide, every line whole and the Ok
// button on the screen.
TEST(CellMap, DialogsFitTheSmallestTerminal) {
  CalculatorWindow window;
  struct Case {
    int cols, rows, level, boxCols;
  };
  const Case cases[] = {{73, 20, 1, 67}, {79, 20, 1, 67}, {80, 24, 1, 80}, {160, 48, 2, 160}};
  for (const USHORT idDialog : {IDD_ABOUT, IDD_HELPINFO}) {
    const HWND hwndDialog =
        WinLoadDlg(HWND_DESKTOP, window.client(), WinDefDlgProc, 0, idDialog, nullptr);
    ASSERT_NE(hwndDialog, NULLHANDLE);
    WinShowWindow(hwndDialog, true);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(idDialog) + " at " + std::to_string(c.cols) + "x" +
                   std::to_string(c.rows));
      term::TopPlacement place;
      ASSERT_TRUE(term::PlaceTop(hwndDialog, c.cols, c.rows, &place));
      EXPECT_EQ(place.levelMin, 1);
      EXPECT_EQ(place.level, c.level);
      EXPECT_EQ(place.outer.cols, c.boxCols);
      EXPECT_GE(place.outer.col, 0);
      EXPECT_LE(place.outer.col + place.outer.cols, c.cols);
      EXPECT_LE(place.outer.row + place.outer.rows, c.rows);
      const term::Canvas canvas = window.Paint(c.cols, c.rows);
      WindowView dialog;
      ASSERT_TRUE(WinQueryWindowView(hwndDialog, &dialog));
      for (const HWND hwnd : dialog.children) {
        WindowView view;
        if (!WinQueryWindowView(hwnd, &view) || view.szText.empty() ||
            ControlKindOf(view) != ControlKind::Text) {
          continue;
        }
        EXPECT_NE(RowOfText(window, canvas, view.szText), -1) << view.szText;
      }
      CellRect ok;
      ASSERT_TRUE(term::ControlCells(place, WinWindowFromID(hwndDialog, DID_OK), &ok));
      EXPECT_GT(ok.col, place.outer.col);
      EXPECT_LT(ok.row, place.outer.row + place.outer.rows - 1);
      const int rowLabel = ok.row + (ok.rows - 1) / 2;
      EXPECT_EQ(canvas.HwndAt(ok.col + ok.cols / 2, rowLabel), WinWindowFromID(hwndDialog, DID_OK));
      EXPECT_NE(CellText(canvas, ok.col, rowLabel, ok.cols).find("Ok"), std::string::npos);
    }
    WinDestroyWindow(hwndDialog);
  }
}

// With 64-bit words the panel's two rows of 32 bit keys under their numbers
// fit 80x24 too: the band's blank row is closed up, every line keeps a row
// of its own and every bit key a cell of its own.
TEST(CellMap, SixtyFourBitPanelFitsEightyByTwentyFour) {
  CalculatorWindow window;
  shell.hab = window.anchor();
  const Word64 word64(window.client());
  ShowAllBasesPanel(window.client(), true);
  window.Type("255");
  term::TopPlacement place;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 80, 23, &place));
  EXPECT_EQ(place.level, 0);
  int cols = 0;
  int rows = 0;
  term::NeededSize(place, &cols, &rows);
  EXPECT_EQ(cols, 73);
  EXPECT_EQ(rows, 24);
  ASSERT_TRUE(term::PlaceTop(window.frame(), 80, 24, &place));
  ASSERT_EQ(place.level, 1);
  EXPECT_TRUE(place.fCompact);
  EXPECT_LE(place.outer.row + place.outer.rows, 24);
  const term::Canvas canvas = window.Paint(80, 24);
  const auto rowOf = [&](std::string_view sz) { return RowOfText(window, canvas, sz); };
  // Each line on a row of its own, in order; the binary value on two.
  const char* const lines[] = {"1/x", "Int64    255", "UInt64", "00FF", "377",   "Bin      0000",
                               "63 ", "31 ",          "Chars",  "Swap", "Double"};
  for (std::size_t i = 1; i < std::size(lines); ++i) {
    EXPECT_GT(rowOf(lines[i]), rowOf(lines[i - 1])) << lines[i];
  }
  EXPECT_EQ(rowOf("63 "), rowOf("Bin      0000") + 2);
  EXPECT_LT(rowOf("Double"), place.box.row + place.box.rows);
  // Each bit key shows its bit on its row, right under its row's numbers.
  const HWND hwndPanel = PanelOf(window.client());
  ASSERT_NE(hwndPanel, NULLHANDLE);
  for (int bit = 0; bit < 64; ++bit) {
    SCOPED_TRACE(bit);
    const HWND hwndBit = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
    CellRect face;
    ASSERT_TRUE(term::ControlCells(place, hwndBit, &face));
    EXPECT_EQ(face.row, rowOf(bit >= 32 ? "63 " : "31 ") + 1);
    EXPECT_EQ(canvas.HwndAt(face.col, face.row), hwndBit);
    EXPECT_EQ(CellText(canvas, face.col, face.row, 1), bit < 8 ? "1" : "0");
  }
  ShowAllBasesPanel(window.client(), false);
  shell.hab = NULLHANDLE;
}

}  // namespace
