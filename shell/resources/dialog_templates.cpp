// Templates 124 (About) and 125 (help hints).
#include "resources.h"

namespace {

// There is no WS_VISIBLE here, unlike in the calculator's frame, so loading the template does not
// by itself show the dialog.
constexpr ULONG kDialogFrame = FS_DLGBORDER | FS_NOBYTEALIGN | WS_CLIPSIBLINGS | WS_SAVEBITS;
constexpr ULONG kLine = WS_VISIBLE | WS_GROUP | SS_TEXT | DT_LEFT;
// Many lines share this id, so none of them can be found by it.
constexpr USHORT kNoId = 0xFFFF;  // -1: a line nobody refers to
constexpr PresParams kHelv{CLR_DEFAULT, CLR_DEFAULT, "8.Helv"};

// With y counting upwards, the lines at 79, 64, 56 and 48 run down the dialog.
constexpr DlgItem Line(std::string_view szText, SHORT x, SHORT y, SHORT cx, SHORT cy,
                       PresParams pp = {}) {
  return {WC_STATIC, szText, kLine, x, y, cx, cy, kNoId, 0, pp, 0};
}

// "#130" names the icon resource by number and has to agree with IDI_CALC, which is 130.
constexpr DlgItem Icon(SHORT x, SHORT y, SHORT cx, SHORT cy) {
  return {WC_STATIC, "#130", WS_VISIBLE | SS_ICON, x, y, cx, cy, IDI_CALC, 0, {}, 0};
}

// clang-format off
constexpr DlgItem OkButton(SHORT x, SHORT y) {
  // BS_DEFAULT lets Enter press the button from elsewhere in the dialog.
  return {WC_BUTTON, "Ok", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT,
          x, y, 40, 12, DID_OK, 0, {}, 0};
}
// clang-format on

constexpr std::array<DlgItem, 9> kAboutItems = {{
    {WC_FRAME, "", kDialogFrame, -91, 33, 200, 100, IDD_ABOUT, 8, {}, 0},
    Icon(9, 75, 21, 16),
    Line("Kelvora", 40, 79, 140, 8),
    Line("Version 0.1 - a programmer's calculator.", 40, 64, 147, 8, kHelv),
    Line("Made by the Kelvora contributors.", 39, 56, 140, 8, kHelv),
    Line("Free to use, copy and change.", 40, 48, 140, 8, kHelv),
    OkButton(6, 6),
    Line("Redesigned in 2026", 39, 32, 147, 8, kHelv),
    Line("by the Kelvora team.", 39, 24, 147, 8, kHelv),
}};

// The frame's 10 children and the frame itself make 11. Position, not order, decides how the text
// reads: "button." comes after the Ok button in the list, yet at y 23 it ends the sentence begun
// at y 31.
constexpr std::array<DlgItem, 11> kHelpInfoItems = {{
    {WC_FRAME, "", kDialogFrame, 60, 84, 200, 100, IDD_HELPINFO, 10, {}, 0},
    Icon(9, 76, 0, 0),
    Line("Kelvora", 41, 79, 130, 8),
    Line("Help -", 42, 64, 115, 8),
    Line("", 10, 54, 100, 8),
    Line("General Help - Press 'Help' button twice,", 42, 56, 148, 9, kHelv),
    Line("or press F1.", 42, 50, 100, 8, kHelv),
    Line("Specific Help", 42, 41, 100, 8),
    Line("Press '?', and then a  specific calculator", 42, 31, 141, 8, kHelv),
    OkButton(6, 5),
    Line("button.", 41, 23, 141, 8, kHelv),
}};

}  // namespace

const DlgTemplate kAboutTemplate{IDD_ABOUT, kAboutItems};
const DlgTemplate kHelpInfoTemplate{IDD_HELPINFO, kHelpInfoItems};
