// Menus: an ordered list of items, each text, separator or submenu.
#include <algorithm>

#include "layer.h"
#include "win.h"

namespace {

inline constexpr MRESULT MIT_ERROR = 0xFFFF;

MRESULT InsertItem(HWND hwnd, const MENUITEM* pmi, const char* pszText) {
  if (pmi == nullptr) return MIT_ERROR;
  Window* menu = FindWindow(hwnd);
  // The text is used only for an item flagged MIS_TEXT; otherwise the entry gets an empty string.
  MenuEntry entry{*pmi, (pmi->afStyle & MIS_TEXT) != 0 && pszText != nullptr ? pszText : ""};
  const auto count = static_cast<SHORT>(menu->menu.size());
  // A negative position or one past the end appends. With three items, -1 and 7 both become 3,
  // while 1 inserts before the second item. The position actually used is stored and returned.
  const SHORT iPosition = (pmi->iPosition < 0 || pmi->iPosition > count) ? count : pmi->iPosition;
  entry.item.iPosition = iPosition;
  menu->menu.insert(menu->menu.begin() + iPosition, std::move(entry));
  NotifyChange(hwnd, WindowChange::Items);
  return static_cast<MRESULT>(iPosition);
}

// Searches depth first, testing an item before its submenu, so the first match in that order wins
// when an id occurs twice. The result points into the menu's vector and does not survive an
// insertion there.
const MenuEntry* FindItem(HWND hwnd, USHORT id, bool fSubmenus) {
  const Window* menu = FindWindow(hwnd);
  if (menu == nullptr) return nullptr;
  for (const MenuEntry& entry : menu->menu) {
    if (entry.item.id == id) return &entry;
    if (fSubmenus && entry.item.hwndSubMenu != NULLHANDLE) {
      if (const MenuEntry* found = FindItem(entry.item.hwndSubMenu, id, true)) return found;
    }
  }
  return nullptr;
}

MRESULT QueryItem(HWND hwnd, USHORT id, bool fSubmenus, MENUITEM* pmi) {
  const MenuEntry* entry = FindItem(hwnd, id, fSubmenus);
  if (entry == nullptr || pmi == nullptr) return MRFALSE;
  *pmi = entry->item;
  return MRTRUE;
}

MRESULT SetItemAttr(HWND hwnd, USHORT id, bool fSubmenus, USHORT afMask, USHORT afData) {
  // The windows themselves are not const, so the cast only lets this share the read-only search.
  auto* entry = const_cast<MenuEntry*>(FindItem(hwnd, id, fSubmenus));
  if (entry == nullptr) return MRFALSE;
  USHORT& af = entry->item.afAttribute;
  // Only bits in afMask change. With af 0x0005, mask 0x0004 and data 0, the result is 0x0001.
  af = static_cast<USHORT>((af & ~afMask) | (afData & afMask));
  NotifyChange(hwnd, WindowChange::Items);
  return MRTRUE;
}

MRESULT QueryItemAttr(HWND hwnd, USHORT id, bool fSubmenus, USHORT afMask) {
  const MenuEntry* entry = FindItem(hwnd, id, fSubmenus);
  // A missing item gives 0, the same as an item with none of the asked bits set.
  return entry == nullptr ? 0 : entry->item.afAttribute & afMask;
}

MRESULT ItemIdFromPosition(HWND hwnd, SHORT iPosition) {
  const Window* menu = FindWindow(hwnd);
  if (iPosition < 0 || static_cast<std::size_t>(iPosition) >= menu->menu.size()) return MIT_ERROR;
  return menu->menu[static_cast<std::size_t>(iPosition)].item.id;
}

}  // namespace

const MenuEntry* FindMenuItem(HWND hwndMenu, USHORT id) { return FindItem(hwndMenu, id, true); }

MRESULT MenuWndProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case MM_INSERTITEM:
      return InsertItem(hwnd, PVOIDFROMMP<const MENUITEM>(mp1), PVOIDFROMMP<const char>(mp2));
    case MM_QUERYITEM:
      // The low half of mp1 is the item id; a nonzero high half extends the search to submenus.
      return QueryItem(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, PVOIDFROMMP<MENUITEM>(mp2));
    case MM_SETITEMATTR:
      return SetItemAttr(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, SHORT1FROMMP(mp2),
                         SHORT2FROMMP(mp2));
    case MM_QUERYITEMATTR:
      return QueryItemAttr(hwnd, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, SHORT1FROMMP(mp2));
    case MM_ITEMIDFROMPOSITION:
      return ItemIdFromPosition(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)));
    case MM_QUERYITEMCOUNT:
      return FindWindow(hwnd)->menu.size();
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
