// The calculator window with 64-bit words: the display takes a second line
// and shows the word's label, and the panel of all bases has a key for
// every bit; with 32-bit words the window is its template again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "script_session.h"
#include "shell/panels/all_bases_panel.h"
#include "shell/state/shell_state.h"
#include "window_geometry.h"
#include "winlayer/input.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

namespace {

HWND Client() { return ClientWindow(); }
HWND Control(USHORT id) { return WinWindowFromID(Client(), id); }
// Works as a toggle in these tests: sending IDM_WORD64 or IDM_ALLBASES a second time undoes the
// first.
void Menu(USHORT id) { WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), id); }
void Vk(USHORT usVk) { WinInputChar(KC_VIRTUALKEY, 1, 0, 0, usVk); }

// Edges are left, bottom, right, top, with y growing upwards. So (-dy, 0) stretches a rectangle
// downwards under a fixed top, (0, dy) raises its top alone, and (dy, dy) shifts it without
// changing its height.
Rect Moved(const Rect& r, LONG dyBottom, LONG dyTop) {
  return {r[0], r[1] + dyBottom, r[2], r[3] + dyTop};
}

}  // namespace

// The display grows a line below its top, the keys and the frame's bottom
// edge move down with it, and "64" shows on the display's frame; 32-bit
// words give back the template's window exactly, with and without a panel.
TEST(Word64Layout, TheDisplayTakesASecondLineAndTheWordsLabel) {
  std::map<USHORT, Rect> before, with64, withPanel, withPanel64;
  std::vector<std::string> labels;
  const auto label = [&] { labels.emplace_back(WinQueryWindowText(Control(IDT_DISPLAYFRAME))); };
  RunInProcess(
      {}, {[&] {
             // With SWP_MOVE alone the zero size is ignored. The move comes before the first
             // snapshot so that all of them start from one position, and y 400, counted from the
             // bottom, leaves space for the frame to grow downwards.
             WinSetWindowPos(shell.hwndFrame, HWND_TOP, 100, 400, 0, 0, SWP_MOVE);
             before = Geometry();
             label();
           },
           [] { Menu(IDM_WORD64); },
           [&] {
             with64 = Geometry();
             label();
           },
           [] { Menu(IDM_WORD64); }, [&] { label(); },
           [&] { EXPECT_EQ(Geometry(), before) << "32-bit words: as built"; },
           [] { Menu(IDM_ALLBASES); }, [&] { withPanel = Geometry(); }, [] { Menu(IDM_WORD64); },
           [&] { withPanel64 = Geometry(); }, [] { Menu(IDM_WORD64); },
           [&] { EXPECT_EQ(Geometry(), withPanel) << "32-bit words with the panel"; },
           [] { Menu(IDM_ALLBASES); }, [&] { EXPECT_EQ(Geometry(), before) << "and without it"; }});
  EXPECT_EQ(labels, (std::vector<std::string>{"", "64", ""}));
  // operator[] yields a zero rectangle for an absent id, so a run that stopped early has to fail
  // here rather than go on to compare zeros.
  ASSERT_FALSE(with64.empty());
  const LONG dy = (with64[IDT_DISPLAY][3] - with64[IDT_DISPLAY][1]) -
                  (before[IDT_DISPLAY][3] - before[IDT_DISPLAY][1]);
  // Seven vertical dialog units are converted to pixels, so the expected growth follows the dialog
  // font instead of a fixed pixel count.
  POINTL ptl{0, 7};
  WinMapDlgPoints(NULLHANDLE, &ptl, 1, true);
  EXPECT_EQ(dy, ptl.y) << "a line more";
  EXPECT_EQ(with64[IDD_CALC], Moved(before[IDD_CALC], -dy, 0)) << "the top edge stays";
  // Positions inside the frame count from its lower left corner, so its move down does not show
  // here; what shows is the top rising by dy.
  EXPECT_EQ(with64[FID_CLIENT], Moved(before[FID_CLIENT], 0, dy));
  EXPECT_EQ(with64[IDT_DISPLAYFRAME], Moved(before[IDT_DISPLAYFRAME], 0, dy));
  EXPECT_EQ(with64[IDT_DISPLAY], Moved(before[IDT_DISPLAY], 0, dy));
  EXPECT_EQ(with64[IDT_INDICATOR], Moved(before[IDT_INDICATOR], dy, dy)) << "on the first line";
  // Unchanged numbers still mean a move on screen: the client's origin went down by dy and these
  // controls went with it.
  for (const DlgItem& item : kCalcTemplate.items.subspan(5)) {
    EXPECT_EQ(with64[item.id], before[item.id]) << item.id << ": below the display, unmoved";
  }
  // The panel is built again for the word, at the bottom as before.
  ASSERT_FALSE(withPanel64.empty());
  EXPECT_EQ(withPanel64[IDD_CALC][3], withPanel[IDD_CALC][3]);
  // The display's second line accounts for dy of the extra height; anything beyond that comes from
  // the panel.
  EXPECT_GT(withPanel64[IDD_CALC][3] - withPanel64[IDD_CALC][1],
            withPanel[IDD_CALC][3] - withPanel[IDD_CALC][1] + dy)
      << "the 64-bit panel is taller";
}

