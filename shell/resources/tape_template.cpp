// Template 710: the tape panel, shown below the calculator's keys. Its rows
// are keys in a fixed-pitch font on white, like a paper roll; a click on one
// brings its number back.
#include <array>

#include "ids.h"
#include "resources.h"

namespace {

constexpr SHORT kWidth = kPanelWidth;
constexpr SHORT kRowHeight = 9;
constexpr SHORT kMargin = 3;
constexpr SHORT kScrollWidth = 12;
constexpr auto kHeight = static_cast<SHORT>(2 * kMargin + kTapeRows * kRowHeight);
constexpr ULONG kKey = WS_VISIBLE | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;
constexpr std::size_t kItems = 1 + 3 + kTapeRows;

constexpr std::array<DlgItem, kItems> MakeItems() {
  std::array<DlgItem, kItems> items{};
  items[0] = PanelItem(IDD_TAPE, szTapeItem, kHeight, kItems - 1);
  constexpr auto xScroll = static_cast<SHORT>(kWidth - kMargin - kScrollWidth);
  constexpr SHORT cyScroll = kTapeRows / 4 * kRowHeight;
  constexpr SHORT cyTrack = kTapeRows * kRowHeight - 2 * cyScroll;
  // Triangles up and down in the window's code page, and between them the
  // thumb, which the panel moves and sizes to show where the rows are.
  items[1] = {
      WC_BUTTON,  "\x1E", kKey, xScroll, kMargin + cyScroll + cyTrack, kScrollWidth, cyScroll,
      IDB_TAPEUP, 0,      {},   0};
  items[2] = {WC_BUTTON, "\x1F",       kKey, xScroll, kMargin, kScrollWidth,
              cyScroll,  IDB_TAPEDOWN, 0,    {},      0};
  items[3] = {WC_BUTTON,
              "",
              kKey | WS_DISABLED,
              xScroll,
              kMargin + cyScroll,
              kScrollWidth,
              cyTrack,
              IDB_TAPETHUMB,
              0,
              {},
              0};
  for (int row = 0; row < kTapeRows; ++row) {
    const auto y = static_cast<SHORT>(kMargin + (kTapeRows - 1 - row) * kRowHeight);
    items[4 + static_cast<std::size_t>(row)] = {
        WC_BUTTON,  "",
        kKey,       kMargin,
        y,          static_cast<SHORT>(xScroll - 2 * kMargin),
        kRowHeight, static_cast<USHORT>(IDB_TAPEROW0 + row),
        0,          kTapePaper,
        0};
  }
  return items;
}

constexpr std::array<DlgItem, kItems> kTapeItems = MakeItems();

}  // namespace

const DlgTemplate kTapeTemplate{IDD_TAPE, kTapeItems};
