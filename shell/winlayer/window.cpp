// The window tree: creation, destruction, relations, texts, states and
// positions.
#include <unistd.h>

#include <algorithm>

#include "layer.h"
#include "win.h"
#include "window_view.h"

namespace {

// Names must match exactly. Null tells WinCreateWindow that the class is unknown.
PFNWP ClassProc(std::string_view szClass) {
  for (const ClassEntry& entry : Layer().classes) {
    if (entry.szName == szClass) return entry.pfnwp;
  }
  return nullptr;
}

void Unlink(Window& window) {
  if (Window* parent = FindWindow(window.hwndParent)) {
    std::erase(parent->children, window.hwnd);
  }
}

// Takes down a window and all below it. WM_DESTROY goes out while the children still exist, so a
// procedure can still reach its controls. The children follow, newest first; each call removes its
// window from this one's list, which is what ends the loop. The record is erased last because the
// steps before it still use it.
void DestroyTree(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return;
  LayerState& layer = Layer();
  // Cleared before WM_DESTROY, so a handler asking for the focus does not get the dying window. No
  // WM_SETFOCUS is sent for this.
  if (layer.hwndFocus == hwnd) layer.hwndFocus = NULLHANDLE;
  WinSendMsg(hwnd, WM_DESTROY, 0, 0);
  while (!window->children.empty()) DestroyTree(window->children.back());
  if (layer.backend != nullptr) layer.backend->WindowDestroyed(hwnd);
  // A dialog destroyed while modal must leave the stack, or its dead handle would still be taken
  // for the active window.
  std::erase(layer.modalStack, hwnd);
  // Must come before the erase: it reads the parent's handle from the record.
  Unlink(*window);
  layer.windows.erase(hwnd);
}

}  // namespace

// The first entry spells out std::pair so that the type of the whole list can be deduced from it.
// Title bars share the procedure of static controls.
void RegisterPublicClasses() {
  for (auto [szName, pfnwp] : {std::pair{WC_FRAME, &FrameWndProc},
                               {WC_BUTTON, &ButtonWndProc},
                               {WC_STATIC, &StaticWndProc},
                               {WC_TITLEBAR, &StaticWndProc},
                               {WC_MENU, &MenuWndProc},
                               {WC_HELP, &HelpWndProc}}) {
    // Appends without looking for the name, so this belongs before any other registration;
    // ClassProc takes the first match.
    Layer().classes.push_back({std::string(szName), pfnwp});
  }
}

bool WinRegisterClass(HAB hab, std::string_view szClassName, PFNWP pfnWndProc, ULONG, USHORT) {
  LayerState& layer = Layer();
  if (hab == NULLHANDLE || hab != layer.hab || pfnWndProc == nullptr || szClassName.empty()) {
    return false;
  }
  for (ClassEntry& entry : layer.classes) {
    if (entry.szName == szClassName) {
      // Registering a known name replaces its procedure for windows created later. Existing
      // windows keep the one they copied at creation.
      entry.pfnwp = pfnWndProc;
      return true;
    }
  }
  layer.classes.push_back({std::string(szClassName), pfnWndProc});
  return true;
}

// Needs a living parent and a registered class, else returns null. The window is stored, linked to
// its parent and announced to the backend before WM_CREATE is sent, so its procedure can already
// use the handle, for example to create children.
HWND WinCreateWindow(HWND hwndParent, std::string_view szClass, std::string_view szText,
                     ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy, HWND hwndOwner, HWND,
                     USHORT id, ULONG ulCtlData, const PresParams* pp) {
  LayerState& layer = Layer();
  Window* parent = FindWindow(hwndParent);
  const PFNWP pfnwp = ClassProc(szClass);
  if (parent == nullptr || pfnwp == nullptr) return NULLHANDLE;

  auto window = std::make_unique<Window>();
  window->hwnd = layer.hwndNext++;
  window->hwndParent = hwndParent;
  // An unknown owner does not fail the creation; the window simply has none.
  window->hwndOwner = FindWindow(hwndOwner) != nullptr ? hwndOwner : NULLHANDLE;
  window->szClass = std::string(szClass);
  window->pfnwp = pfnwp;
  window->szText = std::string(szText);
  window->id = id;
  window->flStyle = flStyle;
  window->ulCtlData = ulCtlData;
  window->rcl = {x, y, x + cx, y + cy};
  if (pp != nullptr) {
    window->pp = *pp;
    window->szFont = std::string(pp->szFontNameSize);
  }
  // Points the view at the window's own copy of the font name, not the caller's text. The record
  // is on the heap and stays put when its pointer moves into the table, so the view remains valid.
  window->pp.szFontNameSize = window->szFont;
  // Copied out first, since the pointer is empty after the move below.
  const HWND hwnd = window->hwnd;
  layer.windows.emplace(hwnd, std::move(window));
  // Children are kept in creation order, the newest at the back; WinQueryActiveWindow and
  // DestroyTree rely on that.
  parent->children.push_back(hwnd);
  if (layer.backend != nullptr) layer.backend->WindowCreated(hwnd);
  // A window procedure refuses its creation by answering TRUE.
  if (WinSendMsg(hwnd, WM_CREATE, MPFROMLONG(ulCtlData), 0) != MRFALSE) {
    // A window that refuses goes through the full destruction: it still gets WM_DESTROY, and the
    // backend's WindowCreated is matched by WindowDestroyed.
    DestroyTree(hwnd);
    return NULLHANDLE;
  }
  return hwnd;
}