// 64 bit keys in two rows of 32, bit 63 at the upper left and bit 0 at the
// lower right, each row numbered; bit 63 makes the value negative; the
// keyboard (F6) goes through all 64.
TEST(Word64Layout, ThePanelHasTwoRowsOf32NumberedBitKeys) {
  std::map<int, Rect> keys;
  Rect rclPanel{};
  std::set<std::string> texts;
  std::vector<std::string> seen;
  std::vector<ControlId> focus;
  const auto panel = [] { return PanelOf(Client()); };
  // The panel is looked up on each call because it does not exist until the IDM_ALLBASES step has
  // run. Ids count up from IDB_BIT0, and a bit without a key gives NULLHANDLE.
  const auto key = [&](int bit) {
    return WinWindowFromID(panel(), static_cast<USHORT>(IDB_BIT0 + bit));
  };
  // An entry is the signed decimal field, a blank, then the texts of bits 63, 32 and 0: the value
  // 1 reads "1 001".
  const auto read = [&] {
    seen.push_back(std::string(WinQueryDlgItemText(panel(), IDT_INT32)) + " " +
                   std::string(WinQueryWindowText(key(63))) +
                   std::string(WinQueryWindowText(key(32))) +
                   std::string(WinQueryWindowText(key(0))));
  };
  RunInProcess({}, {[] { Menu(IDM_WORD64); },
                    [] { Menu(IDM_ALLBASES); },
                    [&] {
                      for (int bit = 0; bit < 64; ++bit) {
                        if (const HWND hwnd = key(bit)) keys[bit] = PosOf(hwnd);
                      }
                      EXPECT_EQ(key(64), NULLHANDLE);
                      rclPanel = PosOf(panel());
                      WindowView view;
                      WinQueryWindowView(panel(), &view);
                      for (const HWND hwnd : view.children) texts.emplace(WinQueryWindowText(hwnd));
                    },
                    [] { WinInputClick(Control(IDR_HEX)); },
                    [] { WinInputChar(KC_CHAR, 1, 0, '1', 0); },
                    read,
                    [&] { WinInputClick(key(63)); },
                    read,
                    [&] { WinInputClick(key(32)); },
                    read,
                    [&] { WinInputClick(key(63)); },
                    read,
                    [] { Vk(VK_F6); },
                    [&] { focus.push_back(shell.idPanelFocus); },
                    [] { Vk(VK_RIGHT); },
                    [&] { focus.push_back(shell.idPanelFocus); },
                    [] { Vk(VK_DOWN); },
                    [&] { focus.push_back(shell.idPanelFocus); },
                    [] { Vk(VK_UP); },
                    [&] { focus.push_back(shell.idPanelFocus); },
                    [] { WinInputChar(KC_CHAR, 1, 0, ' ', 0); },
                    read});
  ASSERT_EQ(keys.size(), 64u);
  const LONG yUpper = keys[63][1];
  const LONG yLower = keys[0][1];
  EXPECT_GT(yUpper, yLower);
  for (int bit = 0; bit < 64; ++bit) {
    SCOPED_TRACE(bit);
    EXPECT_EQ(keys[bit][1], bit >= 32 ? yUpper : yLower) << bit;
    // Bits 31 and 63 are the left ends of their rows. Bit 31's successor, 32, sits at the right
    // end of the upper row, and bit 63 has none.
    if (bit % 32 != 31) {
      EXPECT_GT(keys[bit][0], keys[bit + 1][0]) << bit << ": right of the next";
    }
    EXPECT_GE(keys[bit][0], 0);
    EXPECT_LE(keys[bit][2], rclPanel[2] - rclPanel[0]);
  }
  for (const char* sz : {"Int64", "UInt64", "Hex", "Oct", "Bin", "Chars", "Swap", "Double", "63",
                         "55", "47", "39", "32", "31", "23", "15", "7", "0"}) {
    EXPECT_TRUE(texts.contains(sz)) << sz;
  }
  // From 1, bit 63 gives -2^63 + 1, bit 32 adds 2^32, and clicking bit 63 again leaves 2^32 + 1 =
  // 4294967297. The space key then presses the focused bit 62, adding 2^62.
  EXPECT_EQ(seen, (std::vector<std::string>{"1 001", "-9223372036854775807 101",
                                            "-9223372032559808511 111", "4294967297 011",
                                            "4611686022722355201 011"}));
  // F6 lands on bit 63, Right goes to 62, Down subtracts 32 to reach 30, and Up returns to 62.
  EXPECT_EQ(focus,
            (std::vector<ControlId>{IDB_BIT63, IDB_BIT63 - 1, IDB_BIT31 - 1, IDB_BIT63 - 1}));
}
