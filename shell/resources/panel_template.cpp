// Templates 700 and 730: the panel of all bases for 32-bit and for 64-bit
// words, shown below the calculator's keys. The value lines use a
// fixed-pitch font so that the bit numbers stand over their binary digits.
#include <algorithm>
#include <array>
#include <span>

#include "panel_lines.h"
#include "resources.h"

namespace {

constexpr SHORT kWidth = kPanelWidth;
constexpr SHORT kLinePitch = 9;
constexpr SHORT xValue = 27;
constexpr PresParams kHelv{CLR_DEFAULT, CLR_DEFAULT, "8.Helv"};
constexpr PresParams kFixed{CLR_BLACK, CLR_DEFAULT, "8.Courier"};
constexpr USHORT kNoId = 0xFFFF;
constexpr ULONG kText = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;
constexpr ULONG kBitKey = WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;

// The bit keys of a word, in a box between the value lines above and the
// byte lines below.
struct BitGrid {
  int nBits;
  int nPerRow;
  SHORT cxKey;  // also their pitch
  SHORT xLeft;
  int nGroup;  // keys before each gap
  SHORT cxGap;
  std::array<SHORT, 2> yRows;  // from the bottom of the box
  SHORT cyBox;
  // A key's column counted from the left.
  constexpr SHORT XOf(int column) const {
    return static_cast<SHORT>(xLeft + column * cxKey + column / nGroup * cxGap);
  }
};

// 32 bits: 31 to 16 on the upper row, 15 to 0 below, a gap after each four;
// the bit numbers stand over the binary line.
constexpr BitGrid kGrid32{.nBits = 32,
                          .nPerRow = 16,
                          .cxKey = 9,
                          .xLeft = (kWidth - 16 * 9 - 3) / 2,
                          .nGroup = 4,
                          .cxGap = 1,
                          .yRows = {3, 15},
                          .cyBox = 28};

// 64 bits: 63 to 32 on the upper row, 31 to 0 below, a gap after each
// eight, and each row's bit numbers over it. The keys are five units
// apart: two cells of a terminal, a digit and a blank.
constexpr BitGrid kGrid64{.nBits = 64,
                          .nPerRow = 32,
                          .cxKey = 5,
                          .xLeft = 4,
                          .nGroup = 8,
                          .cxGap = 3,
                          .yRows = {3, 23},
                          .cyBox = 46};
constexpr SHORT kNumberAboveKey = 12;  // from a key's bottom to its row's numbers

// The numbers a 64-bit row shows over its keys: the ends and each eighth.
struct BitNumber {
  int bit;
  std::string_view szText;
};
constexpr std::array<BitNumber, 10> kBitNumbers = {{{63, "63"},
                                                    {55, "55"},
                                                    {47, "47"},
                                                    {39, "39"},
                                                    {32, "32"},
                                                    {31, "31"},
                                                    {23, "23"},
                                                    {15, "15"},
                                                    {7, "7"},
                                                    {0, "0"}}};

constexpr DlgItem Label(std::string_view szText, SHORT y) {
  return {WC_STATIC, szText, kText, 4, y, 22, 8, kNoId, 0, kHelv, 0};
}

constexpr DlgItem ValueLine(const PanelLine& line, SHORT y) {
  const auto cy = static_cast<SHORT>(8 + kLinePitch * (line.cLines - 1));
  // Lines that break start at the top, beside their label.
  const ULONG flStyle = line.cLines > 1 ? (kText & ~DT_VCENTER) | DT_WORDBREAK : kText;
  return {WC_STATIC, line.szFixed, flStyle, xValue, y, kWidth - xValue - 2,
          cy,        line.id,      0,       kFixed, 0};
}

constexpr std::size_t LinesOf(std::span<const PanelLine> lines) {
  std::size_t n = 0;
  for (const PanelLine& line : lines) n += static_cast<std::size_t>(line.cLines);
  return n;
}

constexpr std::size_t CountItems(const PanelLines& lines, const BitGrid& grid) {
  std::size_t n = 0;
  ForEachPanelLine(lines, [&](const PanelLine& line) { n += line.szLabel.empty() ? 1 : 2; });
  const std::size_t numbers = grid.nBits > 32 ? kBitNumbers.size() : 0;
  return 1 + n + 1 + numbers + static_cast<std::size_t>(grid.nBits);  // + panel, box
}

template <std::size_t kItems>
constexpr std::array<DlgItem, kItems> MakeItems(const PanelLines& lines, const BitGrid& grid) {
  constexpr SHORT kBoxBottom = 2 + kLinePitch * 3;  // below it the three byte lines
  const auto yBottomLine = static_cast<SHORT>(kBoxBottom + grid.cyBox + 3);
  const auto cy = static_cast<SHORT>(yBottomLine + kLinePitch * LinesOf(lines.values) + 2);
  std::array<DlgItem, kItems> items{};
  items[0] = PanelItem(IDD_ALLBASES, szAllBasesItem, cy, kItems - 1);
  std::size_t next = 1;
  // Bottom to top from yLast, added top to bottom; a label on a line's first line.
  const auto AddLines = [&](std::span<const PanelLine> span, SHORT yLast) {
    SHORT y = static_cast<SHORT>(yLast + kLinePitch * LinesOf(span));
    for (const PanelLine& line : span) {
      y = static_cast<SHORT>(y - kLinePitch * line.cLines);
      const auto yFirst = static_cast<SHORT>(y + kLinePitch * (line.cLines - 1));
      if (!line.szLabel.empty()) items[next++] = Label(line.szLabel, yFirst);
      items[next++] = ValueLine(line, y);
    }
  };
  AddLines(lines.values, yBottomLine);
  items[next++] = {
      WC_STATIC, "", WS_VISIBLE | SS_GROUPBOX, 2, kBoxBottom, kWidth - 4, grid.cyBox, kNoId, 0,
      {},        0};
  AddLines(lines.bytes, 2);
  const auto KeyX = [&](int bit) { return grid.XOf(grid.nPerRow - 1 - bit % grid.nPerRow); };
  const auto RowY = [&](int bit) {
    return static_cast<SHORT>(kBoxBottom + grid.yRows[bit >= grid.nPerRow ? 1 : 0]);
  };
  if (grid.nBits > 32) {
    for (const auto& [bit, szNumber] : kBitNumbers) {
      // Over its key, inside the box's edges.
      const auto x = static_cast<SHORT>(std::max<int>(grid.xLeft, KeyX(bit) - 2));
      const auto cx = static_cast<SHORT>(std::min(kWidth - 4, KeyX(bit) + grid.cxKey + 2) - x);
      items[next++] = {WC_STATIC,
                       szNumber,
                       WS_VISIBLE | SS_TEXT | DT_CENTER | DT_VCENTER,
                       x,
                       static_cast<SHORT>(RowY(bit) + kNumberAboveKey),
                       cx,
                       8,
                       kNoId,
                       0,
                       kHelv,
                       0};
    }
  }
  for (int bit = grid.nBits - 1; bit >= 0; --bit) {
    items[next++] = {WC_BUTTON, "0",          kBitKey, KeyX(bit),
                     RowY(bit), grid.cxKey,   10,      static_cast<USHORT>(IDB_BIT0 + bit),
                     0,         kClearBitKey, 0};
  }
  return items;
}

constexpr std::size_t kItems32 = CountItems(kPanelLines, kGrid32);
constexpr std::size_t kItems64 = CountItems(kPanelLines64, kGrid64);
constexpr std::array<DlgItem, kItems32> kPanelItems32 = MakeItems<kItems32>(kPanelLines, kGrid32);
constexpr std::array<DlgItem, kItems64> kPanelItems64 = MakeItems<kItems64>(kPanelLines64, kGrid64);

}  // namespace

const DlgTemplate kAllBasesTemplate{IDD_ALLBASES, kPanelItems32};
const DlgTemplate kAllBasesTemplate64{IDD_ALLBASES64, kPanelItems64};
