// The calculator's resources: window and dialog templates, strings, the
// system-menu items, the help table and the icon.
#pragma once

#include <array>
#include <span>

#include "ids.h"
#include "winlayer/pm_messages.h"
#include "winlayer/resource.h"

// A system-menu item that SetupSystemMenu appends.
struct MenuItemResource {
  USHORT afStyle = 0;
  USHORT id = 0;
  const char* szText = nullptr;  // none for a separator
};

// The panels' menu items; each panel has its item's text, which names it
// where a front end must say what is open.
inline constexpr char szAllBasesItem[] = "All ~Bases";
inline constexpr char szTapeItem[] = "Tap~e";

inline constexpr std::array<MenuItemResource, 11> kSystemMenuItems = {{
    {MIS_SEPARATOR, 0, nullptr},
    {MIS_TEXT, IDM_ABOUT, "~About..."},
    {MIS_TEXT, IDM_HELP, "~Help..."},
    {MIS_SEPARATOR, 0, nullptr},
    {MIS_TEXT, IDM_COPY, "~Copy"},
    {MIS_TEXT, IDM_PASTE, "~Paste"},
    {MIS_TEXT, IDM_ONTOP, "Always on ~Top"},
    {MIS_TEXT, IDM_ALLBASES, szAllBasesItem},
    {MIS_TEXT, IDM_TAPE, szTapeItem},
    {MIS_TEXT, IDM_COPYTAPE, "Cop~y Tape"},
    {MIS_TEXT, IDM_WORD64, "~64-Bit Words"},
}};

inline constexpr char szWindowTitle[] = "Kelvora";
inline constexpr char szHelpWindowTitle[] = "Kelvora Help";
inline constexpr char szHelpLibrary[] = "Kelvo.hlp";
inline constexpr char szClientClass[] = "dArer2";
inline constexpr char szPanelClass[] = "dArer2Bits";

// Item 0 of a panel below the calculator's keys: as wide as its client,
// with cItems items after it.
inline constexpr SHORT kPanelWidth = 177;
constexpr DlgItem PanelItem(USHORT id, std::string_view szName, SHORT cy, std::size_t cItems) {
  return {szPanelClass, szName, WS_VISIBLE, 0, 0, kPanelWidth, cy, id, static_cast<USHORT>(cItems),
          {},           0};
}

extern const DlgTemplate kCalcTemplate;
extern const DlgTemplate kAboutTemplate;
extern const DlgTemplate kHelpInfoTemplate;
extern const DlgTemplate kAllBasesTemplate;
extern const DlgTemplate kAllBasesTemplate64;
extern const DlgTemplate kTapeTemplate;
// The panel's bit keys: a set bit stands out from a clear one by colour and
// weight, in every front end.
inline constexpr PresParams kSetBitKey{CLR_WHITE, CLR_DARKBLUE, "10.Helv.Bold"};
inline constexpr PresParams kClearBitKey{CLR_BLACK, CLR_DARKGRAY, {}};
// The tape's rows, black on white like a paper roll.
inline constexpr PresParams kTapePaper{CLR_BLACK, CLR_WHITE, "8.Courier"};
// The bit key or tape row that has the keyboard (F6) stands out from the
// rest in every front end: white on red.
inline constexpr PresParams kFocusBitKey{CLR_WHITE, CLR_RED, "10.Helv.Bold"};
inline constexpr PresParams kFocusTapeRow{CLR_WHITE, CLR_RED, "8.Courier"};
extern const IconResource kCalcIcon;

// All of the above as one module, for WinSetResources.
const ResourceModule& CalcResources();
