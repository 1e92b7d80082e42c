// Template 253: the calculator window, its client and every control.
#include "key_table.h"
#include "resources.h"

namespace {

// BS_NOPOINTERFOCUS keeps a click from moving the input focus to the key. WS_GROUP starts a new
// group at each key.
constexpr ULONG kKey = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;
// Without WS_GROUP the selectors stay together in one group. BS_RADIOBUTTON does not check itself
// when clicked, so the program has to set the mark.
constexpr ULONG kSelector = WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON | BS_NOPOINTERFOCUS;
// Presentation Manager's form for a font: point size, a dot, then the face name.
constexpr std::string_view kHelv = "8.Helv";
// The display's leading field of blanks lines its numbers up in
// character cells: a fixed-pitch face keeps blanks, digits and
// separators one cell wide, so a number grows a cell at a time. At 8
// points the 40 characters of a 32-bit pattern fit the display.
constexpr std::string_view kDisplayFont = "8.System Monospaced";

// Foreground first, then background; the font field stays empty. A key that needs a font as well
// spells its item out in the table, as IDB_ALLCLEAR does.
constexpr PresParams Colours(LONG lFore, LONG lBack) { return {lFore, lBack, {}}; }
// Shared by IDB_DIGIT0 to IDB_DIGIT0 + 15, the point and the sign.
constexpr PresParams kDigit = Colours(CLR_WHITE, CLR_BLACK);
constexpr PresParams kMemory = Colours(CLR_WHITE, CLR_DARKPINK);
constexpr PresParams kFunction = Colours(CLR_WHITE, CLR_DARKCYAN);
// The equals key has these colours too.
constexpr PresParams kOperator = Colours(CLR_WHITE, CLR_DARKBLUE);

// Labels come from the key table.
constexpr DlgItem Key(USHORT id, SHORT x, SHORT y, SHORT cx, SHORT cy, PresParams pp) {
  // Positions are dialog units from the client's lower left corner, with y counting upwards. Digit
  // keys overlap by one unit so that neighbours share a border: the key at x 69 is 21 wide and
  // ends at 90, while the next starts at 89; rows 15 high stand 14 apart.
  return {WC_BUTTON, LabelOf(id), kKey, x, y, cx, cy, id, 0, pp, 0};
}

// The width comes before the id here, unlike in Key. All selectors share y 90 and height 12. The
// table lists them as DEC, BIN, HEX, OCT, but their x values 41, 103, 73 and 131 show them as DEC,
// HEX, BIN, OCT from left to right.
constexpr DlgItem Selector(SHORT x, SHORT cx, USHORT id) {
  return {WC_BUTTON, LabelOf(id), kSelector, x, 90,
          cx,        12,          id,        0, {CLR_DEFAULT, CLR_DEFAULT, kHelv},
          0};
}

// clang-format off
constexpr std::array<DlgItem, 48> kItems = {{
    {WC_FRAME, "", WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN,
        38, 85, 177, 124, IDD_CALC, 1, {}, FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_TASKLIST},
    {szClientClass, "", WS_VISIBLE, 0, -8, 177, 125, FID_CLIENT, 46, {}, 0},
    {WC_STATIC, "", WS_VISIBLE | WS_GROUP | SS_GROUPBOX, 8, 105, 164, 18, IDT_DISPLAYFRAME, 0, {}, 0},
    {WC_STATIC, "123456789", WS_VISIBLE | WS_TABSTOP | SS_TEXT | DT_LEFT | DT_VCENTER | DT_WORDBREAK,
        13, 108, 147, 9, IDT_DISPLAY, 0, {CLR_BLACK, CLR_DEFAULT, kDisplayFont}, 0},
    {WC_STATIC, "H", WS_VISIBLE | WS_GROUP | WS_TABSTOP | SS_TEXT | DT_CENTER | DT_VCENTER,
        163, 108, 5, 8, IDT_INDICATOR, 0, {CLR_DEFAULT, CLR_DEFAULT, kHelv}, 0},
    Key(IDB_DIGIT0, 69, 5, 21, 15, kDigit),
    Key(IDB_POINT, 89, 5, 21, 15, kDigit),
    Key(IDB_SIGN, 109, 5, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 1, 69, 19, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 2, 89, 19, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 3, 109, 19, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 4, 69, 33, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 5, 89, 33, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 6, 109, 33, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 7, 69, 47, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 8, 89, 47, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 9, 109, 47, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 10, 69, 61, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 11, 89, 61, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 12, 109, 61, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 13, 69, 75, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 14, 89, 75, 21, 15, kDigit),
    Key(IDB_DIGIT0 + 15, 109, 75, 21, 15, kDigit),
    Selector(41, 33, IDR_DEC),
    Selector(103, 33, IDR_BIN),
    Selector(73, 29, IDR_HEX),
    Selector(131, 33, IDR_OCT),
    Key(IDB_CE, 37, 5, 34, 15, Colours(CLR_WHITE, CLR_RED)),
    {WC_BUTTON, LabelOf(IDB_ALLCLEAR), kKey,
        130, 75, 21, 15, IDB_ALLCLEAR, 0, {CLR_WHITE, CLR_RED, kHelv}, 0},
    Key(IDB_MEMVIEW, 130, 5, 21, 15, kMemory),
    Key(IDB_STO, 37, 47, 33, 15, kMemory),
    Key(IDB_RCL, 37, 33, 33, 15, kMemory),
    Key(IDB_MADD, 37, 19, 33, 15, kMemory),
    Key(IDB_SHL, 37, 75, 33, 15, Colours(CLR_WHITE, CLR_DARKGRAY)),
    Key(IDB_SHR, 37, 61, 33, 15, Colours(CLR_WHITE, CLR_DARKGRAY)),
    Key(IDB_AND, 5, 75, 33, 15, kFunction),
    Key(IDB_OR, 5, 61, 33, 15, kFunction),
    Key(IDB_XOR, 5, 47, 33, 15, kFunction),
    Key(IDB_NOT, 5, 33, 33, 15, kFunction),
    Key(IDB_SQRT, 5, 19, 33, 15, kFunction),
    Key(IDB_RECIP, 5, 5, 33, 15, kFunction),
    Key(IDB_EQUALS, 150, 5, 21, 43, kOperator),
    Key(IDB_ADD, 130, 19, 21, 15, kOperator),
    Key(IDB_SUB, 130, 33, 21, 15, kOperator),
    Key(IDB_MUL, 130, 47, 21, 15, kOperator),
    Key(IDB_DIV, 130, 61, 21, 15, kOperator),
    Key(IDB_HELPMODE, 150, 47, 21, 43, Colours(CLR_WHITE, CLR_DARKGREEN)),
    {WC_STATIC, "F3 -", WS_VISIBLE | WS_GROUP | SS_TEXT | DT_RIGHT, 13, 92, 23, 8, IDT_F3LABEL, 0, {}, 0},
}};
// clang-format on

}  // namespace

// The items are a tree written flat: each parent gives its number of children, which follow it.
// The frame has 1, the client, and the client has 46, which makes 48 with the two of them. A new
// control changes both the client's count and the array's size. Frame and client must stay the
// first two items, because the panel stack skips exactly two when it moves the controls as the
// window grows.
const DlgTemplate kCalcTemplate{IDD_CALC, kItems};
