// The panel of all bases in the calculator window: the window grows by it
// below the keys and is its own template again without it.
#include "shell/all_bases_panel.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

#include "resources/ids.h"
#include "resources/resources.h"
#include "script_session.h"
#include "shell/shell_state.h"
#include "winlayer/win.h"

namespace {

HWND Client() { return WinWindowFromID(shell.hwndFrame, FID_CLIENT); }

// xLeft, yBottom, xRight, yTop
using Rect = std::array<LONG, 4>;

Rect PosOf(HWND hwnd) {
  RECTL rcl{};
  WinQueryWindowPos(hwnd, &rcl);
  return {rcl.xLeft, rcl.yBottom, rcl.xRight, rcl.yTop};
}

// Every window of the calculator's template, in its parent's coordinates,
// and the frame's top edge.
std::map<USHORT, Rect> Geometry() {
  std::map<USHORT, Rect> rects;
  rects[IDD_CALC] = PosOf(shell.hwndFrame);
  rects[FID_CLIENT] = PosOf(Client());
  for (const DlgItem& item : kCalcTemplate.items.subspan(2)) {
    rects[item.id] = PosOf(WinWindowFromID(Client(), item.id));
  }
  return rects;
}

}  // namespace

void PlaceFrame(LONG y) {
  const Rect frame = PosOf(shell.hwndFrame);
  WinSetWindowPos(shell.hwndFrame, HWND_TOP, frame[0], y, 0, 0, SWP_MOVE);
}

TEST(AllBasesPanel, WindowGrowsBelowTheKeysAndIsItsTemplateAgainWithoutIt) {
  RunInProcess({}, {}, [] {
    PlaceFrame(400);  // room below
    const std::map<USHORT, Rect> before = Geometry();
    ASSERT_EQ(PanelOf(Client()), NULLHANDLE);

    ShowAllBasesPanel(Client(), true);
    const HWND hwndPanel = PanelOf(Client());
    ASSERT_NE(hwndPanel, NULLHANDLE);
    const auto [xPanel, yPanel, xPanelRight, yPanelTop] = PosOf(hwndPanel);
    const LONG cy = yPanelTop - yPanel;
    EXPECT_GT(cy, 0);
    EXPECT_EQ(yPanel, 0) << "at the bottom of the client";
    const Rect client = PosOf(Client());
    EXPECT_EQ(xPanelRight - xPanel, client[2] - client[0]);

    const std::map<USHORT, Rect> shown = Geometry();
    const Rect frame = before.at(IDD_CALC);
    EXPECT_EQ(shown.at(IDD_CALC)[3], frame[3]) << "the top edge stays";
    EXPECT_EQ(shown.at(IDD_CALC)[1], frame[1] - cy);
    EXPECT_EQ(shown.at(FID_CLIENT)[3] - shown.at(FID_CLIENT)[1],
              before.at(FID_CLIENT)[3] - before.at(FID_CLIENT)[1] + cy);
    for (const DlgItem& item : kCalcTemplate.items.subspan(2)) {
      SCOPED_TRACE(item.id);
      const Rect was = before.at(item.id);
      EXPECT_EQ(shown.at(item.id), (Rect{was[0], was[1] + cy, was[2], was[3] + cy}))
          << "above the panel";
      EXPECT_GE(shown.at(item.id)[1], yPanelTop);
    }
    EXPECT_EQ(WinQueryWindow(WinWindowFromID(hwndPanel, IDB_BIT0), QW_OWNER), hwndPanel);

    ShowAllBasesPanel(Client(), true);  // already shown: nothing changes
    EXPECT_EQ(Geometry(), shown);

    ShowAllBasesPanel(Client(), false);
    EXPECT_EQ(PanelOf(Client()), NULLHANDLE);
    EXPECT_EQ(Geometry(), before);
  });
}

TEST(AllBasesPanel, DrawsTheComposedLinesAndBits) {
  RunInProcess({}, {}, [] {
    ShowAllBasesPanel(Client(), true);
    const HWND hwndPanel = PanelOf(Client());
    DrawAllBasesPanel(hwndPanel, ComposeAllBases("-2", false));
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_INT32), "-2");
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_UINT32), "4294967294");
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_HEXLINE), "FFFF FFFE");
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_BITMARKS), szBitMarks);
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDB_BIT0), "0");
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDB_BIT0 + 1), "1");
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDB_BIT31), "1");
    EXPECT_TRUE(WinIsWindowEnabled(WinWindowFromID(hwndPanel, IDB_BIT0)));

    DrawAllBasesPanel(hwndPanel, ComposeAllBases("2.5", false));
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_INT32), "2.5");
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_BINLINE), "-");
    for (int bit = 0; bit < 32; ++bit) {
      const HWND hwndKey = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
      EXPECT_FALSE(WinIsWindowEnabled(hwndKey)) << bit;
    }
  });
}

TEST(AllBasesPanel, AWindowNearTheBottomMovesUpToKeepThePanelOnTheScreen) {
  RunInProcess({}, {}, [] {
    PlaceFrame(10);
    const std::map<USHORT, Rect> before = Geometry();
    ShowAllBasesPanel(Client(), true);
    const Rect panel = PosOf(PanelOf(Client()));
    const LONG cy = panel[3] - panel[1];
    ASSERT_GT(cy, 10);
    const Rect frame = PosOf(shell.hwndFrame);
    EXPECT_EQ(frame[1], 0) << "the bottom edge on the screen";
    EXPECT_EQ(frame[3] - frame[1], before.at(IDD_CALC)[3] - before.at(IDD_CALC)[1] + cy);

    ShowAllBasesPanel(Client(), false);
    std::map<USHORT, Rect> after = Geometry();
    const Rect shrunk = after.at(IDD_CALC);
    EXPECT_EQ(shrunk[3], frame[3]) << "the top edge stays where the panel put it";
    EXPECT_EQ(shrunk[3] - shrunk[1], before.at(IDD_CALC)[3] - before.at(IDD_CALC)[1]);
    after.erase(IDD_CALC);
    std::map<USHORT, Rect> template_ = before;
    template_.erase(IDD_CALC);
    EXPECT_EQ(after, template_) << "the client and its controls as before";
  });
}
