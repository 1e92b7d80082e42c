// The window on desktops as users have them: a window manager with a dock
// that reserves a strip at the bottom of a small screen, no window manager
// at all, and a screen of twice the usual resolution.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
// After the test framework: the X headers define macros such as None.
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "png_writer.h"
#include "resources/ids.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMain = IDD_CALC;
constexpr int kAddKey = 279;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }
  int bottom() const { return y + h; }
};

// A dock such as a taskbar, reserving cy pixels at the bottom (or the top)
// of the screen (EWMH struts) for as long as it lives.
class Dock {
 public:
  Dock(Display* d, int cy, bool fTop = false) : d_(d) {
    const int screen = DefaultScreen(d);
    const int cxScreen = DisplayWidth(d, screen);
    const int cyScreen = DisplayHeight(d, screen);
    XSetWindowAttributes attrs{};
    attrs.background_pixel = 0x303030;
    w_ = XCreateWindow(d, DefaultRootWindow(d), 0, fTop ? 0 : cyScreen - cy,
                       static_cast<unsigned>(cxScreen), static_cast<unsigned>(cy), 0,
                       CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attrs);
    const Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each along its
    // edge.
    const long strut[12] = {0,
                            0,
                            fTop ? cy : 0,
                            fTop ? 0 : cy,
                            0,
                            0,
                            0,
                            0,
                            0,
                            fTop ? cxScreen - 1 : 0,
                            0,
                            fTop ? 0 : cxScreen - 1};
    XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(d, w_);
    XSync(d, False);
  }
  ~Dock() {
    XDestroyWindow(d_, w_);
    XSync(d_, False);
  }
  Dock(const Dock&) = delete;
  Dock& operator=(const Dock&) = delete;

 private:
  Display* d_;
  Window w_ = 0;
};

bool HasAtom(Display* d, Window w, const char* szProperty, const char* szAtom) {
  const Atom atom = XInternAtom(d, szAtom, False);
  const std::vector<long> atoms = CardinalProperty(d, w, szProperty, "ATOM");
  return std::find(atoms.begin(), atoms.end(), static_cast<long>(atom)) != atoms.end();
}

// Relative luminance and contrast ratio (WCAG 2).
double Luminance(const std::array<int, 3>& rgb) {
  double l = 0;
  const double weights[3] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = rgb[static_cast<std::size_t>(i)] / 255.0;
    l += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return l;
}