bool WinDestroyWindow(HWND hwnd) {
  if (hwnd == HWND_DESKTOP || FindWindow(hwnd) == nullptr) return false;
  DestroyTree(hwnd);
  return true;
}

bool WinIsWindow(HAB, HWND hwnd) { return FindWindow(hwnd) != nullptr; }

// Looks at direct children only, not deeper. If two share an id, the one created first is found.
HWND WinWindowFromID(HWND hwndParent, USHORT id) {
  const Window* parent = FindWindow(hwndParent);
  if (parent == nullptr) return NULLHANDLE;
  for (HWND hwnd : parent->children) {
    // The lookup needs no null check because DestroyTree unlinks a window from its parent before
    // erasing it, so the list holds living windows.
    if (FindWindow(hwnd)->id == id) return hwnd;
  }
  return NULLHANDLE;
}

HWND WinQueryWindow(HWND hwnd, int cmd) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr) return NULLHANDLE;
  if (cmd == QW_OWNER) return window->hwndOwner;
  if (cmd == QW_PARENT) return window->hwndParent;
  return NULLHANDLE;
}

USHORT WinQueryWindowID(HWND hwnd) {
  const Window* window = FindWindow(hwnd);
  // Zero also stands for a missing window, so it does not prove that the window exists.
  return window != nullptr ? window->id : 0;
}

// The window's own coordinates, with the lower left corner at 0, 0: a window placed at {10, 20,
// 110, 70} gives {0, 0, 100, 50}.
bool WinQueryWindowRect(HWND hwnd, RECTL* prcl) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr || prcl == nullptr) return false;
  *prcl = {0, 0, window->rcl.xRight - window->rcl.xLeft, window->rcl.yTop - window->rcl.yBottom};
  return true;
}

bool WinQueryWindowPos(HWND hwnd, RECTL* prcl) {
  const Window* window = FindWindow(hwnd);
  if (window == nullptr || prcl == nullptr) return false;
  *prcl = window->rcl;
  return true;
}

bool WinSetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr || hwnd == HWND_DESKTOP) return false;
  // With neither flag there is nothing to change, so no notice or message goes out, but the call
  // still succeeds.
  if ((fl & (SWP_MOVE | SWP_SIZE)) == 0) return true;
  RECTL& rcl = window->rcl;
  if ((fl & SWP_MOVE) == 0) {
    x = rcl.xLeft;
    y = rcl.yBottom;
  }
  // Fills in the present size when only moving: {10, 20, 110, 70} moved to 5, 5 keeps 100 by 50
  // and becomes {5, 5, 105, 55}.
  if ((fl & SWP_SIZE) == 0) {
    cx = rcl.xRight - rcl.xLeft;
    cy = rcl.yTop - rcl.yBottom;
  }
  rcl = {x, y, x + cx, y + cy};
  NotifyChange(hwnd, WindowChange::Position);
  // Sent after the new rectangle is stored. It carries no coordinates, so a handler has to query
  // them, and a change of size alone does not send it.
  if ((fl & SWP_MOVE) != 0) WinSendMsg(hwnd, WM_MOVE, 0, 0);
  return true;
}

bool WinSetPresParams(HWND hwnd, const PresParams& pp) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  window->pp = pp;
  // The string is built before the old one is released, so passing the window's own parameters
  // back in works. The view is then set again, because the assignment above left it on the
  // caller's text.
  window->szFont = std::string(pp.szFontNameSize);
  window->pp.szFontNameSize = window->szFont;
  NotifyChange(hwnd, WindowChange::Presentation);
  return true;
}

