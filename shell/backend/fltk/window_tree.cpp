// One toolkit window per frame and one widget per control, created,
// changed and destroyed as the layer's tree is.
#include <algorithm>
#include <optional>
#include <string>

#include "a11y_link.h"
#include "fltk_backend.h"
#include "popups.h"
#include "winlayer/code_page.h"
#include "winlayer/win.h"

namespace kelvora::fltk {

// The layer's y axis points up, so the height is top minus bottom: a rectangle from y 100 to y 340
// gives 240. An empty one still gets 1 by 1 pixel. The window made here lives until
// WindowDestroyed deletes it.
void FltkBackend::CreateTop(HWND hwnd, const WindowView& view) {
  const int w = std::max(1, static_cast<int>(view.rcl.xRight - view.rcl.xLeft));
  const int h = std::max(1, static_cast<int>(view.rcl.yTop - view.rcl.yBottom));
  // FLTK adds a new widget to the current group, and a new group makes itself current. Clearing it
  // before keeps this window from becoming another's child; clearing it after keeps later widgets
  // out until they are added by hand.
  Fl_Group::current(nullptr);
  auto* top = new TopWindow(*this, hwnd, w, h);
  Fl_Group::current(nullptr);
  top->fDrawnBorder = (view.ulCtlData & FCF_TITLEBAR) == 0;
  // Dialogs keep the system's dialog colour; the calculator's client is
  // filled in the window colour.
  top->color(ColourOfIndex(15, FL_GRAY));
  if (top->fDrawnBorder) top->border(0);
  tops_.push_back(top);
  nodes_[hwnd] = {Kind::Frame, top, nullptr};
}

void FltkBackend::WindowCreated(HWND hwnd) {
  AccessibilityWindowCreated(hwnd);
  WindowView view;
  if (!WinQueryWindowView(hwnd, &view)) return;
  fDirty_ = true;
  if (view.hwndParent == HWND_DESKTOP) {
    if (view.szClass == WC_FRAME) {
      CreateTop(hwnd, view);
    } else {
      nodes_[hwnd] = {view.szClass == WC_HELP ? Kind::Help : Kind::Other, nullptr, nullptr};
    }
    return;
  }
  // A child takes over its parent's toolkit window, so a control attaches to its frame however
  // deep it is nested. The parent must have been reported first; if it is unknown or has no
  // toolkit window, the child gets an empty node and no widget.
  const auto parent = nodes_.find(view.hwndParent);
  if (parent == nodes_.end() || parent->second.top == nullptr) {
    nodes_[hwnd] = {};
    return;
  }
  TopWindow* top = parent->second.top;
  Node node{Kind::Other, top, nullptr};
  if (view.szClass == WC_TITLEBAR) {
    node.kind = Kind::TitleBar;
    top->szTitle = Utf8FromCp866(view.szText);
    top->copy_label(top->szTitle.c_str());
  } else if (view.szClass == WC_MENU) {
    node.kind = Kind::Menu;
  } else if (const std::optional<ControlKind> kind = ControlKindOf(view)) {
    node.kind = Kind::Control;
    node.control = new Control(hwnd, *kind);
    top->add(node.control);
    node.control->Refresh(view, look_, top->color());
  } else if (parent->second.kind == Kind::Frame && view.id == FID_CLIENT) {
    node.kind = Kind::Client;
    // A client directly under the frame marks the main window. The border that CreateTop may have
    // taken off comes back, and ShowTop will not make this window modal.
    top->fMain = true;
    top->fDrawnBorder = false;
    top->border(1);
    // The client paints nothing: the frame fills it in the window colour.
    top->color(FL_WHITE);
  }
  nodes_[hwnd] = node;
  if (top->shown()) Layout(*top);
}

void FltkBackend::WindowDestroyed(HWND hwnd) {
  AccessibilityWindowDestroyed(hwnd);
  const auto it = nodes_.find(hwnd);
  if (it == nodes_.end()) return;
  fDirty_ = true;
  const Node node = it->second;
  nodes_.erase(it);
  if (node.kind == Kind::Control && node.top != nullptr) {
    node.top->remove(node.control);
    delete node.control;
    // A text kept past its window would stay until exit: 32 more at
    // every show of the panel of all bases.
    toolTips_.erase(hwnd);
  } else if (node.kind == Kind::Frame) {
    std::erase(tops_, node.top);
    if (trackTop_ == node.top) {
      trackTop_ = nullptr;
      fTracking_ = false;
    }
    node.top->hide();
    // An FLTK group deletes the widgets still in it, so controls must be reported destroyed before
    // their frame, or their nodes would be left with dead pointers.
    delete node.top;
  } else if (node.kind == Kind::Help) {
    helpWindows_.erase(hwnd);
    shown.szHelpTitle.clear();
    shown.idHelpPanel = -1;
  }
}

void FltkBackend::WindowChanged(HWND hwnd, WindowChange what) {
  AccessibilityWindowChanged(hwnd, what);
  const auto it = nodes_.find(hwnd);
  if (it == nodes_.end() || what == WindowChange::Focus) return;
  const Node& node = it->second;
  WindowView view;
  if (!WinQueryWindowView(hwnd, &view)) return;
  fDirty_ = true;
  switch (node.kind) {
    case Kind::Frame:
      if (what == WindowChange::Position && node.top->shown()) PlaceTop(*node.top);
      if (what == WindowChange::Visible) {
        // Showing is only noted here; ShowTop carries it out and clears the note. Hiding takes
        // effect at once.
        node.top->fPendingShow = view.fVisible;
        if (!view.fVisible) node.top->hide();
      }
      if (what == WindowChange::Icon) {
        node.top->iconImage = view.icon != nullptr ? ImageOfIcon(*view.icon) : nullptr;
        node.top->icon(node.top->iconImage.get());
      }
      break;
    case Kind::TitleBar:
      node.top->szTitle = Utf8FromCp866(view.szText);
      node.top->copy_label(node.top->szTitle.c_str());
      break;
    case Kind::Client:
      if (what == WindowChange::Position && node.top->shown()) Layout(*node.top);
      break;
    case Kind::Control:
      node.control->Refresh(view, look_, node.top->color());
      if (what == WindowChange::Position && node.top->shown()) Layout(*node.top);
      break;
    default:
      break;
  }
}

void FltkBackend::UpdateIconName(TopWindow& top) {
  // The task-list entry names the minimized window.
  for (const SWCNTRL& entry : WinQuerySwitchList(NULLHANDLE)) {
    if (entry.hwnd != top.hwndFrame()) continue;
    const std::string szName = Utf8FromCp866(entry.szSwtitle);
    if (szName != top.szIconName) {
      top.szIconName = szName;
      // FLTK keeps this pointer without copying the text, unlike copy_label, so the string has to
      // live in the window and is handed over again whenever it changes.
      top.iconlabel(top.szIconName.c_str());
    }
  }
}

// The order matters: the layout is done before the window appears, and FLTK wants a window made
// modal before it is shown.
void FltkBackend::ShowTop(TopWindow& top) {
  top.fPendingShow = false;
  Layout(top);
  if (top.fMain) UpdateIconName(top);
  // Dialogs are modal for the calculator.
  if (!top.fMain) top.set_modal();
  top.fPainted = false;
  top.show();
  top.take_focus();
  fDirty_ = true;
}

}  // namespace kelvora::fltk
