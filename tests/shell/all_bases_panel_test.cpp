// The panel of all bases in the calculator window: the window grows by it
// below the keys and is its own template again without it.
#include "shell/panels/all_bases_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "resources/ids.h"
#include "resources/resources.h"
#include "script_session.h"
#include "shell/state/shell_state.h"
#include "window_geometry.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

namespace {

HWND Client() { return ClientWindow(); }

}  // namespace

// Moves the frame to a new bottom edge and keeps its left edge. Window coordinates count upwards
// from the bottom, so a smaller y is lower on the screen. With SWP_MOVE alone the two zeros for
// the size are ignored.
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
    // A rectangle here is left, bottom, right, top, so the height is the fourth value less the
    // second.
    const auto [xPanel, yPanel, xPanelRight, yPanelTop] = PosOf(hwndPanel);
    const LONG cy = yPanelTop - yPanel;
    EXPECT_GT(cy, 0);
    EXPECT_EQ(yPanel, 0) << "at the bottom of the client";
    const Rect client = PosOf(Client());
    EXPECT_EQ(xPanelRight - xPanel, client[2] - client[0]);

    const std::map<USHORT, Rect> shown = Geometry();
    const Rect frame = before.at(IDD_CALC);
    EXPECT_EQ(shown.at(IDD_CALC)[3], frame[3]) << "the top edge stays";
    // The frame grows downwards: its top keeps its place and its bottom drops by the panel's
    // height.
    EXPECT_EQ(shown.at(IDD_CALC)[1], frame[1] - cy);
    EXPECT_EQ(shown.at(FID_CLIENT)[3] - shown.at(FID_CLIENT)[1],
              before.at(FID_CLIENT)[3] - before.at(FID_CLIENT)[1] + cy);
    for (const DlgItem& item : kCalcTemplate.items.subspan(2)) {
      SCOPED_TRACE(item.id);
      const Rect was = before.at(item.id);
      // Item positions are measured from the bottom of the client, which is now cy lower. To stay
      // in place on the screen, each item needs a y that is cy larger.
      EXPECT_EQ(shown.at(item.id), (Rect{was[0], was[1] + cy, was[2], was[3] + cy}))
          << "above the panel";
      EXPECT_GE(shown.at(item.id)[1], yPanelTop);
    }
    // In Presentation Manager a control notifies its owner, so the bit keys must be owned by the
    // panel for their presses to arrive there.
    EXPECT_EQ(WinQueryWindow(WinWindowFromID(hwndPanel, IDB_BIT0), QW_OWNER), hwndPanel);

    ShowAllBasesPanel(Client(), true);  // already shown: nothing changes
    EXPECT_EQ(Geometry(), shown);

    ShowAllBasesPanel(Client(), false);
    EXPECT_EQ(PanelOf(Client()), NULLHANDLE);
    // Comparing the whole map catches any item that was not moved back exactly, not just the
    // frame.
    EXPECT_EQ(Geometry(), before);
  });
}

// Every show gives the bit keys their tooltips; a hide drops them with the
// keys, so a panel opened again and again keeps no more.
TEST(AllBasesPanel, ShownOftenKeepsNoMoreToolTips) {
  // RunInProcess fills this pointer in through its last argument, so the script captures it by
  // reference; a copy taken now would stay null.
  HeadlessBackend* backend = nullptr;
  RunInProcess(
      {}, {},
      [&backend] {
        const std::size_t cKeys = backend->ToolTipCount();
        ShowAllBasesPanel(Client(), true);
        // One tooltip for each of the 32 bit keys, on top of those that were there before the
        // panel.
        EXPECT_EQ(backend->ToolTipCount(), cKeys + 32);
        // Should a hide leave its tooltips behind, each round would add 32 and the count after the
        // loop would be 1600 too high.
        for (int i = 0; i < 50; ++i) {
          ShowAllBasesPanel(Client(), false);
          ShowAllBasesPanel(Client(), true);
        }
        EXPECT_EQ(backend->ToolTipCount(), cKeys + 32);
        ShowAllBasesPanel(Client(), false);
        EXPECT_EQ(backend->ToolTipCount(), cKeys);
      },
      &backend);
}

// The value -2 serves well because its forms all differ: unsigned it is 2^32 - 2 = 4294967294, in
// hexadecimal FFFF FFFE, and in binary bit 0 is clear while the other 31 are set.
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

    // A set bit stands out from a clear one by colour and weight.
    const auto lookOf = [&](int bit) {
      WindowView view;
      WinQueryWindowView(WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit)), &view);
      return std::tuple(view.pp.lForeground, view.pp.lBackground,
                        FontIsBold(view.pp.szFontNameSize));
    };
    const auto set = std::tuple(kSetBitKey.lForeground, kSetBitKey.lBackground, true);
    const auto clear = std::tuple(kClearBitKey.lForeground, kClearBitKey.lBackground, false);
    EXPECT_NE(std::get<1>(set), std::get<1>(clear));
    EXPECT_EQ(lookOf(0), clear);
    EXPECT_EQ(lookOf(1), set);
    EXPECT_EQ(lookOf(31), set);
    // Going from -2 to 1 swaps bits 0 and 1, which shows that a redraw also takes the set look off
    // a key.
    DrawAllBasesPanel(hwndPanel, ComposeAllBases("1", false));
    EXPECT_EQ(lookOf(0), set);
    EXPECT_EQ(lookOf(1), clear);

    // 2.5 is not a whole number and has no 32-bit pattern, so the lines show a dash and all 32
    // keys are disabled.
    DrawAllBasesPanel(hwndPanel, ComposeAllBases("2.5", false));
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_INT32), "-");
    EXPECT_EQ(lookOf(0), clear) << "no bits: every key clear";
    EXPECT_EQ(WinQueryDlgItemText(hwndPanel, IDT_BINLINE), "-");
    for (int bit = 0; bit < 32; ++bit) {
      const HWND hwndKey = WinWindowFromID(hwndPanel, static_cast<USHORT>(IDB_BIT0 + bit));
      EXPECT_FALSE(WinIsWindowEnabled(hwndKey)) << bit;
    }
  });
}

