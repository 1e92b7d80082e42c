// The clipboard, the window manager's above state, tooltips and the alarm,
// on X11 through FLTK.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>

#include "fltk_backend.h"
#include "winlayer/code_page.h"

namespace kelvora::fltk {

namespace {

// Takes the text that a paste request brings; it lives as long as the
// backend, since an answer may come after the wait has given up.
class PasteReceiver final : public Fl_Widget {
 public:
  PasteReceiver() : Fl_Widget(0, 0, 0, 0) {}
  void draw() override {}
  int handle(int event) override {
    if (event != FL_PASTE) return 0;
    szText.assign(Fl::event_text(), static_cast<std::size_t>(std::max(0, Fl::event_length())));
    fArrived = true;
    return 1;
  }
  std::string szText;
  bool fArrived = false;
};

// Another client answers a selection request within this time or not at all.
constexpr auto kPasteWait = std::chrono::milliseconds(1500);

}  // namespace

void FltkBackend::SetClipboardText(std::string_view szText) {
  const std::string szUtf8 = Utf8TextFromCp866(szText);
  const int len = static_cast<int>(szUtf8.size());
  Fl::copy(szUtf8.c_str(), len, 1);  // CLIPBOARD
  Fl::copy(szUtf8.c_str(), len, 0);  // PRIMARY: a middle click pastes it
}

std::string FltkBackend::ClipboardText() {
  // A request for a selection names a window of ours to receive it, and
  // goes unanswered when nobody holds the clipboard.
  if (Fl::first_window() == nullptr ||
      XGetSelectionOwner(fl_display, XInternAtom(fl_display, "CLIPBOARD", False)) == None) {
    return {};
  }
  if (!pasteReceiver_) {
    Fl_Group::current(nullptr);
    pasteReceiver_ = std::make_unique<PasteReceiver>();
  }
  auto& receiver = static_cast<PasteReceiver&>(*pasteReceiver_);
  receiver.szText.clear();
  receiver.fArrived = false;
  Fl::paste(receiver, 1);
  // A selection held by another client arrives as an event.
  const auto end = std::chrono::steady_clock::now() + kPasteWait;
  while (!receiver.fArrived && std::chrono::steady_clock::now() < end) Fl::wait(0.05);
  return receiver.fArrived ? receiver.szText : std::string();
}

void FltkBackend::SetFrameAbove(HWND hwndFrame, bool fAbove) {
  const auto it = nodes_.find(hwndFrame);
  if (it == nodes_.end() || it->second.kind != Kind::Frame || !it->second.top->shown()) return;
  // The window manager owns the state; a client asks for it (EWMH).
  Display* display = fl_display;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = fl_xid(it->second.top);
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = fAbove ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_ABOVE", False));
  event.xclient.data.l[2] = 0;
  event.xclient.data.l[3] = 1;  // from a normal application
  XSendEvent(display, RootWindow(display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

void FltkBackend::SetToolTip(HWND hwnd, std::string_view szText) {
  const auto it = nodes_.find(hwnd);
  if (it == nodes_.end() || it->second.control == nullptr) return;
  // The widget keeps a pointer to the text; setting it this way (not
  // copy_tooltip) also turns the toolkit's tooltips on.
  std::string& szTip = toolTips_[hwnd];
  szTip = Utf8FromCp866(szText);
  it->second.control->tooltip(szTip.empty() ? nullptr : szTip.c_str());
}

void FltkBackend::Alarm() { fl_beep(FL_BEEP_ERROR); }

}  // namespace kelvora::fltk
