/*
 * Starts a private X server, opens an Xlib connection to it, then sends input to windows and reads
 * their properties and pixels through that connection. XServer owns the server process and the
 * Display that the free functions take. It also installs the error handler that lets a query on a
 * vanished window fail quietly, so it must exist before those queries run. Input functions wait
 * until the server has handled the request, not until the program has reacted. Tests therefore
 * follow them with one of the polling waits, on the program's state file or on the window tree.
 */
#include "x_session.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Keeps empty fields and returns at least one element, so f[0] exists even for a blank line: "a",
// two tabs and "b" give "a", "" and "b". At the last field tab is npos, and substr cuts the
// oversized count to what is left.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::string::size_type start = 0;
  while (true) {
    const auto tab = line.find('\t', start);
    out.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return out;
    start = tab + 1;
  }
}

void Sync(Display* d) { XSync(d, False); }

}  // namespace

// Every early return leaves display_ null, which is what ok() reports.
XServer::XServer(const std::string& szScreen, int dpi) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return;
  // The child keeps the write end across exec: clear its close-on-exec.
  const int fdWrite = dup(fds[1]);
  close(fds[1]);
  std::vector<std::string> args{KELVORA_XVFB, "-displayfd", std::to_string(fdWrite),
                                "-screen",    "0",          szScreen,
                                "-nolisten",  "tcp",        "-noreset"};
  if (dpi > 0) args.insert(args.end(), {"-dpi", std::to_string(dpi)});
  xvfb_.emplace(args, std::vector<std::string>{"PATH=/usr/bin:/bin"});
  // The parent must give up its copy too, or a server that dies early would give no end of file
  // and the loop below would run to its deadline.
  close(fdWrite);
  std::string szNumber;
  pollfd pfd{fds[0], POLLIN, 0};
  const auto deadline = Clock::now() + std::chrono::seconds(15);
  // The number may arrive in pieces, so reading goes on until its newline. The short poll lets the
  // deadline be checked while nothing comes.
  while (Clock::now() < deadline && szNumber.find('\n') == std::string::npos) {
    if (poll(&pfd, 1, 100) > 0) {
      char buf[32];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      szNumber.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fds[0]);
  // Without the newline the number may be cut short: "1" could be the start of "12". A full "99"
  // plus newline becomes ":99".
  if (szNumber.empty() || szNumber.back() != '\n') return;
  szName_ = ":" + szNumber.substr(0, szNumber.size() - 1);
  display_ = XOpenDisplay(szName_.c_str());
  // Another client's window may go between listing it and asking about it
  // (xclip's, a closing menu's): the query fails, the test goes on.
  static XErrorHandler fallback = nullptr;
  const XErrorHandler previous = XSetErrorHandler([](Display* d, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    return fallback != nullptr ? fallback(d, error) : 0;
  });
  // The handler is process-wide and this runs for every XServer. A second one gets the lambda
  // itself back as previous; storing that would make fallback call itself without end.
  if (fallback == nullptr) fallback = previous;
}

XServer::~XServer() {
  // Runs before the members are destroyed, so the connection closes while the server still lives.
  // Xlib ends the process when it finds its connection broken.
  if (display_ != nullptr) XCloseDisplay(display_);
  // The server itself stops with xvfb_.
}

// Built from scratch: of the test's own environment only the two sanitizer variables in the loop
// are copied, and only when set.
std::vector<std::string> ProgramEnv(const std::string& szDisplay, const std::string& szState) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin",
                                  "LSAN_OPTIONS=suppressions=" KELVORA_LSAN_SUPPRESSIONS};
  if (!szDisplay.empty()) env.push_back("DISPLAY=" + szDisplay);
  if (!szState.empty()) env.push_back("KELVORA_STATE_FILE=" + szState);
  for (const char* szName : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* sz = std::getenv(szName)) env.push_back(std::string(szName) + "=" + sz);
  }
  return env;
}

// The predicate is tested before the clock, so it runs at least once, even with a zero timeout,
// and once more after the last sleep.
bool WaitUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!pred()) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The pointer leads into the windows vector and lasts only as long as this state is neither
// changed nor destroyed.
const ShownWindow* ShownState::FindWindow(int id) const {
  for (const ShownWindow& w : windows) {
    if (w.id == id) return &w;
  }
  return nullptr;
}

const ShownControl* ShownState::FindControl(int idWindow, int idControl) const {
  const ShownWindow* w = FindWindow(idWindow);
  if (w == nullptr) return nullptr;
  const auto it = w->controls.find(idControl);
  return it == w->controls.end() ? nullptr : &it->second;
}

