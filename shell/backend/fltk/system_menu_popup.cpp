// The frame's system menu as a popup menu of the toolkit.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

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

// Items are drawn with a gutter of their own for the check mark, ticked or
// not, so every label starts at the same place; the toolkit's check box
// would push a ticked label aside and keep its size at any resolution.
constexpr Fl_Labeltype kItemLabel = FL_FREE_LABELTYPE;
constexpr Fl_Labeltype kCheckedItemLabel = static_cast<Fl_Labeltype>(FL_FREE_LABELTYPE + 1);

int CheckSide(Fl_Fontsize size) { return std::max(6, size * 3 / 4); }
int Gutter(Fl_Fontsize size) { return CheckSide(size) + std::max(3, size / 2); }

void DrawItemLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  const int gutter = Gutter(label->size);
  fl_font(label->font, label->size);
  fl_color(label->color);
  fl_draw(label->value, x + gutter, y, std::max(0, w - gutter), h, align);
}

void DrawCheckedItemLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  const int side = CheckSide(label->size);
  const int top = y + (h - side) / 2;
  const int lw = std::max(1, side / 7);
  fl_color(FL_BACKGROUND2_COLOR);
  fl_rectf(x, top, side, side);
  fl_color(label->color);
  for (int i = 0; i < lw; ++i) fl_rect(x + i, top + i, side - 2 * i, side - 2 * i);
  fl_line_style(FL_SOLID | FL_CAP_ROUND | FL_JOIN_ROUND, std::max(1, side / 6));
  fl_begin_line();
  fl_vertex(x + side * 0.22, top + side * 0.52);
  fl_vertex(x + side * 0.42, top + side * 0.72);
  fl_vertex(x + side * 0.78, top + side * 0.28);
  fl_end_line();
  fl_line_style(0);
  DrawItemLabel(label, x, y, w, h, align);
}

void MeasureItemLabel(const Fl_Label* label, int& w, int& h) {
  fl_font(label->font, label->size);
  w = 0;
  h = 0;
  fl_measure(label->value, w, h);
  w += Gutter(label->size);
}

}  // namespace

void FltkBackend::ShowSystemMenu(TopWindow& top, int x, int y) {
  if (!WinIsWindowEnabled(top.hwndFrame())) return;  // a dialog of it is up
  const HWND hwndSysMenu = WinWindowFromID(top.hwndFrame(), FID_SYSMENU);
  WindowView menu;
  if (!WinQueryWindowView(hwndSysMenu, &menu) || menu.menuItems.empty()) return;
  const HWND hwndPullDown = menu.menuItems[0].item.hwndSubMenu;
  WindowView pullDown;
  if (!WinQueryWindowView(hwndPullDown, &pullDown)) return;

  // Labels first: the items point into them.
  std::vector<std::string> labels;
  for (const MenuEntry& entry : pullDown.menuItems) labels.push_back(MenuLabel(entry.szText));
  Fl::set_labeltype(kItemLabel, DrawItemLabel, MeasureItemLabel);
  Fl::set_labeltype(kCheckedItemLabel, DrawCheckedItemLabel, MeasureItemLabel);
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
    item.labeltype(fChecked ? kCheckedItemLabel : kItemLabel);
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
