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

inline constexpr std::array<MenuItemResource, 8> kSystemMenuItems = {{
    {MIS_SEPARATOR, 0, nullptr},
    {MIS_TEXT, IDM_ABOUT, "~About..."},
    {MIS_TEXT, IDM_HELP, "~Help..."},
    {MIS_SEPARATOR, 0, nullptr},
    {MIS_TEXT, IDM_COPY, "~Copy"},
    {MIS_TEXT, IDM_PASTE, "~Paste"},
    {MIS_TEXT, IDM_ONTOP, "Always on ~Top"},
    {MIS_TEXT, IDM_ALLBASES, "All ~Bases"},
}};

inline constexpr char szWindowTitle[] = "Kelvora";
inline constexpr char szHelpWindowTitle[] = "Kelvora Help";
inline constexpr char szHelpLibrary[] = "Kelvo.hlp";
inline constexpr char szClientClass[] = "dArer2";
inline constexpr char szPanelClass[] = "dArer2Bits";

extern const DlgTemplate kCalcTemplate;
extern const DlgTemplate kAboutTemplate;
extern const DlgTemplate kHelpInfoTemplate;
extern const DlgTemplate kAllBasesTemplate;
// The panel's bit keys: a set bit stands out from a clear one by colour and
// weight, in every front end.
inline constexpr PresParams kSetBitKey{CLR_WHITE, CLR_DARKBLUE, "10.Helv.Bold"};
inline constexpr PresParams kClearBitKey{CLR_BLACK, CLR_DARKGRAY, {}};
extern const IconResource kCalcIcon;

// All of the above as one module, for WinSetResources.
const ResourceModule& CalcResources();
