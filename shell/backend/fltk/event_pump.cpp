// The toolkit's event loop, one round at a time, run whenever the layer's
// queue is empty.
#include <FL/Fl.H>
#include <FL/x.H>
#include <unistd.h>

#include <algorithm>

#include "a11y_link.h"
#include "fltk_backend.h"

namespace kelvora::fltk {

void FltkBackend::Pump() {
  for (TopWindow* top : std::vector<TopWindow*>(tops_)) {
    if (top->fPendingShow) ShowTop(*top);
    if (top->fMain && top->shown()) UpdateIconName(*top);
  }
  Fl::flush();
  for (TopWindow* top : tops_) {
    if (top->fMain && top->fPainted) AccessibilityAfterPaint();
  }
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

}  // namespace kelvora::fltk
