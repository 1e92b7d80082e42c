// A read-only view of one window, for backends that draw the tree.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "pm_windows.h"
#include "resource.h"

struct MenuEntry {
  MENUITEM item{};
  std::string szText;
};

// How a screen reader is to present a window beyond what its kind tells.
enum class AccessibleRole : unsigned char {
  Default,
  // A value that changes as the user works: read-only text that holds the
  // screen reader's focus while its window is active and is read out anew.
  LiveValue,
  Toggle,    // a push button that is on while checked
  List,      // a window whose push buttons are its lines
  ListItem,  // one such line
};

struct WindowView {
  HWND hwnd = NULLHANDLE;
  HWND hwndParent = NULLHANDLE;
  HWND hwndOwner = NULLHANDLE;
  std::string_view szClass;
  std::string_view szText;
  USHORT id = 0;
  ULONG flStyle = 0;
  ULONG ulCtlData = 0;
  bool fEnabled = true;
  bool fVisible = false;
  USHORT usChecked = 0;
  RECTL rcl{};  // in the parent's coordinates, pixels
  PresParams pp{};
  const IconResource* icon = nullptr;  // the frame's icon or an icon static's image
  std::span<const HWND> children;
  std::span<const MenuEntry> menuItems;  // a menu's items in order
  std::string_view szToolTip;
  std::string_view szAccessibleName;  // what a screen reader says for it, or empty for its text
  AccessibleRole accessibleRole = AccessibleRole::Default;
};

bool WinQueryWindowView(HWND hwnd, WindowView* pview);
// The viewed window's rectangle in the coordinates of hwndAncestor, summed up
// its parents (up to the desktop when hwndAncestor is not one of them).
RECTL WinRectInAncestor(const WindowView& view, HWND hwndAncestor);
