#include "fltk_backend.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "backend/display_backend.h"
#include "code_page.h"
#include "keys.h"
#include "popups.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace {

// The system font is 10 points, the size the templates were laid out for.
constexpr int kSystemFontPoints = 10;

// Xft.dpi when the desktop sets it, otherwise the screen's own resolution.
double DisplayDpi(Display* display) {
  if (const char* szDb = XResourceManagerString(display); szDb != nullptr) {
    XrmInitialize();
    if (XrmDatabase db = XrmGetStringDatabase(szDb)) {
      char* szType = nullptr;
      XrmValue value{};
      double dpi = 0;
      if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &szType, &value) && value.addr != nullptr) {
        dpi = std::atof(value.addr);
      }
      XrmDestroyDatabase(db);
      if (dpi >= 48 && dpi <= 600) return dpi;
    }
  }
  const int screen = DefaultScreen(display);
  const int mm = DisplayHeightMM(display, screen);
  const double dpi = mm > 0 ? DisplayHeight(display, screen) * 25.4 / mm : 96.0;
  return dpi >= 48 && dpi <= 600 ? dpi : 96.0;
}

// "~X" marks a mnemonic; the menu's own marker is "&".
std::string MenuLabel(std::string_view szText) {
  std::string out;
  const std::string utf8 = Utf8FromCp866(szText);
  for (const char ch : utf8) {
    if (ch == '~') {
      out += '&';
    } else if (ch == '&' || ch == '@') {
      out += ch;
      out += ch;
    } else {
      out += ch;
    }
  }
  return out;
}

std::string PlainMenuLabel(std::string_view szText) {
  std::string out = Utf8FromCp866(szText);
  std::erase(out, '~');
  return out;
}

}  // namespace

FltkBackend::FltkBackend() = default;
FltkBackend::~FltkBackend() = default;

bool FltkBackend::Open() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("kelvora: no display could be opened; kelvora --keys SEQUENCE runs without one\n",
               stderr);
    return false;
  }
  fl_open_display(display);
  look_.dpi = DisplayDpi(display);
  look_.sysFontPx =
      std::max(8, static_cast<int>(std::lround(kSystemFontPoints * look_.dpi / 72.0)));
  fl_font(FL_HELVETICA, look_.sysFontPx);
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  look_.cxChar = std::max(2, static_cast<int>(std::lround(fl_width(kAlphabet, 52) / 52.0)));
  look_.cyChar = std::max(4, fl_height());
  const int screen = DefaultScreen(display);
  metrics_.cxDesktop = DisplayWidth(display, screen);
  metrics_.cyDesktop = DisplayHeight(display, screen);
  metrics_.cxChar = look_.cxChar;
  metrics_.cyChar = look_.cyChar;
  // The main window's frame is the window manager's; these are the layer's
  // own arithmetic for it and the border drawn around the dialogs.
  metrics_.cxBorder = metrics_.cyBorder = look_.Px(3);
  metrics_.cyTitleBar = look_.Px(20);
  if (const char* sz = std::getenv("KELVORA_STATE_FILE"); sz != nullptr) szStateFile_ = sz;
  if (const char* sz = std::getenv("KELVORA_PAINT_FD"); sz != nullptr) fdPainted_ = std::atoi(sz);
  fDirty_ = true;
  return true;
}

void FltkBackend::Close() {
  helpWindows_.clear();
  for (TopWindow* top : tops_) delete top;
  tops_.clear();
  nodes_.clear();
  if (fl_display != nullptr) fl_close_display();
}

