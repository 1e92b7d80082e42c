// The window layer's own state: the window tree, the queue and the modal
// stack. Internal to the layer.
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "backend.h"
#include "help_library.h"
#include "pm_types.h"
#include "pm_windows.h"
#include "resource.h"
#include "window_view.h"

// A help instance: its library is found and checked at creation and read
// when help is first shown.
struct HelpInstance {
  std::filesystem::path pathLibrary;
  std::string szWindowTitle;
  USHORT idHelpTable = 0;
  HWND hwndFrame = NULLHANDLE;
  bool fRead = false;
  std::optional<HelpLibrary> library;
  bool fReportingError = false;
};

struct Window {
  HWND hwnd = NULLHANDLE;
  HWND hwndParent = NULLHANDLE;
  HWND hwndOwner = NULLHANDLE;
  std::string szClass;
  PFNWP pfnwp = nullptr;
  std::string szText;
  USHORT id = 0;
  ULONG flStyle = 0;
  ULONG ulCtlData = 0;
  RECTL rcl{};
  PresParams pp{};
  std::string szFont;  // owns the text that pp.szFontNameSize views
  USHORT usChecked = 0;
  bool fInvalid = false;  // WM_PAINT is due before it is read
  HPOINTER hptrIcon = NULLHANDLE;
  std::vector<HWND> children;
  std::vector<MenuEntry> menu;
  std::string szToolTip;
  std::string szAccessibleName;
  AccessibleRole accessibleRole = AccessibleRole::Default;
  // Dialogs.
  bool fDismissed = false;
  USHORT usResult = 0;
  std::unique_ptr<HelpInstance> help;
};

struct ClassEntry {
  std::string szName;
  PFNWP pfnwp = nullptr;
};

struct LayerState {
  Backend* backend = nullptr;
  const ResourceModule* resources = nullptr;
  HAB hab = NULLHANDLE;
  HMQ hmq = NULLHANDLE;
  std::deque<QMSG> queue;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<ClassEntry> classes;
  HWND hwndNext = 0x10000;
  HWND hwndFocus = NULLHANDLE;
  std::vector<HWND> modalStack;
  std::unordered_map<HPOINTER, USHORT> pointers;  // handle -> icon resource id
  HPOINTER hptrNext = 0x100;
  std::vector<SWCNTRL> switchList;
  bool fInputEnded = false;
};

LayerState& Layer();
Window* FindWindow(HWND hwnd);
// The backend hears of a change; nothing happens before WinInitialize.
void NotifyChange(HWND hwnd, WindowChange what);
DeviceMetrics LayerMetrics();

// Built-in class procedures.
MRESULT FrameWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT ButtonWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT StaticWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
MRESULT HelpWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2);
void RegisterPublicClasses();

// The frame window that holds hwnd, or hwnd itself when it is a frame.
HWND FrameOf(HWND hwnd);
bool IsClass(const Window& window, std::string_view szClass);
const IconResource* IconOfPointer(HPOINTER hptr);

// A menu item anywhere in a menu and its submenus.
const MenuEntry* FindMenuItem(HWND hwndMenu, USHORT id);
