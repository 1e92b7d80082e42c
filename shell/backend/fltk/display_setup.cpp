// Opening the X display: its resolution, the system font's size and the
// metrics the layer lays its templates out with.
#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fltk_backend.h"
#include "popups.h"
#include "toolkit_options.h"

namespace kelvora::fltk {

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

// A window mapped by the window manager; the toolkit goes on with the event.
int WatchMaps(void* event, void* data) {
  const auto* xevent = static_cast<const XEvent*>(event);
  if (xevent->type == MapNotify) static_cast<FltkBackend*>(data)->Mapped(xevent->xmap.window);
  if (xevent->type == PropertyNotify &&
      xevent->xproperty.atom == XInternAtom(xevent->xproperty.display, "_NET_WM_STATE", False)) {
    static_cast<FltkBackend*>(data)->StateWritten(xevent->xproperty.window);
  }
  return 0;
}

}  // namespace

bool FltkBackend::Open() {
  if (fOpen_) return true;
  FixToolkitOptions();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  fOpen_ = true;
  fl_open_display(display);
  Fl::add_system_handler(WatchMaps, this);
  look_.dpi = DisplayDpi(display);
  look_.sysFontPx =
      std::max(8, static_cast<int>(std::lround(kSystemFontPoints * look_.dpi / 72.0)));
  fl_font(FL_HELVETICA, look_.sysFontPx);
  static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  look_.cxChar = std::max(2, static_cast<int>(std::lround(fl_width(kAlphabet, 52) / 52.0)));
  look_.cyChar = std::max(4, fl_height());
  // Tooltips grow with the rest of the window.
  Fl_Tooltip::size(look_.Px(FL_NORMAL_SIZE));
  const int screen = DefaultScreen(display);
  metrics_.cxDesktop = DisplayWidth(display, screen);
  metrics_.cyDesktop = DisplayHeight(display, screen);
  metrics_.cxChar = look_.cxChar;
  metrics_.cyChar = look_.cyChar;
  // The main window's frame is the window manager's; these are the layer's
  // own arithmetic for it and the border drawn around the dialogs.
  metrics_.cxBorder = metrics_.cyBorder = look_.Px(3);
  metrics_.cyTitleBar = look_.Px(20);
#ifdef KELVORA_TEST_HOOKS
  // What the window shows, and when it first painted, for the tests; a
  // program that is installed has neither and writes nothing.
  if (const char* sz = std::getenv("KELVORA_STATE_FILE"); sz != nullptr) szStateFile_ = sz;
  if (const char* sz = std::getenv("KELVORA_PAINT_FD"); sz != nullptr) fdPainted_ = std::atoi(sz);
#endif
  fDirty_ = true;
  return true;
}

void FltkBackend::Close() {
  fOpen_ = false;
  helpWindows_.clear();
  for (TopWindow* top : tops_) delete top;
  tops_.clear();
  nodes_.clear();
  Fl::remove_system_handler(WatchMaps);
  if (fl_display != nullptr) fl_close_display();
}

}  // namespace kelvora::fltk
