// What the painted calculator shows, and which window a mouse click on a
// cell reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend/terminal/painter.h"
#include "resources/ids.h"
#include "terminal_fixture.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

namespace {

using term::Canvas;
using term::CellRect;

// The face of a control on the terminal: the cells its drawing covers.
CellRect FaceOnScreen(const CalculatorWindow& window, HWND hwnd, int cols, int rows) {
  // The frame is placed first and the control's cells are then worked out from that placement, so
  // cols and rows must be the size the compared canvas was painted at; otherwise the cells belong
  // to another layout.
  term::TopPlacement place;
  term::PlaceTop(window.frame(), cols, rows, &place);
  CellRect cells;
  EXPECT_TRUE(term::ControlCells(place, hwnd, &cells));
  return cells;
}

// Keeps the client's children of class WC_BUTTON in the order the client lists them. The first
// test takes that order as template order when it decides which control may cover which, so the
// result must not be sorted.
std::vector<HWND> ButtonsAndSelectors(const CalculatorWindow& window) {
  WindowView client;
  WinQueryWindowView(window.client(), &client);
  std::vector<HWND> out;
  for (const HWND hwnd : client.children) {
    WindowView view;
    if (WinQueryWindowView(hwnd, &view) && view.szClass == WC_BUTTON) out.push_back(hwnd);
  }
  return out;
}

// The comparisons are strict, so rectangles that only share an edge do not intersect: with a
// spanning x 0 to 10 and b spanning 10 to 20, b.xLeft < a.xRight is 10 < 10 and fails.
bool Intersect(const RECTL& a, const RECTL& b) {
  return a.xLeft < b.xRight && b.xLeft < a.xRight && a.yBottom < b.yTop && b.yBottom < a.yTop;
}

TEST(HitTest, EveryCellOfAFaceHitsItUnlessALaterOverlappingControlCoversIt) {
  CalculatorWindow window;
  for (const auto& [cols, rows] : {std::pair{80, 24}, std::pair{170, 45}, std::pair{250, 70}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    const Canvas canvas = window.Paint(cols, rows);
    const std::vector<HWND> controls = ButtonsAndSelectors(window);
    // A fatal check, because an empty or short list would let the loops below pass while checking
    // little or nothing.
    ASSERT_EQ(controls.size(), 42u);  // 38 keys and 4 selectors
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const HWND hwnd = controls[i];
      SCOPED_TRACE(WinQueryWindowID(hwnd));
      const CellRect face = FaceOnScreen(window, hwnd, cols, rows);
      for (int r = face.row; r < face.row + face.rows; ++r) {
        for (int c = face.col; c < face.col + face.cols; ++c) {
          const HWND hwndHit = canvas.HwndAt(c, r);
          if (hwndHit == hwnd) continue;
          // Only a control later in template order that overlaps this one
          // in units may be drawn over it (Hex over Dec).
          const auto later =
              std::find(controls.begin() + static_cast<long>(i) + 1, controls.end(), hwndHit);
          // The search starts after position i, so a hit on an earlier control, on a window
          // outside the list or on nothing gives end() and fails here.
          EXPECT_NE(later, controls.end()) << "cell " << c << "," << r;
          RECTL a{};
          RECTL b{};
          WinQueryWindowPos(hwnd, &a);
          WinQueryWindowPos(hwndHit, &b);
          // The rectangles are in window units, not cells. Two controls that are apart in units
          // but were rounded onto the same cell are thus reported as an error, not excused as an
          // overlap.
          EXPECT_TRUE(Intersect(a, b)) << "cell " << c << "," << r;
        }
      }
    }
  }
}

TEST(HitTest, GapsBetweenKeysAndTheBackgroundHitNoKey) {
  CalculatorWindow window;
  const Canvas canvas = window.Paint(80, 24);
  // Digit ids run on from IDB_DIGIT0, so adding 7 gives the 7 key; the same sum with 15 gives F
  // further down.
  const HWND hwnd7 = window.Control(IDB_DIGIT0 + 7);
  // A face covers columns col to col + cols - 1, so col + cols is the first column past it, and
  // the rows work the same way.
  const CellRect face = FaceOnScreen(window, hwnd7, 80, 24);
  // The column right of the face and the row below it are the gap.
  EXPECT_EQ(canvas.HwndAt(face.col + face.cols, face.row), NULLHANDLE);
  EXPECT_EQ(canvas.HwndAt(face.col, face.row + face.rows), NULLHANDLE);
  // Outside the window there is nothing at all.
  EXPECT_EQ(canvas.HwndAt(0, 0), NULLHANDLE);
  EXPECT_EQ(canvas.HwndAt(79, 23), NULLHANDLE);
}

TEST(HitTest, TheFrameCornerOpensTheSystemMenu) {
  CalculatorWindow window;
  const Canvas canvas = window.Paint(80, 24);
  term::TopPlacement place;
  term::PlaceTop(window.frame(), 80, 24, &place);
  EXPECT_EQ(canvas.HwndAt(place.outer.col + 2, place.outer.row),
            WinWindowFromID(window.frame(), FID_SYSMENU));
  // A canvas cell holds a single char32_t, which is encoded to UTF-8 here to compare with the
  // literal.
  EXPECT_EQ(EncodeUtf8(std::u32string(1, canvas.At(place.outer.col + 2, place.outer.row).ch)),
            "\u2261");
}

TEST(HitTest, ADialogCoversTheKeysBelowIt) {
  CalculatorWindow window;
  const HWND hwndAbout =
      WinLoadDlg(HWND_DESKTOP, window.client(), WinDefDlgProc, 0, IDD_ABOUT, nullptr);
  // The dialog has to be visible before Paint runs, as the canvas is a picture of the windows at
  // that moment.
  WinShowWindow(hwndAbout, true);
  const Canvas canvas = window.Paint(80, 24);
  term::TopPlacement about;
  // Fatal, since the bounds of the loops below come from this placement.
  ASSERT_TRUE(term::PlaceTop(hwndAbout, 80, 24, &about));
  // The Ok button, where the dialog draws it.
  const HWND hwndOk = WinWindowFromID(hwndAbout, DID_OK);
  // Counting the button's cells keeps the test from passing on a box in which nothing can be hit.
  int hits = 0;
  for (int r = about.outer.row; r < about.outer.row + about.outer.rows; ++r) {
    for (int c = about.outer.col; c < about.outer.col + about.outer.cols; ++c) {
      const HWND hwnd = canvas.HwndAt(c, r);
      if (hwnd == hwndOk) ++hits;
      // No calculator control shows through the box.
      if (hwnd != NULLHANDLE) {
        EXPECT_EQ(WinQueryWindow(hwnd, QW_PARENT), hwndAbout);
      }
    }
  }
  EXPECT_GT(hits, 0);
  // No object owns the dialog, so the test destroys it itself while the calculator window is still
  // there.
  WinDestroyWindow(hwndAbout);
}

TEST(Paint, ShowsTheStateOfTheWindow) {
  CalculatorWindow window;
  // The braces make IDB_ADD an int like the sums beside it, because a braced list in a range for
  // needs one element type.
  for (const int id : {IDB_DIGIT0 + 1, IDB_DIGIT0 + 2, int{IDB_ADD}, IDB_DIGIT0 + 3})
    window.Click(static_cast<USHORT>(id));
  Canvas canvas = window.Paint(80, 24);
  term::TopPlacement place;
  term::PlaceTop(window.frame(), 80, 24, &place);
  const int displayRow = place.box.row + 1;
  // The vertical line and the blanks around the 3 pin the whole value: a display of 12 or 123
  // would not match.
  EXPECT_NE(window.Row(canvas, displayRow).find("\u2502 3 "), std::string::npos)
      << window.Row(canvas, displayRow);
  EXPECT_NE(window.Row(canvas, displayRow).find("+"), std::string::npos);  // the indicator
  window.Click(IDB_EQUALS);
  window.Click(IDR_HEX);
  // 12 + 3 is 15, which is F in hexadecimal. The earlier canvas does not follow the clicks, so the
  // window is painted again.
  canvas = window.Paint(80, 24);
  EXPECT_NE(window.Row(canvas, displayRow).find(" F "), std::string::npos)
      << window.Row(canvas, displayRow);
  const std::string selectors = window.Row(canvas, place.box.row + 4);
  EXPECT_NE(selectors.find("( ) Dec"), std::string::npos) << selectors;
  EXPECT_NE(selectors.find("(\u2022) Hex"), std::string::npos) << selectors;
}

// The system menu's item switches the word size and reads its own check
// mark to know which way: chosen twice, it is back at 32 bits.
TEST(Paint, The64BitWordsItemSwitchesAndBack) {
  CalculatorWindow window;
  // In hexadecimal, 1 with its sign changed shows every bit of the word set, so the number of F
  // digits tells the word size: 8 at 32 bits and 16 at 64.
  window.Click(IDR_HEX);
  window.Type("1");
  window.Click(IDB_SIGN);
  term::TopPlacement place;
  term::PlaceTop(window.frame(), 80, 24, &place);
  const int displayRow = place.box.row + 1;
  struct Step {
    bool fChecked;
    const char* szShown;
  };
  // The order matters, as each step starts from the state the last one left. The blanks at both
  // ends of the expected text keep the 8 digits from matching inside the 16.
  for (const Step step : {Step{true, " FFFF'FFFF'FFFF'FFFF "}, Step{false, " FFFF'FFFF "}}) {
    SCOPED_TRACE(step.szShown);
    window.ChooseMenuItem(IDM_WORD64);
    EXPECT_EQ(window.IsChecked(IDM_WORD64), step.fChecked);
    const Canvas canvas = window.Paint(80, 24);
    EXPECT_NE(window.Row(canvas, displayRow).find(step.szShown), std::string::npos)
        << window.Row(canvas, displayRow);
  }
}

TEST(Paint, DisabledKeysAreDimAndColouredKeysReverseWithoutColours) {
  CalculatorWindow window;
  // The top left cell of the face stands for the whole key. The canvas is a parameter because the
  // test paints a second one after changing the base.
  const auto attrsOf = [&](const Canvas& canvas, USHORT id) {
    const CellRect face = FaceOnScreen(window, window.Control(id), 80, 24);
    return canvas.At(face.col, face.row).style.attrs;
  };
  Canvas canvas = window.Paint(80, 24);
  EXPECT_NE(attrsOf(canvas, IDB_DIGIT0 + 15) & term::kAttrDim, 0);  // F in decimal
  EXPECT_EQ(attrsOf(canvas, IDB_DIGIT0 + 15) & term::kAttrReverseMono, 0);
  EXPECT_EQ(attrsOf(canvas, IDB_DIGIT0 + 9) & term::kAttrDim, 0);
  EXPECT_NE(attrsOf(canvas, IDB_DIGIT0 + 9) & term::kAttrReverseMono, 0);
  // Hex makes F a usable digit, so its two attributes must swap: dim goes away and reverse
  // appears.
  window.Click(IDR_HEX);
  canvas = window.Paint(80, 24);
  EXPECT_EQ(attrsOf(canvas, IDB_DIGIT0 + 15) & term::kAttrDim, 0);
  EXPECT_NE(attrsOf(canvas, IDB_DIGIT0 + 15) & term::kAttrReverseMono, 0);
}

TEST(Paint, MnemonicsAreUnderlined) {
  CalculatorWindow window;
  const Canvas canvas = window.Paint(80, 24);
  term::TopPlacement place;
  term::PlaceTop(window.frame(), 80, 24, &place);
  const int row = place.box.row + 4;
  const std::u32string text = canvas.Row(row);
  // The position found in the row's text is also used as a column, which relies on one character
  // per cell. Checking the next letter too shows that the underline covers the mnemonic and not
  // the whole label.
  for (const char32_t* sz : {U"Dec", U"Hex", U"Bin", U"Oct"}) {
    const std::size_t at = text.find(sz);
    ASSERT_NE(at, std::u32string::npos);
    EXPECT_NE(canvas.At(static_cast<int>(at), row).style.attrs & term::kAttrUnderline, 0);
    EXPECT_EQ(canvas.At(static_cast<int>(at) + 1, row).style.attrs & term::kAttrUnderline, 0);
  }
}

}  // namespace

