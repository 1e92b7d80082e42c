// Message numbers and the constants their parameters use. The numbers that
// the calculator's design fixes are kept; the others are the layer's own.
#pragma once

#include "pm_types.h"
#include "virtual_keys.h"

inline constexpr USHORT WM_NULL = 0x0000;
inline constexpr USHORT WM_CREATE = 0x0001;
inline constexpr USHORT WM_DESTROY = 0x0002;
inline constexpr USHORT WM_ENABLE = 0x0004;
inline constexpr USHORT WM_SHOW = 0x0005;
inline constexpr USHORT WM_MOVE = 0x0006;
inline constexpr USHORT WM_SETFOCUS = 0x000F;
inline constexpr USHORT WM_COMMAND = 0x0020;
inline constexpr USHORT WM_SYSCOMMAND = 0x0021;
inline constexpr USHORT WM_HELP = 0x0022;
inline constexpr USHORT WM_PAINT = 0x0023;
inline constexpr USHORT WM_CLOSE = 0x0029;
inline constexpr USHORT WM_QUIT = 0x002A;
inline constexpr USHORT WM_CONTROL = 0x0030;
// The mouse wheel: mp1 low word the id of the window under the pointer, mp2
// low word the number of lines, high word SB_LINEUP or SB_LINEDOWN.
inline constexpr USHORT WM_VSCROLL = 0x0031;
inline constexpr USHORT WM_INITDLG = 0x003B;
inline constexpr USHORT WM_SETICON = 0x0043;
inline constexpr USHORT WM_TRACKFRAME = 0x0046;
inline constexpr USHORT WM_ERASEBACKGROUND = 0x004F;
inline constexpr USHORT WM_MOUSEMOVE = 0x0070;
inline constexpr USHORT WM_BUTTON1DOWN = 0x0071;
inline constexpr USHORT WM_CHAR = 0x007A;

// Buttons.
inline constexpr USHORT BM_QUERYCHECK = 0x0124;
inline constexpr USHORT BM_SETCHECK = 0x0125;
inline constexpr USHORT BN_CLICKED = 1;

// Scrolling.
inline constexpr USHORT SB_LINEUP = 1;
inline constexpr USHORT SB_LINEDOWN = 2;
// The lines of a WM_VSCROLL from the wheel, negative towards the top.
constexpr int WheelLines(MPARAM mp2) {
  const int cLines = SHORT1FROMMP(mp2);
  return SHORT2FROMMP(mp2) == SB_LINEUP ? -cLines : cLines;
}

// Menus.
inline constexpr USHORT MM_INSERTITEM = 0x0180;
inline constexpr USHORT MM_QUERYITEM = 0x0182;
inline constexpr USHORT MM_ITEMIDFROMPOSITION = 0x0190;
inline constexpr USHORT MM_QUERYITEMCOUNT = 0x0184;
inline constexpr USHORT MM_SETITEMATTR = 0x0192;
inline constexpr USHORT MM_QUERYITEMATTR = 0x0193;

// Help manager.
inline constexpr USHORT HM_DISPLAY_HELP = 0x0222;
inline constexpr USHORT HM_EXT_HELP = 0x0223;
inline constexpr USHORT HM_KEYS_HELP = 0x0226;
inline constexpr USHORT HM_ERROR = 0x022E;
inline constexpr USHORT HM_QUERY_KEYS_HELP = 0x0230;
inline constexpr USHORT HM_RESOURCEID = 0;
inline constexpr ULONG HMERR_OPEN_LIB_FILE = 0x2003;
inline constexpr ULONG HMERR_READ_LIB_FILE = 0x2004;
inline constexpr ULONG HMERR_NO_HELP_TABLE = 0x2005;
inline constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x2006;

// Sources of WM_COMMAND.
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_OTHER = 0;

// System commands of the system menu.
inline constexpr USHORT SC_SYSMENU = 0x8007;
inline constexpr USHORT SC_RESTORE = 0x8008;
inline constexpr USHORT SC_MOVE = 0x8001;
inline constexpr USHORT SC_MINIMIZE = 0x8002;
inline constexpr USHORT SC_CLOSE = 0x8004;

// Frame dragging.
inline constexpr USHORT TF_MOVE = 0x000F;

// Dialog results and message-box answers.
inline constexpr USHORT DID_OK = 1;
inline constexpr USHORT DID_CANCEL = 2;
inline constexpr ULONG MB_OK = 0;
inline constexpr USHORT MBID_OK = 1;
