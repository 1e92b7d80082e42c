// How a backend delivers user input: each call turns one user action into
// the messages the window system would produce for it.
#pragma once

#include "pm_types.h"

// A mouse click on a control. A disabled or hidden control (or one inside
// a disabled window) sends nothing.
void WinInputClick(HWND hwndControl);
// A menu item chosen; items flagged MIS_SYSCOMMAND give WM_SYSCOMMAND.
void WinInputMenuItem(HWND hwndMenu, USHORT idItem);
// A toolkit's key as a backend translated it: what it asks for, and for a
// Message the fields of the key event below.
enum class KeyRoute {
  Ignore,      // nothing to deliver (a modifier key by itself)
  Message,     // a key event for the window with the focus
  SystemMenu,  // F10 or the Menu key
  Close,       // the toolkit's close key (Alt+F4, Ctrl+Q in a terminal)
};

struct TranslatedKey {
  KeyRoute route = KeyRoute::Ignore;
  USHORT fsFlags = 0;
  UCHAR ucScan = 0;
  USHORT usChar = 0;
  USHORT usVk = 0;
};

// A key event for the window with the focus.
void WinInputChar(USHORT fsFlags, UCHAR cRepeat, UCHAR ucScan, USHORT usChar, USHORT usVk);
// The mouse wheel turned over a window by cLines lines: negative towards
// the top, positive towards the bottom. Goes up the owners from there as
// WM_VSCROLL, until a window takes it.
void WinInputWheel(HWND hwnd, int cLines);
// The lines one notch of the wheel turns, in every backend.
inline constexpr int kWheelLines = 3;
// The first mouse button pressed over a window, at a point in its coordinates.
void WinInputButton1Down(HWND hwnd, POINTL ptl);
// The user closes a frame (its system menu's Close).
void WinInputClose(HWND hwndFrame);
// The help window's keys-help request, and its way back to the contents
// (the general help page).
void WinInputKeysHelp(HWND hwndHelp);
void WinInputContents(HWND hwndHelp);