void FltkBackend::CreateTop(HWND hwnd, const WindowView& view) {
  const int w = std::max(1, static_cast<int>(view.rcl.xRight - view.rcl.xLeft));
  const int h = std::max(1, static_cast<int>(view.rcl.yTop - view.rcl.yBottom));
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
  } else if (view.szClass == WC_BUTTON || view.szClass == WC_STATIC) {
    ControlKind kind = ControlKind::Text;
    if (view.szClass == WC_BUTTON) {
      kind = (view.flStyle & BS_KINDMASK) == BS_RADIOBUTTON ? ControlKind::Selector
                                                            : ControlKind::PushButton;
    } else if ((view.flStyle & SS_KINDMASK) == SS_GROUPBOX) {
      kind = ControlKind::GroupBox;
    } else if ((view.flStyle & SS_KINDMASK) == SS_ICON) {
      kind = ControlKind::Icon;
    }
    node.kind = Kind::Control;
    node.control = new Control(hwnd, kind);
    top->add(node.control);
    node.control->Refresh(view, look_, top->color());
  } else if (parent->second.kind == Kind::Frame && view.id == FID_CLIENT) {
    node.kind = Kind::Client;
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
  const auto it = nodes_.find(hwnd);
  if (it == nodes_.end()) return;
  fDirty_ = true;
  const Node node = it->second;
  nodes_.erase(it);
  if (node.kind == Kind::Control && node.top != nullptr) {
    node.top->remove(node.control);
    delete node.control;
  } else if (node.kind == Kind::Frame) {
    std::erase(tops_, node.top);
    if (trackTop_ == node.top) {
      trackTop_ = nullptr;
      fTracking_ = false;
    }
    node.top->hide();
    delete node.top;
  } else if (node.kind == Kind::Help) {
    helpWindows_.erase(hwnd);
    shown.szHelpTitle.clear();
    shown.idHelpPanel = -1;
  }
}

