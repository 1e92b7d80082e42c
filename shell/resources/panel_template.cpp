// Template 700: the panel of all bases, shown below the calculator's keys.
// The value lines use a fixed-pitch font so that the bit numbers stand over
// their binary digits.
#include "ids.h"
#include "numtext/all_bases.h"
#include "resources.h"

namespace {

constexpr SHORT kWidth = 177;  // the calculator's client
constexpr SHORT kHeight = 89;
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
  const SHORT y = bit >= 16 ? 17 : 5;
  constexpr ULONG kKey = WS_VISIBLE | WS_GROUP | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;
  return {WC_BUTTON, "0",          kKey, x, y, 9, 10, static_cast<USHORT>(IDB_BIT0 + bit),
          0,         kClearBitKey, 0};
}

constexpr std::size_t kLines = 12;
constexpr std::size_t kItems = 1 + kLines + 32;

constexpr std::array<DlgItem, kItems> MakeItems() {
  std::array<DlgItem, kItems> items{{
      {szPanelClass,
       "",
       WS_VISIBLE,
       0,
       0,
       kWidth,
       kHeight,
       IDD_ALLBASES,
       static_cast<USHORT>(kItems - 1),
       {},
       0},
      Label("Int32", 78),
      ValueLine("", 78, IDT_INT32),
      Label("UInt32", 69),
      ValueLine("", 69, IDT_UINT32),
      Label("Hex", 60),
      ValueLine("", 60, IDT_HEXLINE),
      Label("Oct", 51),
      ValueLine("", 51, IDT_OCTLINE),
      ValueLine(szBitMarks, 42, IDT_BITMARKS),
      Label("Bin", 33),
      ValueLine("", 33, IDT_BINLINE),
      {WC_STATIC, "", WS_VISIBLE | SS_GROUPBOX, 2, 2, kWidth - 4, 28, kNoId, 0, {}, 0},
  }};
  for (int bit = 31; bit >= 0; --bit)
    items[kItems - 1 - static_cast<std::size_t>(bit)] = BitKey(bit);
  return items;
}

constexpr std::array<DlgItem, kItems> kPanelItems = MakeItems();

}  // namespace

const DlgTemplate kAllBasesTemplate{IDD_ALLBASES, kPanelItems};