// Reads tab-separated records whose first field names their kind; a control belongs to the latest
// window line before it. Lines with too few fields or an unknown kind are skipped.
std::optional<ShownState> ReadState(const std::string& path) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  ShownState state;
  std::string line;
  bool fEnd = false;
  while (std::getline(file, line)) {
    const auto f = Split(line);
    if (f[0] == "end") fEnd = true;
    if (f[0] == "window" && f.size() >= 7) {
      ShownWindow w;
      w.id = std::stoi(f[1]);
      w.szKind = f[2];
      w.fShown = f[3] == "1";
      // One field holds all four numbers, parted by blanks: "10 20 300 200" sets x, y, w and h in
      // that order.
      std::istringstream(f[4]) >> w.x >> w.y >> w.w >> w.h;
      w.szTitle = f[5];
      w.szIconName = f[6];
      state.windows.push_back(w);
    } else if (f[0] == "control" && f.size() >= 8 && !state.windows.empty()) {
      ShownControl c;
      c.id = std::stoi(f[1]);
      c.szKind = f[2];
      c.fEnabled = f[3] == "1";
      c.fChecked = f[4] == "1";
      std::istringstream(f[5]) >> c.x >> c.y >> c.w >> c.h;
      c.szText = f[6];
      c.iMnemonic = std::stoi(f[7]);
      c.fCut = f.size() >= 9 && f[8] == "1";
      state.windows.back().controls[c.id] = c;
    } else if (f[0] == "message" && f.size() >= 3) {
      state.szMessageCaption = f[1];
      state.szMessageText = f[2];
    } else if (f[0] == "menu" && f.size() >= 2) {
      state.szMenu = f[1];
    } else if (f[0] == "help" && f.size() >= 3) {
      state.szHelpTitle = f[1];
      state.idHelpPanel = std::stoi(f[2]);
      // Stays empty when the field is absent, so "not reported" differs from "not cut".
      if (f.size() >= 4) state.fHelpCut = f[3] == "1";
    }
  }
  // No "end" line means the report is still being written; callers treat it like a missing file
  // and poll again.
  if (!fEnd) return std::nullopt;
  return state;
}

bool WaitForState(const std::string& path, const std::function<bool(const ShownState&)>& pred,
                  ShownState* last, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    if (auto state = ReadState(path)) {
      // Stored before the test, so on success it is the matching state. It stays untouched if no
      // complete report was ever read.
      if (last != nullptr) *last = *state;
      if (pred(*state)) return true;
    }
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void MoveTo(Display* d, int x, int y) {
  // Screen -1 means the one the pointer is on; CurrentTime is 0, here a delay of none.
  XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
  Sync(d);
}

void PressButton(Display* d, unsigned button, bool fDown) {
  XTestFakeButtonEvent(d, button, fDown ? True : False, CurrentTime);
  Sync(d);
}

void Click(Display* d, int x, int y, unsigned button) {
  // Button events carry no position, so the pointer must be in place first.
  MoveTo(d, x, y);
  PressButton(d, button, true);
  PressButton(d, button, false);
}

void Key(Display* d, unsigned long keysym, bool fDown) {
  const KeyCode kc = XKeysymToKeycode(d, keysym);
  XTestFakeKeyEvent(d, kc, fDown ? True : False, CurrentTime);
  Sync(d);
}

void Tap(Display* d, unsigned long keysym) {
  Key(d, keysym, true);
  Key(d, keysym, false);
}

void TypeChar(Display* d, char ch) {
  // Latin-1 keysyms equal the character codes. Going through unsigned char keeps a negative char
  // from being sign-extended.
  const auto keysym = static_cast<unsigned long>(static_cast<unsigned char>(ch));
  const KeyCode kc = XKeysymToKeycode(d, keysym);
  // Compares with the key's unshifted symbol: where 'A' shares a key with 'a', level 0 gives 'a',
  // which differs, so Shift is held around the tap.
  const bool fShift = XkbKeycodeToKeysym(d, kc, 0, 0) != keysym;
  if (fShift) Key(d, XK_Shift_L, true);
  Tap(d, keysym);
  if (fShift) Key(d, XK_Shift_L, false);
}

void TypeText(Display* d, const std::string& sz) {
  for (const char ch : sz) TypeChar(d, ch);
}

bool NumLockOn(Display* d) {
  unsigned state = 0;
  XkbGetIndicatorState(d, XkbUseCoreKbd, &state);
  return (state & 2) != 0;  // Num Lock is the second indicator
}

// The root's direct children, bottom of the stack first. Under a window manager that reparents,
// these are its frames, not the program's windows.
std::vector<Window> TopLevelWindows(Display* d) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> out;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) != 0) {
    out.assign(children, children + count);
    XFree(children);
  }
  return out;
}

std::string TextProperty(Display* d, Window w, const char* szAtom) {
  XTextProperty prop{};
  std::string out;
  if (XGetTextProperty(d, w, &prop, XInternAtom(d, szAtom, False)) != 0 && prop.value != nullptr) {
    out.assign(reinterpret_cast<const char*>(prop.value), prop.nitems);
    XFree(prop.value);
  }
  return out;
}

