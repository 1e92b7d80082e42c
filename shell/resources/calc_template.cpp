// Template 253: the calculator window, its client and every control.
#include "resources.h"

namespace {

constexpr ULONG kKey = WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_PUSHBUTTON | BS_NOPOINTERFOCUS;
constexpr ULONG kSelector = WS_VISIBLE | WS_TABSTOP | BS_RADIOBUTTON | BS_NOPOINTERFOCUS;
constexpr std::string_view kHelv = "8.Helv";

constexpr PresParams Colours(LONG lFore, LONG lBack) { return {lFore, lBack, {}}; }
constexpr PresParams kDigit = Colours(CLR_WHITE, CLR_BLACK);
constexpr PresParams kMemory = Colours(CLR_WHITE, CLR_DARKPINK);
constexpr PresParams kFunction = Colours(CLR_WHITE, CLR_DARKCYAN);
constexpr PresParams kOperator = Colours(CLR_WHITE, CLR_DARKBLUE);

constexpr DlgItem Key(std::string_view szText, SHORT x, SHORT y, SHORT cx, SHORT cy, USHORT id,
                      PresParams pp) {
  return {WC_BUTTON, szText, kKey, x, y, cx, cy, id, 0, pp, 0};
}

constexpr DlgItem Selector(std::string_view szText, SHORT x, SHORT cx, USHORT id) {
  return {WC_BUTTON, szText, kSelector, x, 90, cx, 12, id, 0, {CLR_DEFAULT, CLR_DEFAULT, kHelv}, 0};
}

constexpr std::array<DlgItem, 48> kItems = {{
    {WC_FRAME,
     "",
     WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_DLGBORDER | FS_NOBYTEALIGN,
     38,
     85,
     177,
     124,
     IDD_CALC,
     1,
     {},
     FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_TASKLIST},
    {szClientClass, "", WS_VISIBLE, 0, -8, 177, 125, FID_CLIENT, 46, {}, 0},
    {WC_STATIC,
     "",
     WS_VISIBLE | WS_GROUP | SS_GROUPBOX,
     8,
     105,
     164,
     18,
     IDT_DISPLAYFRAME,
     0,
     {},
     0},
    {WC_STATIC, "123456789",
     WS_VISIBLE | WS_TABSTOP | SS_TEXT | DT_LEFT | DT_VCENTER | DT_WORDBREAK, 13, 108, 147, 9,
     IDT_DISPLAY, 0, Colours(CLR_BLACK, CLR_DEFAULT), 0},
    {WC_STATIC,
     "H",
     WS_VISIBLE | WS_GROUP | WS_TABSTOP | SS_TEXT | DT_CENTER | DT_VCENTER,
     163,
     108,
     5,
     8,
     IDT_INDICATOR,
     0,
     {CLR_DEFAULT, CLR_DEFAULT, kHelv},
     0},
    Key("0", 69, 5, 21, 15, IDB_DIGIT0, kDigit),
    Key(".", 89, 5, 21, 15, IDB_POINT, kDigit),
    Key("+-", 109, 5, 21, 15, IDB_SIGN, kDigit),
    Key("1", 69, 19, 21, 15, IDB_DIGIT0 + 1, kDigit),
    Key("2", 89, 19, 21, 15, IDB_DIGIT0 + 2, kDigit),
    Key("3", 109, 19, 21, 15, IDB_DIGIT0 + 3, kDigit),
    Key("4", 69, 33, 21, 15, IDB_DIGIT0 + 4, kDigit),
    Key("5", 89, 33, 21, 15, IDB_DIGIT0 + 5, kDigit),
    Key("6", 109, 33, 21, 15, IDB_DIGIT0 + 6, kDigit),
    Key("7", 69, 47, 21, 15, IDB_DIGIT0 + 7, kDigit),
    Key("8", 89, 47, 21, 15, IDB_DIGIT0 + 8, kDigit),
    Key("9", 109, 47, 21, 15, IDB_DIGIT0 + 9, kDigit),
    Key("A", 69, 61, 21, 15, IDB_DIGIT0 + 10, kDigit),
    Key("B", 89, 61, 21, 15, IDB_DIGIT0 + 11, kDigit),
    Key("C", 109, 61, 21, 15, IDB_DIGIT0 + 12, kDigit),
    Key("D", 69, 75, 21, 15, IDB_DIGIT0 + 13, kDigit),
    Key("E", 89, 75, 21, 15, IDB_DIGIT0 + 14, kDigit),
    Key("F", 109, 75, 21, 15, IDB_DIGIT0 + 15, kDigit),
    Selector("~Dec", 41, 33, IDR_DEC),
    Selector("~Bin", 103, 33, IDR_BIN),
    Selector("~Hex", 73, 29, IDR_HEX),
    Selector("~Oct", 131, 33, IDR_OCT),
    Key("C/E", 37, 5, 34, 15, IDB_CE, Colours(CLR_WHITE, CLR_RED)),
    {WC_BUTTON, "A/C", kKey, 130, 75, 21, 15, IDB_ALLCLEAR, 0, {CLR_WHITE, CLR_RED, kHelv}, 0},
    Key("M", 130, 5, 21, 15, IDB_MEMVIEW, kMemory),
    Key("Sto", 37, 47, 33, 15, IDB_STO, kMemory),
    Key("Rcl", 37, 33, 33, 15, IDB_RCL, kMemory),
    Key("Add", 37, 19, 33, 15, IDB_MADD, kMemory),
    Key("<", 37, 75, 33, 15, IDB_SHL, Colours(CLR_WHITE, CLR_DARKGRAY)),
    Key(">", 37, 61, 33, 15, IDB_SHR, Colours(CLR_WHITE, CLR_DARKGRAY)),
    Key("AND", 5, 75, 33, 15, IDB_AND, kFunction),
    Key("OR", 5, 61, 33, 15, IDB_OR, kFunction),
    Key("XOR", 5, 47, 33, 15, IDB_XOR, kFunction),
    Key("NOT", 5, 33, 33, 15, IDB_NOT, kFunction),
    Key("Sqrt", 5, 19, 33, 15, IDB_SQRT, kFunction),
    Key("1/x", 5, 5, 33, 15, IDB_RECIP, kFunction),
    Key("=", 150, 5, 21, 43, IDB_EQUALS, kOperator),
    Key("+", 130, 19, 21, 15, IDB_ADD, kOperator),
    Key("-", 130, 33, 21, 15, IDB_SUB, kOperator),
    Key("*", 130, 47, 21, 15, IDB_MUL, kOperator),
    Key("/", 130, 61, 21, 15, IDB_DIV, kOperator),
    Key("?", 150, 47, 21, 43, IDB_HELPMODE, Colours(CLR_WHITE, CLR_DARKGREEN)),
    {WC_STATIC,
     "F3 -",
     WS_VISIBLE | WS_GROUP | SS_TEXT | DT_RIGHT,
     13,
     92,
     23,
     8,
     IDT_F3LABEL,
     0,
     {},
     0},
}};

}  // namespace

const DlgTemplate kCalcTemplate{IDD_CALC, kItems};
