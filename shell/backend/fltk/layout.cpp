// Where the toolkit's windows and widgets go: the layer's rectangles in
// pixels, turned to the toolkit's top-down coordinates.
#include <algorithm>

#include "fltk_backend.h"
#include "winlayer/win.h"

namespace kelvora::fltk {

RECTL FltkBackend::ContentOf(const TopWindow& top) const {
  WindowView frame;
  if (!WinQueryWindowView(top.hwndFrame(), &frame)) return {};
  if (top.fMain) {
    WindowView client;
    if (WinQueryWindowView(WinWindowFromID(top.hwndFrame(), FID_CLIENT), &client)) {
      return WinRectInAncestor(client, top.hwndFrame());
    }
  }
  return {0, 0, frame.rcl.xRight - frame.rcl.xLeft, frame.rcl.yTop - frame.rcl.yBottom};
}

// The main window shows its client, all of it; the frame's border and
// title bar are the window manager's. A dialog shows all of its frame.
void FltkBackend::Layout(TopWindow& top) {
  WindowView frame;
  if (!WinQueryWindowView(top.hwndFrame(), &frame)) return;
  const auto rectInFrame = [&](HWND hwnd) {
    WindowView view;
    return WinQueryWindowView(hwnd, &view) ? WinRectInAncestor(view, top.hwndFrame()) : RECTL{};
  };
  const RECTL content = ContentOf(top);
  top.rclContent = content;
  const int w = std::max(1, static_cast<int>(content.xRight - content.xLeft));
  const int h = std::max(1, static_cast<int>(content.yTop - content.yBottom));
  top.fSyncing = true;
  top.size(w, h);
  top.fSyncing = false;
  top.size_range(w, h, w, h);
  for (const auto& [hwnd, node] : nodes_) {
    if (node.top != &top || node.control == nullptr) continue;
    const RECTL r = rectInFrame(hwnd);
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

}  // namespace kelvora::fltk