bool WinSetWindowText(HWND hwnd, std::string_view szText) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  // The copy is complete before the old text goes, so szText may be a view that WinQueryWindowText
  // returned for this same window.
  window->szText = std::string(szText);
  NotifyChange(hwnd, WindowChange::Text);
  return true;
}

bool WinInvalidateWindow(HWND hwnd) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  // A paint is already due, so repeated invalidations before the next read lead to one notice and
  // one WM_PAINT.
  if (window->fInvalid) return true;
  window->fInvalid = true;
  // A backend that draws reads the window again, which paints it.
  NotifyChange(hwnd, WindowChange::Text);
  return true;
}

// Works upwards from the window to the desktop, because the procedure of a dialog or frame may be
// what sets the texts and states of the controls inside it.
void WinUpdateWindow(HWND hwnd) {
  // By handle: a window procedure may change the tree while it paints.
  while (Window* w = FindWindow(hwnd)) {
    // Read before WM_PAINT, whose handler may destroy this window; the walk can then still go on
    // to the parent.
    const HWND hwndParent = w->hwndParent;
    if (w->fInvalid) {
      // Cleared before sending. A handler that reads its own window would otherwise start the same
      // paint again without end, and an invalidation made during the paint would be lost.
      w->fInvalid = false;
      WinSendMsg(hwnd, WM_PAINT, 0, 0);
    }
    if (hwnd == HWND_DESKTOP) break;
    hwnd = hwndParent;
  }
}

// The result is a view into the window's string, good until the text changes or the window is
// destroyed. The window is looked up only after the update, since painting can replace the text or
// remove the window.
std::string_view WinQueryWindowText(HWND hwnd) {
  WinUpdateWindow(hwnd);
  const Window* window = FindWindow(hwnd);
  return window != nullptr ? std::string_view(window->szText) : std::string_view();
}

bool WinSetDlgItemText(HWND hwndDlg, USHORT idItem, std::string_view szText) {
  return WinSetWindowText(WinWindowFromID(hwndDlg, idItem), szText);
}

std::string_view WinQueryDlgItemText(HWND hwndDlg, USHORT idItem) {
  return WinQueryWindowText(WinWindowFromID(hwndDlg, idItem));
}

bool WinEnableWindow(HWND hwnd, bool fEnable) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  // The old state is taken before the style changes, so that the notice and WM_ENABLE go out only
  // on a real change.
  const bool fWasEnabled = (window->flStyle & WS_DISABLED) == 0;
  if (fEnable) {
    window->flStyle &= ~WS_DISABLED;
  } else {
    window->flStyle |= WS_DISABLED;
  }
  if (fWasEnabled != fEnable) {
    // A disabled window cannot keep the focus. It is dropped before WM_ENABLE and without
    // WM_SETFOCUS; no other window receives it.
    if (!fEnable && Layer().hwndFocus == hwnd) Layer().hwndFocus = NULLHANDLE;
    NotifyChange(hwnd, WindowChange::Enabled);
    WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(fEnable ? 1 : 0), 0);
  }
  return true;
}

// Looks at the window's own style only: a control in a disabled dialog still counts as enabled.
// Due paints run first, as they may change the state.
bool WinIsWindowEnabled(HWND hwnd) {
  WinUpdateWindow(hwnd);
  const Window* window = FindWindow(hwnd);
  return window != nullptr && (window->flStyle & WS_DISABLED) == 0;
}

// Unlike the enabled state, this depends on the parents: one hidden window on the way to the
// desktop hides all below it. A chain that ends before the desktop counts as not visible.
bool WinIsWindowVisible(HWND hwnd) {
  for (const Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->hwndParent)) {
    if ((w->flStyle & WS_VISIBLE) == 0) return false;
    if (w->hwnd == HWND_DESKTOP) return true;
  }
  return false;
}

bool WinShowWindow(HWND hwnd, bool fShow) {
  Window* window = FindWindow(hwnd);
  if (window == nullptr) return false;
  const bool fWasShown = (window->flStyle & WS_VISIBLE) != 0;
  window->flStyle = fShow ? (window->flStyle | WS_VISIBLE) : (window->flStyle & ~WS_VISIBLE);
  // Windows inside this one get no WM_SHOW, although their visibility changes with it.
  if (fWasShown != fShow) {
    NotifyChange(hwnd, WindowChange::Visible);
    WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT(fShow ? 1 : 0), 0);
  }
  return true;
}

