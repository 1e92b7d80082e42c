// The clipboard, the window manager's above state, tooltips and the alarm,
// on X11 through FLTK.
// The window FLTK owns the selections with is one of its internals.
#define FL_INTERNALS
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_ask.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "fltk_backend.h"
#include "winlayer/code_page.h"
#include "winlayer/desktop.h"

namespace kelvora::fltk {

namespace {

// Another client answers a selection request within this time or not at all.
constexpr auto kPasteWait = std::chrono::milliseconds(1500);

// An unmapped window of our own receives the text; destroyed after each
// request, so a late answer, or an owner still set on a transfer in parts,
// finds no window to write to.
class Requestor {
 public:
  explicit Requestor(Display* display)
      : display_(display),
        window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {}
  ~Requestor() {
    XDestroyWindow(display_, window_);
    XFlush(display_);
  }
  Requestor(const Requestor&) = delete;
  Requestor& operator=(const Requestor&) = delete;
  ::Window window() const { return window_; }

 private:
  Display* display_;
  ::Window window_;
};

// Waits for the owner's answer to our window alone; the toolkit's events
// stay queued for its own loop.
bool WaitForSelection(Display* display, ::Window window, XEvent* event) {
  const auto end = std::chrono::steady_clock::now() + kPasteWait;
  XFlush(display);
  while (!XCheckTypedWindowEvent(display, window, SelectionNotify, event)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  return true;
}

}  // namespace

void FltkBackend::SetClipboardText(std::string_view szText) {
  const std::string szUtf8 = Utf8TextFromCp866(szText);
  const int len = static_cast<int>(szUtf8.size());
  Fl::copy(szUtf8.c_str(), len, 1);  // CLIPBOARD
  Fl::copy(szUtf8.c_str(), len, 0);  // PRIMARY: a middle click pastes it
  szCopied_ = szUtf8;
}

// The selection is read here rather than by the toolkit, whose paste takes
// any size and mishandles a transfer in parts: one property of at most the
// bound and a byte; anything longer, in parts (INCR) or absent is refused.
std::string FltkBackend::ClipboardText() {
  Display* display = fl_display;
  if (display == nullptr) return {};
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  const ::Window owner = XGetSelectionOwner(display, clipboard);
  if (owner == None) return {};
  // Our own copy: the toolkit would answer the request only from its loop.
  if (owner == fl_message_window) return szCopied_;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const Atom property = XInternAtom(display, "KELVORA-PASTE", False);
  const Requestor requestor(display);
  XConvertSelection(display, clipboard, utf8, property, requestor.window(), CurrentTime);
  XEvent event{};
  if (!WaitForSelection(display, requestor.window(), &event) || event.xselection.property == None) {
    return {};
  }
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Lengths are in 32-bit units: enough for the bound and one byte more.
  const long units = static_cast<long>(kMaxClipboardTextBytes / 4 + 1);
  std::string szText;
  if (XGetWindowProperty(display, requestor.window(), property, 0, units, False, AnyPropertyType,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    const bool fText = (type == utf8 || type == XA_STRING) && format == 8;
    if (fText && after == 0 && count <= kMaxClipboardTextBytes) {
      szText.assign(reinterpret_cast<const char*>(data), count);
    }
  }
  if (data != nullptr) XFree(data);
  return szText;
}

namespace {

// The window manager owns the state; a client asks for it (EWMH).
void AskAbove(::Window xid, bool fAbove) {
  Display* display = fl_display;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xid;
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

bool HasStateAbove(::Window xid) {
  Display* display = fl_display;
  const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool fAbove = false;
  if (XGetWindowProperty(display, xid, XInternAtom(display, "_NET_WM_STATE", False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    fAbove = std::find(atoms, atoms + count, above) != atoms + count;
  }
  if (data != nullptr) XFree(data);
  return fAbove;
}

}  // namespace

// Asked for before the window shows (the setting remembered from the last
// run), the state is kept until the window maps: the window manager
// ignores the request for a window it does not manage yet.
void FltkBackend::SetFrameAbove(HWND hwndFrame, bool fAbove) {
  const auto it = nodes_.find(hwndFrame);
  if (it == nodes_.end() || it->second.kind != Kind::Frame) return;
  TopWindow& top = *it->second.top;
  top.fAbove = fAbove;
  if (top.shown()) AskAbove(fl_xid(&top), fAbove);
}

// A window manager can take the map before it manages the window and then
// drop a request made in between; it writes the state once it manages the
// window, so a state without "above" is asked for again, a few times at most
// in case the window manager refuses it.
void FltkBackend::Mapped(unsigned long xid) {
  for (TopWindow* top : tops_) {
    if (!top->shown() || fl_xid(top) != xid) continue;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, xid, &attributes) != 0) {
      XSelectInput(fl_display, xid, attributes.your_event_mask | PropertyChangeMask);
    }
    top->cAboveAsks = 0;
    if (top->fAbove) AskAbove(xid, true);
  }
}

void FltkBackend::StateWritten(unsigned long xid) {
  constexpr int kMostAsks = 3;
  for (TopWindow* top : tops_) {
    if (!top->fAbove || !top->shown() || fl_xid(top) != xid) continue;
    if (top->cAboveAsks >= kMostAsks || HasStateAbove(xid)) continue;
    ++top->cAboveAsks;
    AskAbove(xid, true);
  }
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