// The panel never puts the window beyond the work area (here the desktop
// less a 40-pixel strip at the bottom); closing it puts the window back
// where the user had it, unless the user has moved it meanwhile.
TEST(AllBasesPanel, TheWindowStaysInTheWorkAreaAndGoesBackWhenThePanelCloses) {
  const RECTL area{0, 40, 1024, 768};
  const struct {
    const char* name;
    LONG yBefore;
    bool fUserMoves;
  } cases[] = {
      {"room below: the top edge stays", 400, false},
      {"near the bottom: up, then back", 50, false},
      {"moved by the user while shown: it stays there", 50, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessBackend* backend = nullptr;
    RunInProcess(
        {}, {},
        [&] {
          // The work area is set inside the run, because the backend pointer is valid only once
          // the run has started.
          backend->SetWorkArea(area);
          PlaceFrame(c.yBefore);
          const std::map<USHORT, Rect> before = Geometry();
          const Rect frame = before.at(IDD_CALC);
          ShowAllBasesPanel(Client(), true);
          const Rect panel = PosOf(PanelOf(Client()));
          const LONG cy = panel[3] - panel[1];
          const Rect shown = PosOf(shell.hwndFrame);
          EXPECT_EQ(shown[3] - shown[1], frame[3] - frame[1] + cy);
          EXPECT_EQ(shown[0], frame[0]);
          EXPECT_GE(shown[1], area.yBottom) << "above the strip";
          // The expected top is the higher of two: the old top, or the top of a window standing on
          // the strip at y 40. Starting at 50, only 10 pixels are free below, so a panel taller
          // than that pushes the window up until its bottom is at 40.
          EXPECT_EQ(shown[3], std::max(frame[3], area.yBottom + shown[3] - shown[1]));
          // Stands in for the user dragging the window while the panel is open.
          if (c.fUserMoves) PlaceFrame(300);
          const Rect moved = PosOf(shell.hwndFrame);

          ShowAllBasesPanel(Client(), false);
          std::map<USHORT, Rect> after = Geometry();
          if (c.fUserMoves) {
            EXPECT_EQ(after.at(IDD_CALC)[3], moved[3]) << "the top edge where the user put it";
            // After such a move the frame rightly differs from where it began, so it is left out
            // of both maps and the remaining windows are compared.
            after.erase(IDD_CALC);
            std::map<USHORT, Rect> rest = before;
            rest.erase(IDD_CALC);
            EXPECT_EQ(after, rest);
          } else {
            EXPECT_EQ(after, before);
          }
        },
        &backend);
  }
}

// Each run in the process starts clean: where an earlier run's panel put
// its window is no reason to move this run's window when its panel closes.
TEST(AllBasesPanel, ARunForgetsWhereAnEarlierRunsPanelPutTheWindow) {
  const RECTL area{0, 40, 1024, 768};
  HeadlessBackend* backend = nullptr;
  // Carries the window's place from the first run into the second; the first run ends with its
  // panel still open.
  Rect placed{};
  RunInProcess(
      {}, {},
      [&] {
        backend->SetWorkArea(area);
        PlaceFrame(50);
        ShowAllBasesPanel(Client(), true);  // up into the work area
        placed = PosOf(shell.hwndFrame);
      },
      &backend);
  RunInProcess(
      {}, {},
      [&] {
        backend->SetWorkArea(area);
        const Rect frame = PosOf(shell.hwndFrame);
        // The window has no panel yet and is shorter than the placed one, so its bottom is
        // computed from the placed top less its own height. That makes the top-left corners agree,
        // the one position where a place remembered from the earlier run could be mistaken for
        // this run's own.
        PlaceFrame(placed[3] - (frame[3] - frame[1]));  // its top-left where the panel put it
        const Rect before = PosOf(shell.hwndFrame);
        ASSERT_EQ(before[0], placed[0]);
        ShowAllBasesPanel(Client(), true);
        ShowAllBasesPanel(Client(), false);
        // A remembered place left over from the first run would send the window back towards y 50
        // here.
        EXPECT_EQ(PosOf(shell.hwndFrame), before);
      },
      &backend);
}

TEST(AllBasesPanel, AWindowTallerThanTheWorkAreaKeepsItsTopEdgeInIt) {
  HeadlessBackend* backend = nullptr;
  RunInProcess(
      {}, {},
      [&] {
        // This area is only 240 pixels high, from 60 to 300. The window with its panel does not
        // fit, so its top is held at 300 and its bottom hangs out below 60.
        backend->SetWorkArea({100, 60, 900, 300});
        PlaceFrame(10);
        ShowAllBasesPanel(Client(), true);
        const Rect frame = PosOf(shell.hwndFrame);
        EXPECT_EQ(frame[3], 300);
        EXPECT_EQ(frame[0], 100) << "moved right into the area";
      },
      &backend);
}
