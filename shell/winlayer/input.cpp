// User input turned into messages, as the backend reports it.
#include "input.h"

#include <algorithm>

#include "layer.h"
#include "win.h"

namespace {

// Input reaches a window only when it and every window around it are shown
// and enabled.
bool TakesInput(HWND hwnd, bool fMustBeVisible) {
  WinUpdateWindow(hwnd);  // a key the next paint disables takes nothing
  for (const Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->hwndParent)) {
    if ((w->flStyle & WS_DISABLED) != 0) return false;
    if (fMustBeVisible && (w->flStyle & WS_VISIBLE) == 0) return false;
    if (w->hwnd == HWND_DESKTOP) return true;
  }
  return false;
}

// Commands of a submenu go to the owner of the menu bar it hangs from.
HWND CommandTarget(HWND hwndMenu) {
  HWND hwnd = WinQueryWindow(hwndMenu, QW_OWNER);
  while (hwnd != NULLHANDLE && IsClass(*FindWindow(hwnd), WC_MENU)) {
    hwnd = WinQueryWindow(hwnd, QW_OWNER);
  }
  return hwnd;
}

void PostToHelp(HWND hwndHelp, USHORT msg) {
  const Window* help = FindWindow(hwndHelp);
  if (help == nullptr || !IsClass(*help, WC_HELP)) return;
  WinPostMsg(hwndHelp, msg, 0, 0);
}

}  // namespace

void WinInputClick(HWND hwndControl) {
  const Window* control = FindWindow(hwndControl);
  if (control == nullptr || !IsClass(*control, WC_BUTTON) || !TakesInput(hwndControl, true)) return;
  if ((control->flStyle & BS_NOPOINTERFOCUS) == 0) WinSetFocus(HWND_DESKTOP, hwndControl);
  if ((control->flStyle & BS_KINDMASK) == BS_RADIOBUTTON) {
    WinPostMsg(control->hwndOwner, WM_CONTROL, MPFROM2SHORT(control->id, BN_CLICKED),
               MPFROMHWND(hwndControl));
  } else {
    WinPostMsg(control->hwndOwner, WM_COMMAND, MPFROMSHORT(control->id),
               MPFROM2SHORT(CMDSRC_PUSHBUTTON, 1));
  }
}

void WinInputMenuItem(HWND hwndMenu, USHORT idItem) {
  const MenuEntry* entry = FindMenuItem(hwndMenu, idItem);
  if (entry == nullptr || !TakesInput(hwndMenu, false)) return;
  const USHORT afStyle = entry->item.afStyle;
  if ((afStyle & (MIS_SEPARATOR | MIS_SUBMENU)) != 0) return;
  const USHORT msg = (afStyle & MIS_SYSCOMMAND) != 0 ? WM_SYSCOMMAND : WM_COMMAND;
  WinPostMsg(CommandTarget(hwndMenu), msg, MPFROMSHORT(idItem), MPFROM2SHORT(CMDSRC_MENU, 1));
}

void WinInputChar(USHORT fsFlags, UCHAR cRepeat, UCHAR ucScan, USHORT usChar, USHORT usVk) {
  const HWND hwndFocus = WinQueryFocus(HWND_DESKTOP);
  if (hwndFocus == NULLHANDLE || !TakesInput(hwndFocus, true)) return;
  WinPostMsg(hwndFocus, WM_CHAR, MPFROMSH2CH(fsFlags, cRepeat, ucScan), MPFROM2SHORT(usChar, usVk));
}

void WinInputButton1Down(HWND hwnd, POINTL ptl) {
  if (!TakesInput(hwnd, true)) return;
  WinPostMsg(hwnd, WM_BUTTON1DOWN,
             MPFROM2SHORT(static_cast<USHORT>(ptl.x), static_cast<USHORT>(ptl.y)), 0);
}

void WinInputWheel(HWND hwnd, int cLines) {
  // A disabled key (the tape's scroll key at its end) leaves the wheel to
  // the window around it.
  const Window* window = FindWindow(hwnd);
  while (window != nullptr && window->hwnd != HWND_DESKTOP && !TakesInput(window->hwnd, true)) {
    window = FindWindow(window->hwndParent);
  }
  if (window == nullptr || window->hwnd == HWND_DESKTOP || cLines == 0) return;
  hwnd = window->hwnd;
  const auto cAbs = static_cast<USHORT>(std::min(cLines < 0 ? -cLines : cLines, 0x7FFF));
  WinPostMsg(hwnd, WM_VSCROLL, MPFROMSHORT(window->id),
             MPFROM2SHORT(cAbs, cLines < 0 ? SB_LINEUP : SB_LINEDOWN));
}

void WinInputClose(HWND hwndFrame) {
  const Window* frame = FindWindow(hwndFrame);
  if (frame == nullptr || !IsClass(*frame, WC_FRAME)) return;
  WinPostMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, 1));
}

void WinInputKeysHelp(HWND hwndHelp) { PostToHelp(hwndHelp, HM_KEYS_HELP); }

void WinInputContents(HWND hwndHelp) { PostToHelp(hwndHelp, HM_EXT_HELP); }