void FltkBackend::WindowChanged(HWND hwnd, WindowChange what) {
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

// A window's rectangle relative to its frame, summed up the parents.
RECTL FltkBackend::RectInFrame(HWND hwnd) const {
  WindowView view;
  if (!WinQueryWindowView(hwnd, &view)) return {};
  RECTL rcl = view.rcl;
  HWND hwndParent = view.hwndParent;
  while (true) {
    const auto it = nodes_.find(hwndParent);
    if (it == nodes_.end() || it->second.kind == Kind::Frame) break;
    WindowView parent;
    if (!WinQueryWindowView(hwndParent, &parent)) break;
    rcl.xLeft += parent.rcl.xLeft;
    rcl.xRight += parent.rcl.xLeft;
    rcl.yBottom += parent.rcl.yBottom;
    rcl.yTop += parent.rcl.yBottom;
    hwndParent = parent.hwndParent;
  }
  return rcl;
}

// The main window shows its client, all of it; the frame's border and
// title bar are the window manager's. A dialog shows all of its frame.
void FltkBackend::Layout(TopWindow& top) {
  WindowView frame;
  if (!WinQueryWindowView(top.hwndFrame(), &frame)) return;
  RECTL content{0, 0, frame.rcl.xRight - frame.rcl.xLeft, frame.rcl.yTop - frame.rcl.yBottom};
  if (top.fMain) {
    if (const HWND hwndClient = WinWindowFromID(top.hwndFrame(), FID_CLIENT)) {
      content = RectInFrame(hwndClient);
    }
  }
  top.rclContent = content;
  const int w = std::max(1, static_cast<int>(content.xRight - content.xLeft));
  const int h = std::max(1, static_cast<int>(content.yTop - content.yBottom));
  top.fSyncing = true;
  top.size(w, h);
  top.fSyncing = false;
  top.size_range(w, h, w, h);
  for (const auto& [hwnd, node] : nodes_) {
    if (node.top != &top || node.control == nullptr) continue;
    const RECTL r = RectInFrame(hwnd);
    node.control->resize(
        static_cast<int>(r.xLeft - content.xLeft), static_cast<int>(content.yTop - r.yTop),
        static_cast<int>(r.xRight - r.xLeft), static_cast<int>(r.yTop - r.yBottom));
  }
  top.redraw();
  PlaceTop(top);
}

void FltkBackend::PlaceTop(TopWindow& top) {
  WindowView frame;
  if (!WinQueryWindowView(top.hwndFrame(), &frame)) return;
  const int x = static_cast<int>(frame.rcl.xLeft + top.rclContent.xLeft);
  const int y = static_cast<int>(metrics_.cyDesktop - (frame.rcl.yBottom + top.rclContent.yTop));
  top.fSyncing = true;
  top.position(x, y);
  top.fSyncing = false;
}

void FltkBackend::MovedByUser(TopWindow& top) {
  const LONG x = top.x() - top.rclContent.xLeft;
  const LONG y = metrics_.cyDesktop - top.y() - top.rclContent.yTop;
  top.fSyncing = true;
  WinSetWindowPos(top.hwndFrame(), HWND_TOP, x, y, 0, 0, SWP_MOVE);
  top.fSyncing = false;
}

void FltkBackend::UpdateIconName(TopWindow& top) {
  // The task-list entry names the minimized window.
  for (const SWCNTRL& entry : WinQuerySwitchList(NULLHANDLE)) {
    if (entry.hwnd != top.hwndFrame()) continue;
    const std::string szName = Utf8FromCp866(entry.szSwtitle);
    if (szName != top.szIconName) {
      top.szIconName = szName;
      top.iconlabel(top.szIconName.c_str());
    }
  }
}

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

void FltkBackend::Pump() {
  for (TopWindow* top : std::vector<TopWindow*>(tops_)) {
    if (top->fPendingShow) ShowTop(*top);
    if (top->fMain && top->shown()) UpdateIconName(*top);
  }
  Fl::flush();
  if (fdPainted_ >= 0) {
    for (TopWindow* top : tops_) {
      if (!top->fMain || !top->fPainted) continue;
      XSync(fl_display, False);
      static constexpr char kLine[] = "painted\n";
      if (write(fdPainted_, kLine, sizeof kLine - 1) < 0) {
        // The reader is gone; nothing to tell.
      }
      close(fdPainted_);
      fdPainted_ = -1;
      break;
    }
  }
  // The report says what is on the screen: it waits for a new window's
  // first paint and for the drawing to reach the server.
  const bool fAllPainted = std::none_of(tops_.begin(), tops_.end(), [](TopWindow* top) {
    return top->shown() && top->visible() && !top->fPainted;
  });
  if (fDirty_ && fAllPainted && !szStateFile_.empty()) {
    XSync(fl_display, False);
    WriteState();
  }
  if (fAllPainted || szStateFile_.empty()) fDirty_ = false;
  Fl::wait();
}

bool FltkBackend::WaitInput(HWND) {
  const bool fAnyWindow = std::any_of(
      tops_.begin(), tops_.end(), [](TopWindow* top) { return top->shown() || top->fPendingShow; });
  // Without a window no input can come; the loop ends.
  if (!fAnyWindow && helpWindows_.empty()) return false;
  Pump();
  return true;
}

void FltkBackend::BackgroundPress(TopWindow& top, int button, int x, int y) {
  if (!top.fMain) return;
  const HWND hwndClient = WinWindowFromID(top.hwndFrame(), FID_CLIENT);
  if (button == FL_LEFT_MOUSE && hwndClient != NULLHANDLE) {
    fPressPending_ = true;
    trackTop_ = &top;
    WinInputButton1Down(hwndClient, {x, top.h() - 1 - y});
  } else if (button == FL_RIGHT_MOUSE) {
    ShowSystemMenu(top, x, y);
  }
}

void FltkBackend::MoveTracked(TopWindow& top) {
  top.position(top.xPressWin + (top.xLastRoot - top.xPressRoot),
               top.yPressWin + (top.yLastRoot - top.yPressRoot));
}

void FltkBackend::Dragged(TopWindow& top) {
  if (Tracking(top)) MoveTracked(top);
}

bool FltkBackend::EndPointerTracking(TopWindow& top) {
  if (!Tracking(top) || fTrackByButton_) return false;
  fTracking_ = false;
  return true;
}

// The window follows the pointer: while the button that started it is
// held, or, from the menu's Move, until the next click.
void FltkBackend::TrackFrame(HWND hwndFrame, USHORT fsTrack) {
  const auto it = nodes_.find(hwndFrame);
  if (it == nodes_.end() || it->second.kind != Kind::Frame || (fsTrack & TF_MOVE) == 0) return;
  TopWindow& top = *it->second.top;
  if (!top.shown()) return;
  fTracking_ = true;
  trackTop_ = &top;
  fTrackByButton_ = fPressPending_;
  fPressPending_ = false;
  if (fTrackByButton_) {
    MoveTracked(top);  // where the pointer went before tracking began
    while (fTracking_ && top.fButtonDown && top.shown()) Pump();
    if (fTracking_) MoveTracked(top);
  } else {
    Fl::get_mouse(top.xPressRoot, top.yPressRoot);
    top.xLastRoot = top.xPressRoot;
    top.yLastRoot = top.yPressRoot;
    top.xPressWin = top.x();
    top.yPressWin = top.y();
    Fl::grab(&top);
    while (fTracking_ && top.shown()) Pump();
    Fl::grab(nullptr);
  }
  fTracking_ = false;
  trackTop_ = nullptr;
}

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
    szShown +=
        PlainMenuLabel(entry.szText) + (fOff ? " (off)" : "") + (fChecked ? " (on)" : "") + "|";
  }
  items.push_back(Fl_Menu_Item{});
  shown.szMenu = szShown;
  fDirty_ = true;
  Fl::flush();
  if (!szStateFile_.empty()) WriteState();
  const Fl_Menu_Item* chosen = items.front().popup(x, y);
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

