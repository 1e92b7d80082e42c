// Template 700: the panel of all bases, shown below the calculator's keys.
// The value lines use a fixed-pitch font so that the bit numbers stand over
// their binary digits.
#include <algorithm>
#include <array>
#include <span>

#include "panel_lines.h"
#include "resources.h"

namespace {

// Over the bit keys and below them; the panel's height follows from their
// number.
constexpr std::span<const PanelLine> kValueLines = kPanelLines.values;
constexpr std::span<const PanelLine> kByteLines = kPanelLines.bytes;

constexpr SHORT kWidth = kPanelWidth;
constexpr SHORT kLinePitch = 9;
constexpr auto kBoxBottom = static_cast<SHORT>(2 + kLinePitch * kByteLines.size());
constexpr auto kBottomLine = static_cast<SHORT>(kBoxBottom + 31);  // the binary line
constexpr auto kHeight = static_cast<SHORT>(kBottomLine + kLinePitch * kValueLines.size() + 2);
constexpr SHORT xValue = 27;
constexpr SHORT kGridLeft = (kWidth - 16 * 9 - 3) / 2;  // 16 keys, a gap after each four
constexpr PresParams kHelv{CLR_DEFAULT, CLR_DEFAULT, "8.Helv"};
constexpr PresParams kFixed{CLR_BLACK, CLR_DEFAULT, "8.Courier"};
constexpr USHORT kNoId = 0xFFFF;
constexpr ULONG kText = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_VCENTER;

constexpr DlgItem Label(std::string_view szText, SHORT y) {
  return {WC_STATIC, szText, kText, 4, y, 22, 8, kNoId, 0, kHelv, 0};
}

constexpr DlgItem ValueLine(std::string_view szText, SHORT y, USHORT id) {
  return {WC_STATIC, szText, kText, xValue, y, kWidth - xValue - 2, 8, id, 0, kFixed, 0};
}

// Bits 31 to 16 on the upper row, 15 to 0 below, a gap after each four.
constexpr DlgItem BitKey(int bit) {
  const int column = 15 - bit % 16;
  const auto x = static_cast<SHORT>(kGridLeft + column * 9 + column / 4);
  const auto y = static_cast<SHORT>(kBoxBottom + (bit >= 16 ? 15 : 3));
  constexpr ULONG kKey = WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;
  return {WC_BUTTON, "0",          kKey, x, y, 9, 10, static_cast<USHORT>(IDB_BIT0 + bit),
          0,         kClearBitKey, 0};
}

constexpr std::size_t kLabels =
    static_cast<std::size_t>(std::ranges::count_if(
        kValueLines, [](const PanelLine& line) { return !line.szLabel.empty(); })) +
    kByteLines.size();
constexpr std::size_t kLines = kValueLines.size() + kByteLines.size() + kLabels + 1;  // + box
constexpr std::size_t kItems = 1 + kLines + 32;

constexpr std::array<DlgItem, kItems> MakeItems() {
  std::array<DlgItem, kItems> items{};
  items[0] = PanelItem(IDD_ALLBASES, szAllBasesItem, kHeight, kItems - 1);
  std::size_t next = 1;
  const auto AddLines = [&](std::span<const PanelLine> lines, SHORT yLast) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const auto y = static_cast<SHORT>(yLast + kLinePitch * (lines.size() - 1 - i));
      if (!lines[i].szLabel.empty()) items[next++] = Label(lines[i].szLabel, y);
      items[next++] = ValueLine(lines[i].szFixed, y, lines[i].id);
    }
  };
  AddLines(kValueLines, kBottomLine);
  items[next++] = {WC_STATIC, "", WS_VISIBLE | SS_GROUPBOX, 2, kBoxBottom, kWidth - 4, 28, kNoId, 0,
                   {},        0};
  AddLines(kByteLines, 2);
  for (int bit = 31; bit >= 0; --bit)
    items[kItems - 1 - static_cast<std::size_t>(bit)] = BitKey(bit);
  return items;
}

constexpr std::array<DlgItem, kItems> kPanelItems = MakeItems();

}  // namespace

const DlgTemplate kAllBasesTemplate{IDD_ALLBASES, kPanelItems};
