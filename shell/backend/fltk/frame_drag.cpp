// Presses on a window's background: dragging the frame, or its system menu.
#include <FL/Fl.H>

#include "fltk_backend.h"
#include "winlayer/desktop.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace kelvora::fltk {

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

// The whole window stays in the work area, with or without a window
// manager to keep it there.
void FltkBackend::MoveTracked(TopWindow& top) {
  WindowView frame;
  if (!WinQueryWindowView(top.hwndFrame(), &frame)) return;
  const LONG cx = frame.rcl.xRight - frame.rcl.xLeft;
  const LONG cy = frame.rcl.yTop - frame.rcl.yBottom;
  const LONG x = top.xPressWin + (top.xLastRoot - top.xPressRoot) - top.rclContent.xLeft;
  const LONG y =
      metrics_.cyDesktop - (top.yPressWin + (top.yLastRoot - top.yPressRoot)) - top.rclContent.yTop;
  const RECTL fitted = FitIntoArea({x, y, x + cx, y + cy}, WorkArea(top.hwndFrame()));
  top.position(static_cast<int>(fitted.xLeft + top.rclContent.xLeft),
               static_cast<int>(metrics_.cyDesktop - (fitted.yBottom + top.rclContent.yTop)));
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

}  // namespace kelvora::fltk