std::vector<long> CardinalProperty(Display* d, Window w, const char* szAtom, const char* szType) {
  Atom type = 0;
  int format = 0;
  unsigned long n = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, szAtom, False), 0, 1 << 20, False,
                         XInternAtom(d, szType, False), &type, &format, &n, &after,
                         &data) == Success &&
      data != nullptr) {
    if (format == 32) {
      // Xlib delivers 32-bit items as an array of long, even where long has 64 bits, so reading
      // them as 32-bit integers would split each value.
      const auto* values = reinterpret_cast<const long*>(data);
      out.assign(values, values + n);
    }
    XFree(data);
  }
  return out;
}

std::vector<std::string> ClassHint(Display* d, Window w) {
  XClassHint hint{};
  std::vector<std::string> out;
  if (XGetClassHint(d, w, &hint) != 0) {
    out = {hint.res_name ? hint.res_name : "", hint.res_class ? hint.res_class : ""};
    XFree(hint.res_name);
    XFree(hint.res_class);
  }
  return out;
}

bool SizeHints(Display* d, Window w, XSizeHints* hints) {
  long supplied = 0;
  return XGetWMNormalHints(d, w, hints, &supplied) != 0;
}

bool Geometry(Display* d, Window w, int* x, int* y, int* width, int* height) {
  XWindowAttributes attrs{};
  if (XGetWindowAttributes(d, w, &attrs) == 0 || attrs.map_state != IsViewable) return false;
  Window child = 0;
  // The attributes give a position relative to the parent; translating the window's own origin
  // gives it on the root. Outputs are written only for a viewable window.
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, x, y, &child);
  *width = attrs.width;
  *height = attrs.height;
  return true;
}

bool WindowViewable(Display* d, Window w) {
  XWindowAttributes attrs{};
  return XGetWindowAttributes(d, w, &attrs) != 0 && attrs.map_state == IsViewable;
}

Window WaitForWindowNamed(Display* d, const std::string& szName) {
  for (int i = 0; i < 500; ++i) {
    for (const Window w : TopLevelWindows(d)) {
      if (TextProperty(d, w, "WM_NAME") == szName && WindowViewable(d, w)) return w;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Counts tooltips as well as menus, since both bypass the window manager; MenuMapped tells them
// apart by height.
bool PopupMapped(Display* d) {
  for (const Window w : TopLevelWindows(d)) {
    XWindowAttributes attrs{};
    if (XGetWindowAttributes(d, w, &attrs) != 0 && attrs.override_redirect &&
        attrs.map_state == IsViewable) {
      return true;
    }
  }
  return false;
}

// A tooltip is a line or three of text; the system menu has a dozen items.
bool MenuMapped(Display* d) {
  for (const Window w : TopLevelWindows(d)) {
    XWindowAttributes attrs{};
    if (XGetWindowAttributes(d, w, &attrs) != 0 && attrs.override_redirect &&
        attrs.map_state == IsViewable && attrs.height >= 100) {
      return true;
    }
  }
  return false;
}

bool WaitForMenuMapped(Display* d, bool fMapped, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (MenuMapped(d) != fMapped) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Returns three bytes a pixel, row by row from the top, so pixel (x, y) starts at 3 * (y * width +
// x). On failure the result is empty and the sizes are left as they were.
std::vector<unsigned char> Capture(Display* d, Window w, int* width, int* height) {
  XWindowAttributes attrs{};
  std::vector<unsigned char> rgb;
  if (XGetWindowAttributes(d, w, &attrs) == 0) return rgb;
  // A window that the window manager is still moving may lie partly off
  // the screen, which the server refuses (BadMatch): no image then.
  XSync(d, False);
  // The sync before this hands errors of earlier requests to the old handler; the one after the
  // request collects its own error before the old handler returns.
  const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XImage* image = XGetImage(d, w, 0, 0, static_cast<unsigned>(attrs.width),
                            static_cast<unsigned>(attrs.height), AllPlanes, ZPixmap);
  XSync(d, False);
  XSetErrorHandler(previous);
  if (image == nullptr) return rgb;
  *width = attrs.width;
  *height = attrs.height;
  for (int y = 0; y < attrs.height; ++y) {
    for (int x = 0; x < attrs.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      // The shifts fit a visual with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
      // pixel 0x123456 gives 12, 34, 56.
      rgb.push_back(static_cast<unsigned char>((p & image->red_mask) >> 16));
      rgb.push_back(static_cast<unsigned char>((p & image->green_mask) >> 8));
      rgb.push_back(static_cast<unsigned char>(p & image->blue_mask));
    }
  }
  XDestroyImage(image);
  return rgb;
}