double Contrast(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How the calculator is started besides the desktop.
struct Extras {
  int cyTopDock = 0;           // a second dock, at the top
  std::string szSettings;      // its settings file
  bool fFromTerminal = false;  // standard input and output a terminal
};

class KelvoraOnADesktop : public ::testing::Test {
 protected:
  // An X server with the screen given, a window manager when asked for, a
  // dock of cyDock pixels, then the calculator.
  void Start(const std::string& szScreen, int dpi, bool fWindowManager, int cyDock,
             const Extras& extras = {}) {
    x_ = std::make_unique<XServer>(szScreen, dpi);
    ASSERT_TRUE(x_->ok()) << "Xvfb did not start";
    d_ = x_->display();
    const Window root = DefaultRootWindow(d_);
    // The dock comes first; the window manager takes it as it starts.
    if (cyDock > 0) dock_ = std::make_unique<Dock>(d_, cyDock);
    if (extras.cyTopDock > 0) topDock_ = std::make_unique<Dock>(d_, extras.cyTopDock, true);
    char szDir[] = "/tmp/kelvora-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    dir_ = szDir;
    if (fWindowManager) {
      // Openbox takes the events that come while it starts into a queue of
      // its own and then waits for the server's next: a window mapped then
      // waits with them until some other event comes, perhaps never. It is
      // ready once it runs the command it is given for after its start.
      const std::string szReady = dir_ + "/wm-ready";
      wm_ = std::make_unique<Child>(
          std::vector<std::string>{"/usr/bin/openbox", "--startup", "/usr/bin/touch " + szReady},
          ProgramEnv(x_->name(), ""));
      ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(szReady); }))
          << "openbox did not start";
    }
    if (cyDock > 0) {
      const int cyFree = DisplayHeight(d_, DefaultScreen(d_)) - cyDock - extras.cyTopDock;
      ASSERT_TRUE(WaitUntil([&] {
        const std::vector<long> area = CardinalProperty(d_, root, "_NET_WORKAREA", "CARDINAL");
        return area.size() >= 4 && area[3] == cyFree;
      })) << "the window manager did not reserve the dock's strip: the work area is "
          << WorkArea().x << "," << WorkArea().y << " " << WorkArea().w << "x" << WorkArea().h;
    }
    state_ = dir_ + "/state";
    std::vector<std::string> env = ProgramEnv(x_->name(), state_);
    // Entries of the test's own come first: the first of a name is the one read.
    env.insert(env.begin(), extraEnv_.begin(), extraEnv_.end());
    env.push_back("XDG_CONFIG_HOME=" + dir_);
    if (!extras.szSettings.empty()) {
      ASSERT_EQ(mkdir((dir_ + "/kelvora").c_str(), 0700), 0);
      std::ofstream(dir_ + "/kelvora/settings") << extras.szSettings;
    }
    int fdTerminal = -1;
    if (extras.fFromTerminal) {
      fdPty_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(fdPty_, 0);
      ASSERT_EQ(grantpt(fdPty_), 0);
      ASSERT_EQ(unlockpt(fdPty_), 0);
      fdTerminal = open(ptsname(fdPty_), O_RDWR | O_NOCTTY | O_CLOEXEC);
      ASSERT_GE(fdTerminal, 0);
      env.push_back("TERM=xterm");
    }
    child_ = std::make_unique<Child>(std::vector<std::string>{KELVORA_EXE}, env, fdTerminal, -1,
                                     fdTerminal);
    if (fdTerminal >= 0) close(fdTerminal);
    ASSERT_TRUE(Until([](const ShownState& s) {
      const ShownWindow* w = s.FindWindow(kMain);
      return w != nullptr && w->fShown && s.FindControl(kMain, kAddKey) != nullptr;
    })) << "the calculator window did not open";
    // A window manager has put it into a frame of its own.
    ASSERT_TRUE(WaitUntil([&] {
      std::vector<Window> windows = TopLevelWindows(d_);
      for (const long w : CardinalProperty(d_, root, "_NET_CLIENT_LIST", "WINDOW")) {
        windows.push_back(static_cast<Window>(w));
      }
      for (const Window w : windows) {
        if (TextProperty(d_, w, "WM_NAME") == "Kelvora" && WindowViewable(d_, w)) window_ = w;
      }
      return window_ != 0;
    })) << "no Kelvora window shows";
    if (fWindowManager) {
      ASSERT_TRUE(WaitUntil([&] {
        return CardinalProperty(d_, window_, "_NET_FRAME_EXTENTS", "CARDINAL").size() == 4;
      })) << "openbox did not manage the window";
    }
  }

  void TearDown() override {
    child_.reset();
    if (fdPty_ >= 0) close(fdPty_);
    fdPty_ = -1;
    window_ = 0;
    topDock_.reset();
    dock_.reset();
    wm_.reset();
    x_.reset();
    if (!dir_.empty()) {
      std::filesystem::remove_all(dir_);
      dir_.clear();
    }
  }

  bool Until(const std::function<bool(const ShownState&)>& pred) {
    return WaitForState(state_, pred, &last_);
  }

  Rect Client() {
    Rect r;
    Geometry(d_, window_, &r.x, &r.y, &r.w, &r.h);
    return r;
  }
  // The client with the window manager's frame around it.
  Rect Frame() {
    Rect r = Client();
    const std::vector<long> e = CardinalProperty(d_, window_, "_NET_FRAME_EXTENTS", "CARDINAL");
    if (e.size() == 4) {
      r = {r.x - static_cast<int>(e[0]), r.y - static_cast<int>(e[2]),
           r.w + static_cast<int>(e[0] + e[1]), r.h + static_cast<int>(e[2] + e[3])};
    }
    return r;
  }
  Rect WorkArea() {
    const std::vector<long> a =
        CardinalProperty(d_, DefaultRootWindow(d_), "_NET_WORKAREA", "CARDINAL");
    if (a.size() >= 4) {
      return {static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
              static_cast<int>(a[3])};
    }
    return {0, 0, DisplayWidth(d_, DefaultScreen(d_)), DisplayHeight(d_, DefaultScreen(d_))};
  }
  bool InWorkArea() {
    const Rect f = Frame(), a = WorkArea();
    return f.x >= a.x && f.y >= a.y && f.right() <= a.right() && f.bottom() <= a.bottom();
  }

  // The centre of a control on the screen.
  void PointAt(int id, int idWindow, int* x, int* y) {
    const ShownControl* c = last_.FindControl(idWindow, id);
    ASSERT_NE(c, nullptr) << "no control " << id;
    const Rect client = Client();
    *x = client.x + c->x + c->w / 2;
    *y = client.y + c->y + c->h / 2;
  }

  // A right click on a key opens the system menu; an item is chosen by its
  // mnemonic.
  void ChooseOnKey(int idKey, char chMnemonic) {
    int x = 0, y = 0;
    PointAt(idKey, kMain, &x, &y);
    // A window manager that has just taken the window may keep a click.
    bool fShown = false;
    for (int i = 0; i < 3 && !fShown; ++i) {
      Click(d_, x, y, 3);
      fShown = WaitForState(
          state_, [](const ShownState& s) { return !s.szMenu.empty(); }, &last_, 3s);
    }
    ASSERT_TRUE(fShown) << "a right click on key " << idKey << " opened no menu";
    ASSERT_TRUE(WaitUntil([&] { return PopupMapped(d_); }));
    TypeChar(d_, chMnemonic);
    ASSERT_TRUE(Until([](const ShownState& s) { return s.szMenu.empty(); }));
  }

  void ShowPanel(bool fShow) {
    ChooseOnKey(kAddKey, 'b');
    ASSERT_TRUE(Until(
        [&](const ShownState& s) { return (s.FindControl(kMain, IDB_BIT0) != nullptr) == fShow; }));
  }

  void SavePng(Window w, const std::string& szName) {
    int cx = 0, cy = 0;
    const auto rgb = Capture(d_, w, &cx, &cy);
    EXPECT_TRUE(WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/" + szName, cx, cy, rgb));
  }

  std::vector<std::string> extraEnv_;  // the program's besides the display and the report
  std::unique_ptr<XServer> x_;
  Display* d_ = nullptr;
  std::unique_ptr<Child> wm_;
  std::unique_ptr<Dock> dock_, topDock_;
  int fdPty_ = -1;
  std::string dir_, state_;
  std::unique_ptr<Child> child_;
  Window window_ = 0;
  ShownState last_;
};

