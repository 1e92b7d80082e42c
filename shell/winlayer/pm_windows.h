// Window ids, styles, colours and the records that go with them.
#pragma once

#include <string_view>

#include "pm_types.h"

// The root of the window tree. Walks up the parents end here, and it can be neither destroyed nor
// moved through the public calls.
inline constexpr HWND HWND_DESKTOP = 1;
inline constexpr HWND HWND_TOP = 3;

// Frame controls.
inline constexpr USHORT FID_SYSMENU = 0x8002;
inline constexpr USHORT FID_TITLEBAR = 0x8003;
inline constexpr USHORT FID_MINMAX = 0x8004;
inline constexpr USHORT FID_CLIENT = 0x8008;

// Public window classes.
inline constexpr std::string_view WC_FRAME = "#1";
inline constexpr std::string_view WC_BUTTON = "#3";
inline constexpr std::string_view WC_MENU = "#4";
inline constexpr std::string_view WC_STATIC = "#5";
inline constexpr std::string_view WC_TITLEBAR = "#9";
inline constexpr std::string_view WC_HELP = "#32";

// Window styles.
inline constexpr ULONG WS_VISIBLE = 0x80000000;
inline constexpr ULONG WS_DISABLED = 0x40000000;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000;
inline constexpr ULONG WS_SAVEBITS = 0x04000000;
inline constexpr ULONG WS_GROUP = 0x00010000;
inline constexpr ULONG WS_TABSTOP = 0x00020000;

// Frame styles and creation flags.
inline constexpr ULONG FS_DLGBORDER = 0x00000004;
inline constexpr ULONG FS_NOBYTEALIGN = 0x00000001;
inline constexpr ULONG FCF_TITLEBAR = 0x0001;
inline constexpr ULONG FCF_SYSMENU = 0x0002;
inline constexpr ULONG FCF_MINBUTTON = 0x0010;
inline constexpr ULONG FCF_TASKLIST = 0x0800;

// Button styles.
inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
// The button kind is a number in the low four bits, not a set of flags, so mask first and then
// compare: 0x0403 & 0x000F is 3, a radio button that also has BS_DEFAULT.
inline constexpr ULONG BS_KINDMASK = 0x000F;
inline constexpr ULONG BS_DEFAULT = 0x0400;
inline constexpr ULONG BS_NOPOINTERFOCUS = 0x0800;

// Static styles and text alignment.
inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;
// Also a number to compare after masking: SS_ICON (3) has the bits of both SS_TEXT (1) and
// SS_GROUPBOX (2), so testing single bits would confuse them.
inline constexpr ULONG SS_KINDMASK = 0x000F;
// Zero, so it cannot be tested with &; left alignment is the absence of DT_CENTER and DT_RIGHT.
inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_WORDBREAK = 0x4000;

// Colour indexes.
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
// Means that no colour was chosen. It is the starting value of both colours in PresParams, and
// being negative it cannot collide with the positive indexes.
inline constexpr LONG CLR_DEFAULT = -3;

// WinQueryWindow relations.
inline constexpr int QW_PARENT = 5;
inline constexpr int QW_OWNER = 4;

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
// The two flags choose which arguments of WinSetWindowPos count; the position or size whose flag
// is missing keeps its present value.
inline constexpr ULONG SWP_MOVE = 0x0002;

// Menu items.
inline constexpr SHORT MIT_END = -1;
inline constexpr USHORT MIS_TEXT = 0x0001;
inline constexpr USHORT MIS_SEPARATOR = 0x0004;
inline constexpr USHORT MIS_SUBMENU = 0x0010;
inline constexpr USHORT MIS_SYSCOMMAND = 0x0040;
inline constexpr USHORT MIA_CHECKED = 0x2000;
inline constexpr USHORT MIA_DISABLED = 0x4000;

// iPosition is signed so that it can hold MIT_END as well as a real position.
struct MENUITEM {
  SHORT iPosition = 0;
  USHORT afStyle = 0;
  USHORT afAttribute = 0;
  USHORT id = 0;
  HWND hwndSubMenu = NULLHANDLE;
  ULONG hItem = 0;
};

// Presentation parameters of a control: colour indexes and a font.
struct PresParams {
  LONG lForeground = CLR_DEFAULT;
  LONG lBackground = CLR_DEFAULT;
  // A view that owns nothing. A window copies the characters into its own string and points its
  // view there, so the caller's text need only last for the call.
  std::string_view szFontNameSize{};
};

// "10.Helv.Bold": attributes follow the face.
constexpr bool FontIsBold(std::string_view szFontNameSize) {
  // A case-sensitive search anywhere in the text: "10.Helv.Bold" is bold, "10.Helv" and an empty
  // font are not.
  return szFontNameSize.find(".Bold") != std::string_view::npos;
}

// Task-list entry.
inline constexpr UCHAR SWL_VISIBLE = 4;
inline constexpr UCHAR SWL_JUMPABLE = 2;
// The longest title without its terminator, hence the + 1 on the array below.
inline constexpr std::size_t MAXNAMEL = 60;

// The title is held inside the record, so copying an entry copies its title too and the caller's
// record may go away afterwards.
struct SWCNTRL {
  HWND hwnd = NULLHANDLE;
  HWND hwndIcon = NULLHANDLE;
  ULONG hprog = 0;
  PID idProcess = 0;
  ULONG idSession = 0;
  UCHAR uchVisibility = 0;
  UCHAR fbJump = 0;
  char szSwtitle[MAXNAMEL + 1] = {};
};

// Help manager initialisation record.
struct HELPINIT {
  // The char pointers in this record are borrowed: whoever fills it keeps the strings alive while
  // they are in use.
  ULONG cb = 0;
  ULONG ulReturnCode = 0;
  const char* pszTutorialName = nullptr;
  // Table id 5, for instance, is stored as 0xFFFF0005.
  ULONG phtHelpTable = 0;  // a resource id: the id in the low word, 0xFFFF above
  HMODULE hmodHelpTableModule = 0;
  HMODULE hmodAccelActionBarModule = 0;
  USHORT idAccelTable = 0;
  USHORT idActionBar = 0;
  const char* pszHelpWindowTitle = nullptr;
  USHORT usShowPanelId = 0;
  const char* pszHelpLibraryName = nullptr;
};