// The terminal's cursor follows the focus: on the display's last character
// whatever the value and the size, on a dialog's focused button's label.
TEST(HitTest, CursorRestsOnTheDisplaysValue) {
  CalculatorWindow window;
  const HWND hwndDisplay = window.Control(IDT_DISPLAY);
  struct Case {
    const char* szKeys;
    int cols, rows;
    char chLast;
  };
  // One window serves all the cases, so each types onto what the last one left, and the final case
  // begins with Esc to clear the error. Its literal is in two parts because \x1b followed directly
  // by 5 would be read as one longer hex escape.
  const Case cases[] = {{"", 80, 24, '0'},
                        {"1234", 80, 24, '4'},
                        {"1/0=", 73, 20, 'r'},
                        {"\x1b"
                         "5.25",
                         160, 48, '5'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.szKeys) + " at " + std::to_string(c.cols));
    window.Type(c.szKeys);
    const Canvas canvas = window.Paint(c.cols, c.rows);
    int col = -1;
    int row = -1;
    // Fatal, because col and row would otherwise stay at -1 and be used to index the canvas.
    ASSERT_TRUE(term::FocusCell(canvas, WinQueryFocus(HWND_DESKTOP), &col, &row));
    EXPECT_EQ(canvas.HwndAt(col, row), hwndDisplay);
    EXPECT_EQ(canvas.At(col, row).ch, static_cast<char32_t>(c.chLast));
    // The character alone does not prove the position: in 5.25 the first 5 matches too, but a
    // point follows it. Only blanks may follow the last character within the display.
    for (int after = col + 1; after < c.cols && canvas.HwndAt(after, row) == hwndDisplay; ++after) {
      EXPECT_EQ(canvas.At(after, row).ch, U' ') << after;
    }
  }
  const HWND hwndAbout =
      WinLoadDlg(HWND_DESKTOP, window.client(), WinDefDlgProc, 0, IDD_ABOUT, nullptr);
  WinShowWindow(hwndAbout, true);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwndAbout, DID_OK));
  const Canvas canvas = window.Paint(80, 24);
  int col = -1;
  int row = -1;
  ASSERT_TRUE(term::FocusCell(canvas, WinQueryFocus(HWND_DESKTOP), &col, &row));
  // The first letter of the Ok label, so the cursor is on the text and not on the button's edge.
  EXPECT_EQ(canvas.At(col, row).ch, U'O');
  WinDestroyWindow(hwndAbout);
}