TEST_F(KelvoraOnADesktop, ThePanelKeepsTheWindowInTheWorkAreaAndItOffersOnlyMinimizeAndClose) {
  ASSERT_NO_FATAL_FAILURE(Start("1366x768x24", 96, true, 40));
  EXPECT_TRUE(InWorkArea());
  // The window has one size: nothing to maximize or resize. (Openbox 3.6
  // still draws its maximize button, inert, whatever the hints say.)
  EXPECT_TRUE(WaitUntil([&] {
    return HasAtom(d_, window_, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_CLOSE") &&
           !HasAtom(d_, window_, "_NET_WM_ALLOWED_ACTIONS", "_NET_WM_ACTION_MAXIMIZE_VERT");
  }));
  for (const char* szAction :
       {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}) {
    EXPECT_FALSE(HasAtom(d_, window_, "_NET_WM_ALLOWED_ACTIONS", szAction)) << szAction;
  }
  for (const char* szAction : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE"}) {
    EXPECT_TRUE(HasAtom(d_, window_, "_NET_WM_ALLOWED_ACTIONS", szAction)) << szAction;
  }

  const Rect before = Client();
  TypeText(d_, "255");
  ShowPanel(true);
  ASSERT_TRUE(WaitUntil([&] { return Client().h > before.h && InWorkArea(); }))
      << "the panel put the window at " << Frame().x << "," << Frame().y << " " << Frame().w << "x"
      << Frame().h << ", outside the work area";
  EXPECT_EQ(Client().x, before.x);
  EXPECT_GT(before.y + Client().h, WorkArea().bottom()) << "grown in place it would reach the dock";
  SavePng(DefaultRootWindow(d_), "kelvora-desktop-panel.png");

  // Set bits (0 to 7 of 255) and clear ones differ, and every label reads.
  int cx = 0, cy = 0;
  std::vector<unsigned char> rgb;
  const auto pixel = [&](int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) + static_cast<std::size_t>(x)) *
        3;
    return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
  // The panel's keys are painted in a round after the one that reports the
  // panel: the window is read again until its keys carry something drawn.
  const auto keysDrawn = [&] {
    for (const int bit : {0, 8}) {
      const ShownControl* key = last_.FindControl(kMain, IDB_BIT0 + bit);
      if (key == nullptr || key->y + key->h > cy) return false;
      const std::array<int, 3> back = pixel(key->x + 3, key->y + 3);
      bool fMarked = false;
      for (int y = key->y + 2; y < key->y + key->h - 2 && !fMarked; ++y) {
        for (int x = key->x + 2; x < key->x + key->w - 2 && !fMarked; ++x)
          fMarked = pixel(x, y) != back;
      }
      if (!fMarked) return false;
    }
    return true;
  };
  for (int i = 0; i < 500 && (rgb.empty() || !keysDrawn()); ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    rgb = Capture(d_, window_, &cx, &cy);
  }
  ASSERT_FALSE(rgb.empty()) << "the window could not be read";
  std::array<int, 3> backs[2];
  for (const int bit : {0, 8}) {
    SCOPED_TRACE("bit " + std::to_string(bit));
    const ShownControl* key = last_.FindControl(kMain, IDB_BIT0 + bit);
    ASSERT_NE(key, nullptr);
    ASSERT_LE(key->y + key->h, cy);
    const std::array<int, 3> back = pixel(key->x + 3, key->y + 3);
    double best = 1;
    for (int y = key->y + 2; y < key->y + key->h - 2; ++y) {
      for (int x = key->x + 2; x < key->x + key->w - 2; ++x)
        best = std::max(best, Contrast(back, pixel(x, y)));
    }
    EXPECT_GE(best, 4.5) << "the label on its key";
    backs[bit == 0 ? 0 : 1] = back;
  }
  EXPECT_GE(Contrast(backs[0], backs[1]), 3.0) << "set and clear keys look alike";

  ShowPanel(false);
  EXPECT_TRUE(WaitUntil([&] {
    const Rect now = Client();
    return now.x == before.x && now.y == before.y && now.h == before.h;
  })) << "not back where it was: "
      << Client().x << "," << Client().y;
}