// Every living window belongs to this process, so the handle only decides between success and
// failure. Either output may be null.
bool WinQueryWindowProcess(HWND hwnd, PID* ppid, TID* ptid) {
  if (FindWindow(hwnd) == nullptr) return false;
  if (ppid != nullptr) *ppid = static_cast<PID>(getpid());
  if (ptid != nullptr) *ptid = 1;  // one thread
  return true;
}

bool WinSetFocus(HWND, HWND hwndFocus) {
  LayerState& layer = Layer();
  if (hwndFocus != NULLHANDLE && FindWindow(hwndFocus) == nullptr) return false;
  const HWND hwndOld = layer.hwndFocus;
  // Setting the same focus again sends nothing.
  if (hwndOld == hwndFocus) return true;
  // Stored before the messages, so both handlers see the new focus when they ask. The old window
  // hears first, with 0 in mp2, then the new one with 1; mp1 names the other window.
  layer.hwndFocus = hwndFocus;
  if (hwndOld != NULLHANDLE)
    WinSendMsg(hwndOld, WM_SETFOCUS, MPFROMHWND(hwndFocus), MPFROMSHORT(0));
  // Clearing the focus ends here: only the window that lost it is told.
  if (hwndFocus != NULLHANDLE) {
    NotifyChange(hwndFocus, WindowChange::Focus);
    WinSendMsg(hwndFocus, WM_SETFOCUS, MPFROMHWND(hwndOld), MPFROMSHORT(1));
  }
  return true;
}

HWND WinQueryFocus(HWND) { return Layer().hwndFocus; }

// The newest modal dialog comes first, whatever has the focus; next the frame around the focus;
// last a visible frame on the desktop.
HWND WinQueryActiveWindow(HWND) {
  LayerState& layer = Layer();
  if (!layer.modalStack.empty()) return layer.modalStack.back();
  if (HWND hwndFrame = FrameOf(layer.hwndFocus)) return hwndFrame;
  const Window* desktop = FindWindow(HWND_DESKTOP);
  if (desktop == nullptr) return NULLHANDLE;
  // From the back, so the most recently created visible frame wins.
  for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it) {
    if (IsClass(*FindWindow(*it), WC_FRAME) && WinIsWindowVisible(*it)) return *it;
  }
  return NULLHANDLE;
}

// Fills a record for a reader outside the window code. A null pview fails, but only after the due
// paints have run.
bool WinQueryWindowView(HWND hwnd, WindowView* pview) {
  WinUpdateWindow(hwnd);
  const Window* window = FindWindow(hwnd);
  if (window == nullptr || pview == nullptr) return false;
  WindowView& view = *pview;
  view.hwnd = hwnd;
  view.hwndParent = window->hwndParent;
  view.hwndOwner = window->hwndOwner;
  view.szClass = window->szClass;
  view.szText = window->szText;
  view.id = window->id;
  view.flStyle = window->flStyle;
  view.ulCtlData = window->ulCtlData;
  // The enabled flag is the window's own, while the visible flag below takes the parents into
  // account.
  view.fEnabled = (window->flStyle & WS_DISABLED) == 0;
  view.fVisible = WinIsWindowVisible(hwnd);
  view.usChecked = window->usChecked;
  view.rcl = window->rcl;
  view.pp = window->pp;
  // Null when the window's pointer handle is unknown or its icon is no longer in the module.
  view.icon = IconOfPointer(window->hptrIcon);
  view.children = window->children;
  view.menuItems = window->menu;
  view.szToolTip = window->szToolTip;
  view.szAccessibleName = window->szAccessibleName;
  view.accessibleRole = window->accessibleRole;
  return true;
}

// Adds the lower left corner of each window between the view and the ancestor. A control at {5, 5,
// 25, 15} in a group at left 100, bottom 50 becomes {105, 55, 125, 65}.
RECTL WinRectInAncestor(const WindowView& view, HWND hwndAncestor) {
  RECTL rcl = view.rcl;
  HWND hwndParent = view.hwndParent;
  // Stops before adding the ancestor's own position, since the result is relative to it. If the
  // ancestor is not among the parents, the walk ends at the desktop and gives desktop coordinates.
  while (hwndParent != hwndAncestor && hwndParent != NULLHANDLE && hwndParent != HWND_DESKTOP) {
    WindowView parent;
    if (!WinQueryWindowView(hwndParent, &parent)) break;
    // All four edges move by the same corner, so the size stays as it was.
    rcl.xLeft += parent.rcl.xLeft;
    rcl.xRight += parent.rcl.xLeft;
    rcl.yBottom += parent.rcl.yBottom;
    rcl.yTop += parent.rcl.yBottom;
    hwndParent = parent.hwndParent;
  }
  return rcl;
}
