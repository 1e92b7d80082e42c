// The desktop around the window as the window manager keeps it: its work
// area and the frame it draws.
#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "fltk_backend.h"
#include "winlayer/win.h"

namespace kelvora::fltk {

namespace {

std::vector<LONG> Cardinals(Window window, const char* szAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  std::vector<LONG> values;
  if (XGetWindowProperty(fl_display, window, XInternAtom(fl_display, szAtom, False), 0, 1024, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32 && data != nullptr) {
    const auto* longs = reinterpret_cast<const long*>(data);
    for (unsigned long i = 0; i < count; ++i) values.push_back(static_cast<LONG>(longs[i]));
  }
  if (data != nullptr) XFree(data);
  return values;
}

struct Edges {
  LONG left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace

// The desktop's work area (EWMH: the screen less the struts of panels and
// docks), less what the window manager's frame adds to the layer's own.
// Before the window is shown its frame is taken to be the layer's.
RECTL FltkBackend::WorkArea(HWND hwndFrame) const {
  const Window root = RootWindow(fl_display, fl_screen);
  LONG x = 0, y = 0, cx = metrics_.cxDesktop, cy = metrics_.cyDesktop;
  const std::vector<LONG> desktop = Cardinals(root, "_NET_CURRENT_DESKTOP");
  const std::vector<LONG> areas = Cardinals(root, "_NET_WORKAREA");
  const std::size_t i = desktop.empty() ? 0 : 4 * static_cast<std::size_t>(desktop[0]);
  if (i + 4 <= areas.size() && areas[i + 2] > 0 && areas[i + 3] > 0) {
    x = areas[i];
    y = areas[i + 1];
    cx = areas[i + 2];
    cy = areas[i + 3];
  }
  const auto it = nodes_.find(hwndFrame);
  WindowView frame;
  if (it == nodes_.end() || it->second.kind != Kind::Frame ||
      !WinQueryWindowView(hwndFrame, &frame)) {
    return {x, metrics_.cyDesktop - (y + cy), x + cx, metrics_.cyDesktop - y};
  }
  TopWindow& top = *it->second.top;
  const RECTL content = ContentOf(top);
  const Edges layer{content.xLeft, frame.rcl.xRight - frame.rcl.xLeft - content.xRight,
                    frame.rcl.yTop - frame.rcl.yBottom - content.yTop, content.yBottom};
  Edges drawn = layer;
  if (top.shown()) {
    // No extents: no window manager draws a frame.
    const std::vector<LONG> extents = Cardinals(fl_xid(&top), "_NET_FRAME_EXTENTS");
    drawn = extents.size() >= 4 ? Edges{extents[0], extents[1], extents[2], extents[3]} : Edges{};
  }
  const LONG xLeft = x + drawn.left - layer.left;
  const LONG xRight = x + cx - drawn.right + layer.right;
  const LONG yTop = y + drawn.top - layer.top;  // from the top of the screen
  const LONG yBottom = y + cy - drawn.bottom + layer.bottom;
  return {xLeft, metrics_.cyDesktop - yBottom, xRight, metrics_.cyDesktop - yTop};
}

}  // namespace kelvora::fltk