// The window started from a terminal is the window started from a menu: the
// front end is chosen before the window exists, so it keeps to the work
// area (here 1024x750 at y=400) with both panels shown.
TEST_F(KelvoraOnADesktop, StartedFromATerminalItKeepsToTheWorkArea) {
  for (const bool fFromTerminal : {false, true}) {
    SCOPED_TRACE(fFromTerminal ? "from a terminal" : "without a terminal");
    ASSERT_NO_FATAL_FAILURE(
        Start("1024x1200x24", 96, true, 50,
              {400, "# kelvora settings 1\nallbases=on\ntape=on\n", fFromTerminal}));
    ASSERT_TRUE(Until([](const ShownState& s) {
      return s.FindControl(kMain, IDB_BIT0) != nullptr &&
             s.FindControl(kMain, IDB_TAPEUP) != nullptr;
    })) << "the panels were not restored";
    EXPECT_TRUE(WaitUntil([&] { return InWorkArea(); }))
        << "the frame spans y=" << Frame().y << ".." << Frame().bottom()
        << ", the work area y=" << WorkArea().y << ".." << WorkArea().bottom();
    TearDown();
  }
}

TEST_F(KelvoraOnADesktop, WithoutAWindowManagerMoveAndThePanelKeepTheWindowOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(Start("1366x768x24", 96, false, 0));
  const Rect start = Client();
  ChooseOnKey(kAddKey, 'm');
  // The window follows the pointer until the next click, but no further
  // than the screen's edges.
  MoveTo(d_, 0, 0);
  EXPECT_TRUE(WaitUntil([&] { return Client().x == 0 && Client().y == 0; }))
      << Client().x << "," << Client().y;
  MoveTo(d_, 1365, 767);
  EXPECT_TRUE(WaitUntil([&] {
    const Rect now = Client();
    return now.right() == 1366 && now.bottom() == 768;
  })) << Client().x
      << "," << Client().y;
  Click(d_, 1365, 767);
  const Rect corner = Client();
  EXPECT_EQ(corner.h, start.h);

  ShowPanel(true);
  EXPECT_TRUE(WaitUntil([&] {
    const Rect now = Client();
    return now.h > start.h && now.bottom() == 768 && now.right() == 1366;
  })) << Client().x
      << "," << Client().y << " " << Client().w << "x" << Client().h;
  ShowPanel(false);
  EXPECT_TRUE(WaitUntil([&] {
    const Rect now = Client();
    return now.x == corner.x && now.y == corner.y && now.h == corner.h;
  })) << Client().x
      << "," << Client().y;
}

// Waits until the property of w lists the atom, woken by the property's
// change events rather than polling.
bool WaitForAtom(Display* d, Window w, const char* szProperty, const char* szAtom,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  XSelectInput(d, w, PropertyChangeMask);
  XSync(d, False);
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (!HasAtom(d, w, szProperty, szAtom)) {
    XEvent event{};
    while (!XCheckTypedWindowEvent(d, w, PropertyNotify, &event)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd fd{ConnectionNumber(d), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left.count()));
    }
  }
  return true;
}

