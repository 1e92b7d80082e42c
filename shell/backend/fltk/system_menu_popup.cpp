// The frame's system menu as a popup menu of the toolkit.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <algorithm>
#include <string>
#include <vector>

#include "fltk_backend.h"
#include "popup_menu_guard.h"
#include "winlayer/backend_kit.h"
#include "winlayer/code_page.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace kelvora::fltk {

namespace {

// "~X" marks a mnemonic; the menu's own marker is "&".
std::string MenuLabel(std::string_view szText) {
  const MnemonicLabel label = SplitMnemonic(Utf8FromCp866(szText));
  std::string out;
  for (std::size_t i = 0; i < label.szText.size(); ++i) {
    if (static_cast<int>(i) == label.iMnemonic) out += '&';
    const char ch = label.szText[i];
    if (ch == '&' || ch == '@') out += ch;
    out += ch;
  }
  return out;
}

}  // namespace

void FltkBackend::ShowSystemMenu(TopWindow& top, int x, int y) {
  const HWND hwndSysMenu = WinWindowFromID(top.hwndFrame(), FID_SYSMENU);
  WindowView menu;
  if (!WinQueryWindowView(hwndSysMenu, &menu) || menu.menuItems.empty()) return;
  const HWND hwndPullDown = menu.menuItems[0].item.hwndSubMenu;
  WindowView pullDown;
  if (!WinQueryWindowView(hwndPullDown, &pullDown)) return;

  // Labels first: the items point into them.
  std::vector<std::string> labels;
  for (const MenuEntry& entry : pullDown.menuItems) labels.push_back(MenuLabel(entry.szText));
  std::vector<Fl_Menu_Item> items;
  std::vector<const MenuEntry*> chosenEntries;
  std::string szShown;
  for (std::size_t i = 0; i < pullDown.menuItems.size(); ++i) {
    const MenuEntry& entry = pullDown.menuItems[i];
    if ((entry.item.afStyle & MIS_SEPARATOR) != 0) {
      if (!items.empty()) items.back().flags |= FL_MENU_DIVIDER;
      szShown += "-|";
      continue;
    }
    Fl_Menu_Item item{};
    item.text = labels[i].c_str();
    // The window is never minimized while its menu is open.
    const bool fOff = (entry.item.afStyle & MIS_SYSCOMMAND) != 0 && entry.item.id == SC_RESTORE;
    if (fOff) item.flags |= FL_MENU_INACTIVE;
    const bool fChecked = (entry.item.afAttribute & MIA_CHECKED) != 0;
    if (fChecked) item.flags |= FL_MENU_TOGGLE | FL_MENU_VALUE;
    item.labelsize(look_.sysFontPx);
    items.push_back(item);
    chosenEntries.push_back(&entry);
    szShown += SplitMnemonic(Utf8FromCp866(entry.szText)).szText + (fOff ? " (off)" : "") +
               (fChecked ? " (on)" : "") + "|";
  }
  items.push_back(Fl_Menu_Item{});
  shown.szMenu = szShown;
  fDirty_ = true;
  Fl::flush();
  if (!szStateFile_.empty()) WriteState();
  const Fl_Menu_Item* chosen = nullptr;
  {
    const PopupMenuGuard guard;
    chosen = items.front().popup(x, y);
  }
  shown.szMenu.clear();
  fDirty_ = true;
  if (chosen == nullptr) return;
  const MenuEntry* entry = chosenEntries[static_cast<std::size_t>(chosen - items.data())];
  const USHORT id = entry->item.id;
  if ((entry->item.afStyle & MIS_SYSCOMMAND) != 0 && id == SC_MINIMIZE) {
    top.iconize();  // the window system's own business
    return;
  }
  WinInputMenuItem(hwndPullDown, id);
}

}  // namespace kelvora::fltk