namespace {

// The toolkit folds the keypad into the cursor keys; the key's second
// level tells the keypad's digits apart.
int KeypadKey(int key) {
  if (fl_xevent == nullptr || (fl_xevent->type != KeyPress && fl_xevent->type != KeyRelease)) {
    return key;
  }
  XKeyEvent event = fl_xevent->xkey;
  const KeySym ks = XLookupKeysym(&event, 1);
  if (ks >= XK_KP_0 && ks <= XK_KP_9) return FL_KP + '0' + static_cast<int>(ks - XK_KP_0);
  if (ks == XK_KP_Decimal) return FL_KP + '.';
  return key;
}

}  // namespace

bool FltkBackend::Key(TopWindow& top, bool fDown) {
  const bool fXKey =
      fl_xevent != nullptr && (fl_xevent->type == KeyPress || fl_xevent->type == KeyRelease);
  const unsigned keycode = fXKey ? fl_xevent->xkey.keycode : 0;
  const KeyResult key =
      TranslateKey({KeypadKey(Fl::event_key()), Fl::event_state(),
                    std::string_view(Fl::event_text(),
                                     static_cast<std::size_t>(std::max(0, Fl::event_length()))),
                    keycode, fDown});
  switch (key.action) {
    case KeyAction::Ignore:
      return true;
    case KeyAction::Close:
      CloseRequested(top);
      return true;
    case KeyAction::SystemMenu:
      if (top.fMain) ShowSystemMenu(top, 0, 0);
      return true;
    case KeyAction::Message:
      break;
  }
  if (!top.fMain) {
    // A dialog: Enter and the space bar press its button, Esc closes it.
    if (!fDown) return true;
    if (key.usVk == VK_ESC) {
      WinInputClose(top.hwndFrame());
    } else if (key.usVk == VK_ENTER || (key.usChar == ' ' && (key.fsFlags & KC_CHAR) != 0)) {
      HWND hwndButton = WinQueryFocus(HWND_DESKTOP);
      WindowView view;
      if (!WinQueryWindowView(hwndButton, &view) || view.szClass != WC_BUTTON ||
          WinQueryWindow(hwndButton, QW_PARENT) != top.hwndFrame()) {
        hwndButton = NULLHANDLE;
        for (const auto& [hwnd, node] : nodes_) {
          if (node.top == &top && node.control != nullptr && node.control->isDefault())
            hwndButton = hwnd;
        }
      }
      if (hwndButton != NULLHANDLE) WinInputClick(hwndButton);
    }
    return true;
  }
  WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
  return true;
}

void FltkBackend::CloseRequested(TopWindow& top) { WinInputClose(top.hwndFrame()); }

USHORT FltkBackend::MessageBox(HWND, std::string_view szCaption, std::string_view szText, ULONG) {
  shown.szMessageCaption = Utf8FromCp866(szCaption);
  shown.szMessageText = Utf8FromCp866(szText);
  fDirty_ = true;
  RunMessageBox(*this, shown.szMessageCaption, shown.szMessageText);
  shown.szMessageCaption.clear();
  shown.szMessageText.clear();
  fDirty_ = true;
  return MBID_OK;
}

void FltkBackend::ShowHelp(HWND hwndHelp, const HelpRequest& request, const HelpPanelView* panel) {
  // A panel the library lacks is reported to the application instead.
  if (panel == nullptr) return;
  auto& window = helpWindows_[hwndHelp];
  if (!window) window = std::make_unique<HelpWindow>(hwndHelp, look_);
  window->ShowPanel(*panel);
  shown.szHelpTitle = std::string(panel->szWindowTitle);
  shown.idHelpPanel = request.idPanel;
  fDirty_ = true;
}

Backend* DisplayBackend() {
  static FltkBackend backend;
  return &backend;
}