// Always on Top remembered from the last run holds from the start: the
// window manager is asked for it once it has the window.
TEST_F(KelvoraOnADesktop, AlwaysOnTopFromTheSettingsHoldsFromTheStart) {
  char szConfig[] = "/tmp/kelvora-config-XXXXXX";
  ASSERT_NE(mkdtemp(szConfig), nullptr);
  struct Remove {
    std::string path;
    ~Remove() { std::filesystem::remove_all(path); }
  } remove{szConfig};
  std::filesystem::create_directories(std::string(szConfig) + "/kelvora");
  std::ofstream(std::string(szConfig) + "/kelvora/settings")
      << "# kelvora settings 1\nallbases=off\ntape=off\nontop=on\n";
  extraEnv_ = {std::string("XDG_CONFIG_HOME=") + szConfig};
  ASSERT_NO_FATAL_FAILURE(Start("1366x768x24", 96, true, 0));
  EXPECT_TRUE(WaitForAtom(d_, window_, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"))
      << "the window manager was never asked to keep the window above";

  SavePng(DefaultRootWindow(d_), "kelvora-on-top-at-start.png");
}

// The help window's text, keys help's tables too, wraps inside the window at
// either resolution: nothing is left to scroll sideways to.
TEST_F(KelvoraOnADesktop, HelpTextWrapsInsideTheWindowAtEveryResolution) {
  for (const auto& [szScreen, dpi] :
       {std::pair("1920x1080x24", 96), std::pair("3840x2160x24", 192)}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    ASSERT_NO_FATAL_FAILURE(Start(szScreen, dpi, false, 0));
    int x = 0, y = 0;
    PointAt(kAddKey, kMain, &x, &y);
    MoveTo(d_, x, y);
    Tap(d_, XK_F1);
    ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; }));
    EXPECT_EQ(last_.fHelpCut, std::optional(false)) << "general help is cut on the right";
    const Window help = WaitForWindowNamed(d_, "Kelvora Help");
    ASSERT_NE(help, 0u) << "no help window";
    Rect r;
    ASSERT_TRUE(Geometry(d_, help, &r.x, &r.y, &r.w, &r.h));
    const double scale = r.w / 480.0;  // Keys help: the button at the bottom left
    Click(d_, r.x + static_cast<int>(30 * scale), r.y + r.h - static_cast<int>(20 * scale));
    ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 139; }));
    EXPECT_EQ(last_.fHelpCut, std::optional(false)) << "keys help is cut on the right";
    SavePng(help, "kelvora-keys-help-" + std::to_string(dpi) + "dpi.png");
    TearDown();
  }
}

// The tooltip's text grows with the rest of the window.
TEST_F(KelvoraOnADesktop, TooltipsGrowWithTheResolution) {
  const auto tooltipHeight = [&](const std::string& szScreen, int dpi) {
    Start(szScreen, dpi, false, 0);
    if (HasFatalFailure()) return std::pair(0, 0);
    int x = 0, y = 0;
    PointAt(kAddKey, kMain, &x, &y);
    MoveTo(d_, x - 2, y);
    MoveTo(d_, x, y);
    int cy = -1;
    const bool fShown = WaitUntil([&] {
      for (const Window w : TopLevelWindows(d_)) {
        XWindowAttributes attrs{};
        if (XGetWindowAttributes(d_, w, &attrs) != 0 && attrs.override_redirect &&
            attrs.map_state == IsViewable) {
          cy = attrs.height;
          SavePng(DefaultRootWindow(d_), "kelvora-tooltip-" + std::to_string(dpi) + "dpi.png");
          return true;
        }
      }
      return false;
    });
    EXPECT_TRUE(fShown) << "no tooltip at " << dpi << " dpi";
    const int cyWindow = Client().h;
    TearDown();
    return std::pair(cy, cyWindow);
  };
  const auto [cyTip96, cyWindow96] = tooltipHeight("1920x1080x24", 96);
  const auto [cyTip192, cyWindow192] = tooltipHeight("3840x2160x24", 192);
  ASSERT_GT(cyTip96, 0);
  EXPECT_GE(cyWindow192, 19 * cyWindow96 / 10) << "the window itself doubles";
  EXPECT_GE(cyTip192, 17 * cyTip96 / 10) << "the tooltip did not grow with it";
}

}  // namespace
