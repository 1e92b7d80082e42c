/*
 * Appends the items of kSystemMenuItems to the pull-down of the frame's system menu and sets the
 * title bar's text; the frame must already own the client and have both controls.
 */
#include "system_menu.h"

#include "resources/ids.h"
#include "resources/resources.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

void SetupSystemMenu(HWND hwnd) {
  const HWND hwndFrame = WinQueryWindow(hwnd, QW_OWNER);
  const HWND hwndSysMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
  // The system menu has one top-level item; its pull-down is what opens.
  const USHORT idTop =
      SHORT1FROMMR(WinSendMsg(hwndSysMenu, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), 0));
  MENUITEM mi;
  WinSendMsg(hwndSysMenu, MM_QUERYITEM, MPFROM2SHORT(idTop, 0), MPFROMP(&mi));
  for (const MenuItemResource& item : kSystemMenuItems) {
    // Where a window cannot be kept above the others, the item is still listed but disabled.
    const USHORT afAttribute = item.id == IDM_ONTOP && !WinCanSetFrameAbove() ? MIA_DISABLED : 0;
    MENUITEM miNew{MIT_END, item.afStyle, afAttribute, item.id, NULLHANDLE, 0};
    WinSendMsg(mi.hwndSubMenu, MM_INSERTITEM, MPFROMP(&miNew), MPFROMP(item.szText));
  }
  WinSetWindowText(WinWindowFromID(hwndFrame, FID_TITLEBAR), szWindowTitle);
}
