// The window on desktops as users have them: a window manager with a dock
// that reserves a strip at the bottom of a small screen, no window manager
// at all, and a screen of twice the usual resolution.
#include <gtest/gtest.h>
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

// A dock such as a taskbar, reserving cy pixels at the bottom of the
// screen (EWMH struts) for as long as it lives.
class BottomDock {
 public:
  BottomDock(Display* d, int cy) : d_(d) {
    const int screen = DefaultScreen(d);
    const int cxScreen = DisplayWidth(d, screen);
    const int cyScreen = DisplayHeight(d, screen);
    XSetWindowAttributes attrs{};
    attrs.background_pixel = 0x303030;
    w_ = XCreateWindow(d, DefaultRootWindow(d), 0, cyScreen - cy, static_cast<unsigned>(cxScreen),
                       static_cast<unsigned>(cy), 0, CopyFromParent, InputOutput, CopyFromParent,
                       CWBackPixel, &attrs);
    const Atom dock = XInternAtom(d, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&dock), 1);
    const long strut[12] = {0, 0, 0, cy, 0, 0, 0, 0, 0, 0, 0, cxScreen - 1};
    XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(d, w_, XInternAtom(d, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(d, w_);
    XSync(d, False);
  }
  ~BottomDock() {
    XDestroyWindow(d_, w_);
    XSync(d_, False);
  }
  BottomDock(const BottomDock&) = delete;
  BottomDock& operator=(const BottomDock&) = delete;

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

class KelvoraOnADesktop : public ::testing::Test {
 protected:
  // An X server with the screen given, a window manager when asked for, a
  // dock of cyDock pixels, then the calculator.
  void Start(const std::string& szScreen, int dpi, bool fWindowManager, int cyDock) {
    x_ = std::make_unique<XServer>(szScreen, dpi);
    ASSERT_TRUE(x_->ok()) << "Xvfb did not start";
    d_ = x_->display();
    const Window root = DefaultRootWindow(d_);
    // The dock comes first; the window manager takes it as it starts.
    if (cyDock > 0) dock_ = std::make_unique<BottomDock>(d_, cyDock);
    if (fWindowManager) {
      wm_ = std::make_unique<Child>(std::vector<std::string>{"/usr/bin/openbox"},
                                    ProgramEnv(x_->name(), ""));
      ASSERT_TRUE(WaitUntil([&] {
        return !CardinalProperty(d_, root, "_NET_SUPPORTING_WM_CHECK", "WINDOW").empty();
      })) << "openbox did not start";
    }
    if (cyDock > 0) {
      const int cyFree = DisplayHeight(d_, DefaultScreen(d_)) - cyDock;
      ASSERT_TRUE(WaitUntil([&] {
        const std::vector<long> area = CardinalProperty(d_, root, "_NET_WORKAREA", "CARDINAL");
        return area.size() >= 4 && area[3] == cyFree;
      })) << "the window manager did not reserve the dock's strip: the work area is "
          << WorkArea().x << "," << WorkArea().y << " " << WorkArea().w << "x" << WorkArea().h;
    }
    char szDir[] = "/tmp/kelvora-desktop-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    dir_ = szDir;
    state_ = dir_ + "/state";
    std::vector<std::string> env = ProgramEnv(x_->name(), state_);
    env.insert(env.end(), extraEnv_.begin(), extraEnv_.end());
    child_ = std::make_unique<Child>(std::vector<std::string>{KELVORA_EXE}, env);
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
    dock_.reset();
    wm_.reset();
    x_.reset();
    if (!dir_.empty()) {
      unlink(state_.c_str());
      rmdir(dir_.c_str());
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
  std::unique_ptr<BottomDock> dock_;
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
  for (int i = 0; i < 500 && rgb.empty(); ++i) {
    rgb = Capture(d_, window_, &cx, &cy);
    if (rgb.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_FALSE(rgb.empty()) << "the window could not be read";
  const auto pixel = [&](int x, int y) {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) + static_cast<std::size_t>(x)) *
        3;
    return std::array<int, 3>{rgb[i], rgb[i + 1], rgb[i + 2]};
  };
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
