// Dialog units as cells: the level the calculator is drawn at, and that
// every label and the longest display line fit there.
#include "backend/terminal/cell_map.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/ids.h"
#include "resources/resources.h"
#include "shell/all_bases_panel.h"
#include "shell/shell_state.h"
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

// The panel of all bases is drawn with rows of its own when the whole does
// not fit: the calculator above it stays exactly as drawn without.
TEST(CellMap, CalculatorWithThePanelFitsEightyByThirtyFive) {
  CalculatorWindow window;
  shell.hab = window.anchor();  // the shell's, which the panel is made with
  ShowAllBasesPanel(window.client(), true);
  window.Type("255");
  struct Case {
    int cols, rows, level;
    bool fCompact;
  };
  const Case cases[] = {{80, 36, 1, false}, {80, 35, 1, true},  {73, 35, 1, true},
                        {80, 34, 1, true},  {80, 24, 1, true},  {73, 23, 1, true},
                        {80, 22, 0, false}, {72, 35, 0, false}, {160, 80, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    term::TopPlacement place;
    ASSERT_TRUE(term::PlaceTop(window.frame(), c.cols, c.rows, &place));
    EXPECT_EQ(place.level, c.level);
    EXPECT_EQ(place.fCompact, c.fCompact);
    if (c.level != 0) {
      EXPECT_LE(place.outer.row + place.outer.rows, c.rows);
    }
  }
  term::TopPlacement place;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 40, 10, &place));
  int cols = 0;
  int rows = 0;
  term::NeededSize(place, &cols, &rows);
  EXPECT_EQ(cols, 73);
  EXPECT_EQ(rows, 23);

  term::TopPlacement normal;
  term::TopPlacement compact;
  ASSERT_TRUE(term::PlaceTop(window.frame(), 80, 36, &normal));
  ASSERT_TRUE(term::PlaceTop(window.frame(), 80, 35, &compact));
  const term::Canvas canvasNormal = window.Paint(80, 36);
  const term::Canvas canvasCompact = window.Paint(80, 35);
  for (int row = 0; row < compact.bandRow; ++row) {
    EXPECT_EQ(window.Row(canvasCompact, compact.box.row + row),
              window.Row(canvasNormal, normal.box.row + row))
        << "row " << row;
  }
  // The bit numbers stay over the binary line, the bit keys inside their
  // box, and the byte views follow it down to the window's last row.
  const auto rowOf = [&](std::string_view sz) {
    for (int row = compact.box.row; row < compact.box.row + compact.box.rows; ++row) {
      if (window.Row(canvasCompact, row).find(sz) != std::string::npos) return row;
    }
    return -1;
  };
  const int rowBin = rowOf("Bin      0000 0000 0000 0000 0000 0000 1111 1111");
  ASSERT_GE(rowBin, 0);
  EXPECT_EQ(rowOf("31        23        15"), rowBin - 1);
  EXPECT_LT(rowOf("Oct      00000000377"), rowBin - 1);
  EXPECT_EQ(rowOf("\u2502 \u250C\u2500"), rowBin + 1);
  EXPECT_NE(window.Row(canvasCompact, rowBin + 2).find("0  0   0  0"), std::string::npos);
  EXPECT_NE(window.Row(canvasCompact, rowBin + 3).find("1   1  1   1"), std::string::npos);
  const int rowBoxEnd = rowOf("\u2502 \u2514\u2500");
  EXPECT_GT(rowBoxEnd, rowBin + 3);
  EXPECT_GT(rowOf("Chars    \u00B7\u00B7\u00B7\u00B7"), rowBoxEnd);
  EXPECT_GT(rowOf("Swap     FF00 0000"), rowOf("Chars"));
  const int rowFloat = rowOf("Float    3.57e-43 subnormal");
  EXPECT_GT(rowFloat, rowOf("Swap"));
  EXPECT_LE(rowFloat, compact.box.row + compact.box.rows - 1);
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

TEST(CellMap, DialogsFitAnEightyColumnTerminal) {
  CalculatorWindow window;
  for (const USHORT idDialog : {IDD_ABOUT, IDD_HELPINFO}) {
    SCOPED_TRACE(idDialog);
    const HWND hwndDialog =
        WinLoadDlg(HWND_DESKTOP, window.client(), WinDefDlgProc, 0, idDialog, nullptr);
    ASSERT_NE(hwndDialog, NULLHANDLE);
    WinShowWindow(hwndDialog, true);
    term::TopPlacement place;
    ASSERT_TRUE(term::PlaceTop(hwndDialog, 80, 24, &place));
    EXPECT_EQ(place.levelMin, 1);
    EXPECT_EQ(place.level, 1);
    EXPECT_LE(place.outer.cols, 80);
    WinDestroyWindow(hwndDialog);
  }
}

}  // namespace
