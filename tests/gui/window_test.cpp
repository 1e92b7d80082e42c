// The calculator's real window under Xvfb, driven by X input (XTest) as a
// person would drive it. What the window shows is read from the program's
// state report (KELVORA_STATE_FILE: what its widgets hold after painting),
// the window's title, icon name, class, size hints and icon from the X
// server, and colours from its pixels. Expected displays come from
// `kelvora --keys` with the same keys, so the two front ends must agree.
#include <gtest/gtest.h>
#include <unistd.h>
// After the test framework: the X headers define macros such as None.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <thread>
#include <tuple>

#include "png_writer.h"
#include "resources/ids.h"
#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMain = IDD_CALC;
constexpr int kDisplay = IDT_DISPLAY;
constexpr int kIndicator = IDT_INDICATOR;

std::string TrimLeft(std::string sz) {
  sz.erase(0,
           sz.find_first_not_of(' ') == std::string::npos ? sz.size() : sz.find_first_not_of(' '));
  return sz;
}

std::string TrimRight(std::string sz) {
  while (!sz.empty() && sz.back() == ' ') sz.pop_back();
  return sz;
}

// The display line that the key mode ends with, for the same keys.
std::string KeyModeDisplay(const std::string& szKeys) {
  const ChildResult r = RunToEnd({KELVORA_EXE, "--keys", szKeys}, ProgramEnv("", ""), 10s);
  std::string out = r.szOut;
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1);
}

class KelvoraWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok()) << "Xvfb did not start";
    d_ = x_.display();
    ASSERT_FALSE(NumLockOn(d_)) << "the keypad tests expect Num Lock off";
    char szDir[] = "/tmp/kelvora-gui-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    dir_ = szDir;
    state_ = dir_ + "/state";
    child_ = std::make_unique<Child>(std::vector<std::string>{KELVORA_EXE},
                                     ProgramEnv(x_.name(), state_));
    ASSERT_TRUE(Until([](const ShownState& s) {
      const ShownWindow* w = s.FindWindow(kMain);
      return w != nullptr && w->fShown;
    })) << "the calculator window did not open";
    for (int i = 0; i < 500 && window_ == 0; ++i) {
      for (const Window w : TopLevelWindows(d_)) {
        const auto cls = ClassHint(d_, w);
        if (!cls.empty() && cls[0] == "kelvora" && TextProperty(d_, w, "WM_NAME") == "Kelvora" &&
            WindowViewable(d_, w)) {
          window_ = w;
        }
      }
      if (window_ == 0) std::this_thread::sleep_for(10ms);
    }
    ASSERT_NE(window_, 0u) << "no mapped X window named Kelvora";
    MoveTo(d_, MainX() + 3, MainY() + 3);  // keys go where the pointer is
  }

  void TearDown() override {
    child_.reset();
    if (!dir_.empty()) {
      unlink(state_.c_str());
      rmdir(dir_.c_str());
    }
  }

  bool Until(const std::function<bool(const ShownState&)>& pred,
             std::chrono::milliseconds t = 10s) {
    return WaitForState(state_, pred, &last_, t);
  }
  const ShownControl& ControlOf(int id, int idWindow = kMain) {
    const ShownControl* c = last_.FindControl(idWindow, id);
    if (c == nullptr) throw std::runtime_error("no control " + std::to_string(id));
    return *c;
  }
  int MainX() {
    int x = 0, y = 0, w = 0, h = 0;
    Geometry(d_, window_, &x, &y, &w, &h);
    return x;
  }
  int MainY() {
    int x = 0, y = 0, w = 0, h = 0;
    Geometry(d_, window_, &x, &y, &w, &h);
    return y;
  }
  void ClickControl(int id) {
    const ShownControl& c = ControlOf(id);
    Click(d_, MainX() + c.x + c.w / 2, MainY() + c.y + c.h / 2);
  }
  std::string DisplayText() {
    const ShownControl* c = last_.FindControl(kMain, kDisplay);
    return c != nullptr ? TrimRight(c->szText) : std::string("<none>");
  }
  // Waits until the display shows what the key mode shows for szKeys.
  void ExpectDisplayLikeKeyMode(const std::string& szKeys) {
    const std::string expected = KeyModeDisplay(szKeys);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(Until([&](const ShownState&) { return DisplayText() == expected; }))
        << "keys " << szKeys << ": the window shows '" << DisplayText() << "', the key mode '"
        << expected << "'";
  }

  XServer x_;
  Display* d_ = nullptr;
  std::string dir_, state_;
  std::unique_ptr<Child> child_;
  Window window_ = 0;
  ShownState last_;
};

TEST_F(KelvoraWindow, OpensAsTheTemplateSaysWithItsFrameHintsAndColours) {
  // The window system's view: title, icon name, class, fixed size, icon.
  EXPECT_EQ(TextProperty(d_, window_, "WM_NAME"), "Kelvora");
  EXPECT_EQ(TextProperty(d_, window_, "WM_ICON_NAME"), "Calculator");
  EXPECT_EQ(ClassHint(d_, window_), (std::vector<std::string>{"kelvora", "Kelvora"}));
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_TRUE(Geometry(d_, window_, &x, &y, &w, &h));
  XSizeHints hints{};
  ASSERT_TRUE(SizeHints(d_, window_, &hints));
  ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
  EXPECT_EQ(hints.min_width, w);
  EXPECT_EQ(hints.max_width, w);
  EXPECT_EQ(hints.min_height, h);
  EXPECT_EQ(hints.max_height, h);
  // Motif hints: functions "all but" resize (2) and maximize (16).
  const auto motif = CardinalProperty(d_, window_, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 2u);
  EXPECT_TRUE((motif[0] & 1) && (motif[1] & 1) && (motif[1] & 2) && (motif[1] & 16));
  const auto icon = CardinalProperty(d_, window_, "_NET_WM_ICON", "CARDINAL");
  ASSERT_GE(icon.size(), 2u + 64 * 64);
  EXPECT_EQ(icon[0], 64);
  EXPECT_EQ(icon[1], 64);

  // What the window shows after set-up.
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const ShownWindow& main = *last_.FindWindow(kMain);
  EXPECT_EQ(main.w, w);
  EXPECT_EQ(main.h, h);
  EXPECT_EQ(main.controls.size(), 46u);
  EXPECT_EQ(DisplayText(), "0");
  EXPECT_EQ(ControlOf(kIndicator).szText, " ");
  for (const auto& [id, c] : main.controls) {
    SCOPED_TRACE("control " + std::to_string(id));
    // Fully visible, with the template's margins kept on every side.
    EXPECT_GT(c.x, 0);
    EXPECT_GT(c.y, 0);
    EXPECT_LT(c.x + c.w, w);
    EXPECT_LT(c.y + c.h, h);
    const bool fShouldBeOff = (id >= 269 && id <= 274) || id == 121;
    EXPECT_EQ(c.fEnabled, !fShouldBeOff);
    EXPECT_EQ(c.fChecked, id == 109);
  }
  EXPECT_EQ(ControlOf(284).szText, "S");
  EXPECT_EQ(ControlOf(114).szText, "\u2190");
  EXPECT_EQ(ControlOf(113).szText, "\u2192");
  EXPECT_EQ(ControlOf(276).szText, "/");
  EXPECT_EQ(ControlOf(109).szText, "Dec");
  EXPECT_EQ(ControlOf(109).iMnemonic, 0);

  // The painted pixels: key colours from the template's colour indexes.
  int cx = 0, cy = 0;
  const auto rgb = Capture(d_, window_, &cx, &cy);
  ASSERT_EQ(rgb.size(), static_cast<std::size_t>(cx * cy * 3));
  EXPECT_TRUE(WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/kelvora-window.png", cx, cy, rgb));
  struct Sample {
    int id;
    unsigned rgb;
  };
  for (const Sample& s :
       {Sample{283, 0x000080}, Sample{108, 0xFF0000}, Sample{287, 0x008080}, Sample{254, 0x800080},
        Sample{106, 0x008000}, Sample{259, 0x000000}, Sample{114, 0x808080}}) {
    SCOPED_TRACE("key " + std::to_string(s.id));
    const ShownControl& c = ControlOf(s.id);
    const std::size_t at = (static_cast<std::size_t>(c.y + 4) * static_cast<std::size_t>(cx) +
                            static_cast<std::size_t>(c.x + 4)) *
                           3;
    const unsigned got = (unsigned{rgb[at]} << 16) | (unsigned{rgb[at + 1]} << 8) | rgb[at + 2];
    EXPECT_EQ(got, s.rgb);
  }
}

TEST_F(KelvoraWindow, ClicksTypedKeysKeypadAndPrefixesActLikeTheKeyMode) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  // Clicks on keys; focus stays with the calculator, so typing goes on.
  for (const int id : {260, 261, 279, 262, 283}) ClickControl(id);
  ExpectDisplayLikeKeyMode("{d1}{d2}{add}{d3}{eq}");
  TypeText(d_, "7*6");
  Tap(d_, XK_Return);
  ExpectDisplayLikeKeyMode("7*6{enter}");
  // The keypad with Num Lock off: cursor keys as digits and 5 as 0x4C00;
  // Ctrl held types nothing; the keypad's Enter is "=".
  Tap(d_, XK_Escape);
  for (const KeySym k : {XK_KP_Home, XK_KP_Up, XK_KP_Begin, XK_KP_Delete, XK_KP_Insert}) Tap(d_, k);
  Key(d_, XK_Control_L, true);
  TypeChar(d_, '9');
  Key(d_, XK_Control_L, false);
  TypeChar(d_, '+');
  Tap(d_, XK_KP_Next);
  Tap(d_, XK_KP_Enter);
  ExpectDisplayLikeKeyMode("{esc}{home}{up}{kp5}{del}{ins}+{pgdn}{enter}");

  // A base selector: checked alone, the digit keys follow the base.
  ClickControl(112);
  ASSERT_TRUE(Until([](const ShownState& s) {
    const ShownControl* hex = s.FindControl(kMain, 112);
    return hex != nullptr && hex->fChecked;
  }));
  for (const auto& [id, c] : last_.FindWindow(kMain)->controls) {
    SCOPED_TRACE("control " + std::to_string(id));
    if (id >= 109 && id <= 112) {
      EXPECT_EQ(c.fChecked, id == 112);
    }
    if (id >= 259 && id <= 274) {
      EXPECT_TRUE(c.fEnabled);
    }
    if (id == 275) {
      EXPECT_FALSE(c.fEnabled);
    }
  }
  // A click on the disabled point does nothing; F3 O, F5 S, F3 D.
  ClickControl(275);
  Tap(d_, XK_F3);
  TypeChar(d_, 'o');
  Tap(d_, XK_F5);
  TypeChar(d_, 's');
  Tap(d_, XK_F3);
  TypeChar(d_, 'd');
  ExpectDisplayLikeKeyMode(
      "{d1}{d2}{add}{d3}{eq}7*6{enter}{esc}{home}{up}{kp5}{del}{ins}+{pgdn}"
      "{enter}{hex}{f3}o{f5}s{f3}d");
  EXPECT_TRUE(ControlOf(109).fChecked);

  // F4 D: the memory shown in a modal box with one OK; Enter answers it.
  Tap(d_, XK_F4);
  TypeChar(d_, 'd');
  ASSERT_TRUE(Until([](const ShownState& s) { return s.szMessageCaption == "MEMORY"; }));
  EXPECT_EQ(last_.szMessageText, "Value in Memory - Decimal: 0");
  const Window box = WaitForWindowNamed(d_, "MEMORY");
  ASSERT_NE(box, 0u) << "no message box window";
  int bx = 0, by = 0, bw = 0, bh = 0;
  ASSERT_TRUE(Geometry(d_, box, &bx, &by, &bw, &bh));
  MoveTo(d_, bx + bw / 2, by + 4);
  TypeChar(d_, '5');  // modal: the calculator does not get it
  Tap(d_, XK_Return);
  ASSERT_TRUE(Until([](const ShownState& s) { return s.szMessageCaption.empty(); }));
  MoveTo(d_, MainX() + 3, MainY() + 3);
  TypeChar(d_, '1');
  ExpectDisplayLikeKeyMode(
      "{d1}{d2}{add}{d3}{eq}7*6{enter}{esc}{home}{up}{kp5}{del}{ins}+{pgdn}"
      "{enter}{hex}{f3}o{f5}s{f3}d{f4}d1");
}

TEST_F(KelvoraWindow, SystemMenuAboutHelpAndClose) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  // A right-click on the background opens the system menu.
  Click(d_, MainX() + 3, MainY() + 3, 3);
  ASSERT_TRUE(Until([](const ShownState& s) { return !s.szMenu.empty(); }));
  EXPECT_EQ(last_.szMenu,
            "Restore (off)|Move|Minimize|-|Close|-|About...|Help...|-|Copy|Paste|Always on "
            "Top|All Bases|Tape|Copy Tape|64-Bit Words|");
  // Open means mapped; the report comes before that.
  ASSERT_TRUE(WaitForMenuMapped(d_, true));
  TypeChar(d_, 'a');  // the mnemonic of "~About..."
  ASSERT_TRUE(Until([](const ShownState& s) {
    const ShownWindow* about = s.FindWindow(124);
    return about != nullptr && about->fShown;
  }));
  // Centred, 20 pixels above the middle of the screen, no title bar.
  const ShownWindow about = *last_.FindWindow(124);
  int sw = DisplayWidth(d_, DefaultScreen(d_));
  int sh = DisplayHeight(d_, DefaultScreen(d_));
  EXPECT_NEAR(about.x, (sw - about.w) / 2, 1);
  EXPECT_NEAR(about.y, (sh - about.h) / 2 - 20, 1);
  Window aboutWindow = 0;
  for (int i = 0; i < 500 && aboutWindow == 0; ++i) {
    for (const Window w : TopLevelWindows(d_)) {
      int x = 0, y = 0, ww = 0, hh = 0;
      if (w != window_ && Geometry(d_, w, &x, &y, &ww, &hh) && x == about.x && y == about.y &&
          ww == about.w && hh == about.h) {
        aboutWindow = w;
      }
    }
    if (aboutWindow == 0) std::this_thread::sleep_for(10ms);
  }
  ASSERT_NE(aboutWindow, 0u) << "the About window is not mapped where it says";
  const auto motif = CardinalProperty(d_, aboutWindow, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  EXPECT_TRUE((motif[0] & 2) && motif[2] == 0) << "the dialog should have no decorations";
  const ShownControl& ok = *last_.FindControl(124, 1);
  EXPECT_EQ(ok.szText, "Ok");
  Click(d_, about.x + ok.x + ok.w / 2, about.y + ok.y + ok.h / 2);
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindWindow(124) == nullptr; }));

  // In the help hints, Enter presses "Ok" and Esc closes the dialog.
  for (const KeySym k : {XK_Return, XK_Escape}) {
    SCOPED_TRACE(k == XK_Return ? "Enter" : "Esc");
    Click(d_, MainX() + 3, MainY() + 3, 3);
    ASSERT_TRUE(WaitForMenuMapped(d_, true));
    TypeChar(d_, 'h');  // the mnemonic of "~Help..."
    ASSERT_TRUE(Until([](const ShownState& s) {
      const ShownWindow* hints = s.FindWindow(125);
      return hints != nullptr && hints->fShown;
    }));
    const ShownWindow hints = *last_.FindWindow(125);
    MoveTo(d_, hints.x + 4, hints.y + 4);
    Tap(d_, k);
    ASSERT_TRUE(Until([](const ShownState& s) { return s.FindWindow(125) == nullptr; }));
  }

  // F1: general help in the help window; its keys-help button asks the
  // calculator, which answers panel 139.
  MoveTo(d_, MainX() + 3, MainY() + 3);
  Tap(d_, XK_F1);
  ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; }));
  EXPECT_EQ(last_.szHelpTitle, "Kelvora Help");
  const Window help = WaitForWindowNamed(d_, "Kelvora Help");
  ASSERT_NE(help, 0u) << "no help window";
  int hx = 0, hy = 0, hw = 0, hh = 0;
  ASSERT_TRUE(Geometry(d_, help, &hx, &hy, &hw, &hh));
  // The "Keys help" button sits at the bottom left; the window is 480
  // units wide at the display's scale.
  const double scale = hw / 480.0;
  Click(d_, hx + static_cast<int>(30 * scale), hy + hh - static_cast<int>(20 * scale));
  ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 139; }));

  // Alt+F4 on the calculator closes it and the program ends in order.
  MoveTo(d_, MainX() + 3, MainY() + 3);
  Key(d_, XK_Alt_L, true);
  Tap(d_, XK_F4);
  Key(d_, XK_Alt_L, false);
  const auto result = child_->Wait(10s);
  ASSERT_TRUE(result.has_value()) << "kelvora did not end after Alt+F4";
  EXPECT_TRUE(result->fExited);
  EXPECT_EQ(result->status, 0);
}

TEST_F(KelvoraWindow, DraggingTheBackgroundMovesTheWindow) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const int x0 = MainX();
  const int y0 = MainY();
  MoveTo(d_, x0 + 3, y0 + 3);
  PressButton(d_, 1, true);
  for (int step = 1; step <= 10; ++step) MoveTo(d_, x0 + 3 + 6 * step, y0 + 3 + 4 * step);
  PressButton(d_, 1, false);
  EXPECT_TRUE(Until([&](const ShownState& s) {
    const ShownWindow* w = s.FindWindow(kMain);
    return w != nullptr && w->x == x0 + 60 && w->y == y0 + 40;
  })) << "the window is at "
      << last_.FindWindow(kMain)->x << "," << last_.FindWindow(kMain)->y;
  for (int i = 0; i < 500 && (MainX() != x0 + 60 || MainY() != y0 + 40); ++i) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(MainX(), x0 + 60);
  EXPECT_EQ(MainY(), y0 + 40);
  // Still the calculator's keyboard afterwards.
  TypeChar(d_, '4');
  ExpectDisplayLikeKeyMode("4");
}

std::string ReadSelection(const std::string& szDisplay, const char* szSelection) {
  return RunToEnd({"/usr/bin/xclip", "-o", "-selection", szSelection}, ProgramEnv(szDisplay, ""),
                  10s)
      .szOut;
}

// Another X client's clipboard, through xclip: it owns a selection until
// someone else takes it over. xclip's parent returns before its child has
// taken the selection, so wait until the text can be read back.
void OwnClipboard(const std::string& szDisplay, const std::string& szText) {
  RunToEnd({"/bin/sh", "-c", "printf '%s' \"$0\" | xclip -selection clipboard -i >/dev/null 2>&1",
            szText},
           ProgramEnv(szDisplay, ""), 10s);
  for (int i = 0; i < 100 && ReadSelection(szDisplay, "clipboard") != szText; ++i) {
    std::this_thread::sleep_for(20ms);
  }
}

void CtrlKey(Display* d, char ch) {
  Key(d, XK_Control_L, true);
  TypeChar(d, ch);
  Key(d, XK_Control_L, false);
}

bool HasAtom(Display* d, Window w, const char* szProperty, const char* szAtom) {
  const Atom atom = XInternAtom(d, szAtom, False);
  for (const long value : CardinalProperty(d, w, szProperty, "ATOM")) {
    if (static_cast<Atom>(value) == atom) return true;
  }
  return false;
}

class KelvoraWindowMenu : public KelvoraWindow {
 protected:
  // Opens the system menu with a right click on the background and picks
  // an item by its mnemonic.
  void ChooseMenuItem(char chMnemonic) {
    OpenMenu();
    TypeChar(d_, chMnemonic);
    CloseMenu();
  }
  void OpenMenu() {
    // A window manager that has just taken the window may keep a click.
    const auto shown = [](const ShownState& s) { return !s.szMenu.empty(); };
    bool fShown = false;
    for (int i = 0; i < 3 && !fShown; ++i) {
      Click(d_, MainX() + 3, MainY() + 3, 3);
      fShown = Until(shown, 3s);
    }
    ASSERT_TRUE(fShown);
    ASSERT_TRUE(WaitForMenuMapped(d_, true));
    menuSeen_ = last_.szMenu;
  }
  void CloseMenu() {
    ASSERT_TRUE(Until([](const ShownState& s) { return s.szMenu.empty(); }));
    ASSERT_TRUE(WaitForMenuMapped(d_, false));
    MoveTo(d_, MainX() + 3, MainY() + 3);
  }
  void SaveScreen(const std::string& szName) {
    int cx = 0, cy = 0;
    const auto rgb = Capture(d_, DefaultRootWindow(d_), &cx, &cy);
    EXPECT_TRUE(WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/" + szName, cx, cy, rgb));
  }
  std::string menuSeen_;
};

TEST_F(KelvoraWindowMenu, CtrlVPastesAndCtrlCCopiesThroughAnotherClientsClipboard) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  OwnClipboard(x_.name(), " 0x1F\n");
  CtrlKey(d_, 'v');
  ExpectDisplayLikeKeyMode("{paste:0x1F}");
  EXPECT_TRUE(Until([](const ShownState& s) {
    const ShownControl* hex = s.FindControl(kMain, 112);
    return hex != nullptr && hex->fChecked;
  })) << "the prefix switches to hexadecimal";

  // Ctrl+C types no hexadecimal C; both selections get the value.
  CtrlKey(d_, 'c');
  std::string szClipboard;
  for (int i = 0; i < 200 && szClipboard != "1F"; ++i) {
    szClipboard = ReadSelection(x_.name(), "clipboard");
    if (szClipboard != "1F") std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(szClipboard, "1F");
  EXPECT_EQ(ReadSelection(x_.name(), "primary"), "1F");

  // A text that is no number changes nothing; typing goes on where it was.
  OwnClipboard(x_.name(), "12abc");
  CtrlKey(d_, 'v');
  TypeChar(d_, 'e');
  ExpectDisplayLikeKeyMode("{paste:0x1F}{copy}{paste:12abc}e");
  EXPECT_EQ(ReadSelection(x_.name(), "clipboard"), "12abc") << "a refused paste leaves it";

  // The menu's Copy and Paste do the same: -257 in hexadecimal.
  OwnClipboard(x_.name(), "-101");
  ChooseMenuItem('p');
  ExpectDisplayLikeKeyMode("{paste:0x1F}{copy}{paste:12abc}e{paste:-101}");
  ChooseMenuItem('c');
  for (int i = 0; i < 200 && szClipboard != "FFFFFEFF"; ++i) {
    szClipboard = ReadSelection(x_.name(), "clipboard");
    if (szClipboard != "FFFFFEFF") std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(szClipboard, "FFFFFEFF");
}

// The bells the X server rings, seen as XKB bell events on a connection of
// our own.
class BellWatch {
 public:
  explicit BellWatch(const std::string& szDisplay) {
    int major = XkbMajorVersion, minor = XkbMinorVersion, reason = 0;
    d_ = XkbOpenDisplay(const_cast<char*>(szDisplay.c_str()), &xkbEvent_, nullptr, &major, &minor,
                        &reason);
    if (d_ == nullptr) return;
    XkbSelectEvents(d_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    XSync(d_, False);
  }
  ~BellWatch() {
    if (d_ != nullptr) XCloseDisplay(d_);
  }
  bool ok() const { return d_ != nullptr; }
  // Waits for the next bell.
  bool Next(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      while (XPending(d_) > 0) {
        XkbEvent event{};
        XNextEvent(d_, &event.core);
        if (event.type == xkbEvent_ && event.any.xkb_type == XkbBellNotify) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd fd{ConnectionNumber(d_), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left.count()));
    }
  }

 private:
  Display* d_ = nullptr;
  int xkbEvent_ = 0;
};

// Another client's clipboard holding COUNT sevens; waits until it owns it.
void OwnLargeClipboard(Display* d, const std::string& szDisplay, const std::string& szCount) {
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
  const Window before = XGetSelectionOwner(d, clipboard);
  RunToEnd({"/bin/sh", "-c",
            "head -c \"$0\" /dev/zero | tr '\\0' 7 | xclip -selection clipboard -i >/dev/null 2>&1",
            szCount},
           ProgramEnv(szDisplay, ""), 10s);
  for (int i = 0; i < 1000; ++i) {
    const Window owner = XGetSelectionOwner(d, clipboard);
    if (owner != None && owner != before) return;
    std::this_thread::sleep_for(10ms);
  }
  ADD_FAILURE() << "xclip did not take the clipboard";
}

// A clipboard larger than any number is refused with the beep of a refused
// paste: 2 MB, which another client hands over in parts (INCR, which the
// toolkit's own paste used to crash on), and a text one byte over the
// bound, which comes whole. The calculator goes on, and its own copy still
// comes back.
TEST_F(KelvoraWindowMenu, ALargeClipboardIsRefusedWithABeep) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  TypeChar(d_, '7');
  ExpectDisplayLikeKeyMode("7");
  BellWatch bells(x_.name());
  ASSERT_TRUE(bells.ok()) << "no XKB on the X server";
  for (const std::string szCount : {"2M", "4097"}) {
    SCOPED_TRACE(szCount);
    ASSERT_NO_FATAL_FAILURE(OwnLargeClipboard(d_, x_.name(), szCount));
    for (int i = 0; i < 5; ++i) {
      CtrlKey(d_, 'v');
      EXPECT_TRUE(bells.Next(10s)) << "no beep for paste " << i;
      const auto end = child_->Wait(0ms);
      ASSERT_FALSE(end.has_value()) << "the window ended at paste " << i << ", status "
                                    << end->status << (end->fExited ? "" : " (a signal)");
    }
  }
  TypeChar(d_, '8');
  ExpectDisplayLikeKeyMode("78");
  CtrlKey(d_, 'c');
  TypeChar(d_, '+');
  CtrlKey(d_, 'v');
  TypeChar(d_, '=');
  ExpectDisplayLikeKeyMode("78{copy}+{paste:78}=");
}

// With 64-bit words the 82 characters of -1 in binary are drawn whole on
// the display's two lines, "64" shows on its frame, and the panel's binary
// line and 64 bit keys are drawn whole; 32-bit words give back the window
// of the template.
TEST_F(KelvoraWindowMenu, SixtyFourBitWordsAreSeenWhole) {
  const auto size = [](const ShownState& s) {
    const ShownWindow* w = s.FindWindow(kMain);
    return w != nullptr ? std::pair(w->w, w->h) : std::pair(0, 0);
  };
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const std::pair<int, int> size32 = size(last_);
  std::string szBin;
  for (int i = 0; i < 16; ++i)
    szBin += (i == 0 ? "" : i % 4 == 0 ? "''" : "'") + std::string("1111");
  ASSERT_EQ(szBin.size(), 82u);

  ChooseMenuItem('6');
  TypeText(d_, "0-1=");
  Tap(d_, XK_F3);
  TypeChar(d_, 'b');
  EXPECT_TRUE(Until([&](const ShownState& s) {
    const ShownControl* display = s.FindControl(kMain, kDisplay);
    const ShownControl* frame = s.FindControl(kMain, IDT_DISPLAYFRAME);
    return display != nullptr && TrimRight(display->szText) == szBin && !display->fCut &&
           frame != nullptr && frame->szText == "64";
  })) << "the display shows '"
      << DisplayText() << "'" << (ControlOf(kDisplay).fCut ? ", cut" : "") << "; its frame '"
      << ControlOf(IDT_DISPLAYFRAME).szText << "'";
  EXPECT_GT(size(last_).second, size32.second);
  EXPECT_EQ(size(last_).first, size32.first);

  ChooseMenuItem('b');
  EXPECT_TRUE(Until([&](const ShownState& s) {
    const ShownControl* bin = s.FindControl(kMain, IDT_BINLINE);
    const ShownControl* bit63 = s.FindControl(kMain, IDB_BIT0 + 63);
    return bin != nullptr && std::ranges::count(bin->szText, '1') == 64 && !bin->fCut &&
           bit63 != nullptr && bit63->szText == "1";
  })) << "the panel's binary line '"
      << ControlOf(IDT_BINLINE).szText << "'";
  ChooseMenuItem('b');
  ChooseMenuItem('6');
  EXPECT_TRUE(Until([&](const ShownState& s) {
    const ShownControl* frame = s.FindControl(kMain, IDT_DISPLAYFRAME);
    return size(s) == size32 && frame != nullptr && frame->szText.empty();
  })) << "32-bit words: "
      << size(last_).first << "x" << size(last_).second << ", not " << size32.first << "x"
      << size32.second;
}

TEST_F(KelvoraWindowMenu, AlwaysOnTopSetsTheWindowManagersAboveState) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  Child wm({"/usr/bin/openbox"}, ProgramEnv(x_.name(), ""));
  // The window manager has taken the window when it tells its frame.
  bool fManaged = false;
  for (int i = 0; i < 500 && !fManaged; ++i) {
    fManaged = !CardinalProperty(d_, window_, "_NET_FRAME_EXTENTS", "CARDINAL").empty();
    if (!fManaged) std::this_thread::sleep_for(10ms);
  }
  ASSERT_TRUE(fManaged) << "openbox did not manage the window";
  EXPECT_FALSE(HasAtom(d_, window_, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE"));

  ChooseMenuItem('t');
  bool fAbove = false;
  for (int i = 0; i < 500 && !fAbove; ++i) {
    fAbove = HasAtom(d_, window_, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    if (!fAbove) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(fAbove);
  SaveScreen("kelvora-on-top.png");

  ChooseMenuItem('t');
  EXPECT_NE(menuSeen_.find("Always on Top (on)|"), std::string::npos) << menuSeen_;
  for (int i = 0; i < 500 && fAbove; ++i) {
    fAbove = HasAtom(d_, window_, "_NET_WM_STATE", "_NET_WM_STATE_ABOVE");
    if (fAbove) std::this_thread::sleep_for(10ms);
  }
  EXPECT_FALSE(fAbove);
  // Still the calculator's keyboard.
  TypeChar(d_, '6');
  ExpectDisplayLikeKeyMode("6");
}

TEST_F(KelvoraWindowMenu, AKeyShowsItsTooltipWhenThePointerRests) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  ASSERT_FALSE(PopupMapped(d_));
  const ShownControl add = ControlOf(279);
  const int x = MainX() + add.x + add.w / 2;
  const int y = MainY() + add.y + add.h / 2;
  for (int step = 8; step >= 0; --step) {
    MoveTo(d_, x - 3 * step, y);
    std::this_thread::sleep_for(20ms);
  }
  bool fShown = false;
  for (int i = 0; i < 300 && !fShown; ++i) {
    fShown = PopupMapped(d_);
    if (!fShown) std::this_thread::sleep_for(10ms);
  }
  EXPECT_TRUE(fShown) << "no tooltip after the hover delay";
  SaveScreen("kelvora-tooltip.png");
  // It takes no focus and changes no click: keys and the click still count.
  TypeChar(d_, '7');
  Click(d_, x, y);
  TypeChar(d_, '5');
  Tap(d_, XK_Return);
  ExpectDisplayLikeKeyMode("7{add}5{enter}");
}

TEST_F(KelvoraWindowMenu, AllBasesPanelGrowsTheWindowBelowTheKeysAndTakesBitClicks) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  TypeText(d_, "255");
  ExpectDisplayLikeKeyMode("255");
  const ShownWindow before = *last_.FindWindow(kMain);

  ChooseMenuItem('b');
  ASSERT_TRUE(Until([](const ShownState& s) {
    const ShownControl* bit = s.FindControl(kMain, 808);
    return bit != nullptr && s.FindWindow(kMain)->h > 0;
  }));
  const ShownWindow shown = *last_.FindWindow(kMain);
  EXPECT_GT(shown.h, before.h);
  EXPECT_EQ(shown.w, before.w);
  EXPECT_EQ(shown.x, before.x);
  // The top edge stays, unless the window had to move up to keep the panel
  // on the screen.
  EXPECT_LE(shown.y, before.y);
  EXPECT_LE(shown.y + shown.h, DisplayHeight(d_, DefaultScreen(d_)));
  for (const auto& [id, c] : before.controls) {
    SCOPED_TRACE("control " + std::to_string(id));
    const ShownControl* now = last_.FindControl(kMain, id);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(std::tie(now->x, now->y, now->w, now->h), std::tie(c.x, c.y, c.w, c.h));
  }
  for (int bit = 0; bit < 32; ++bit) {
    const ShownControl& key = ControlOf(800 + bit);
    EXPECT_EQ(key.szText, bit < 8 ? "1" : "0") << bit;
    EXPECT_TRUE(key.fEnabled);
    EXPECT_GE(key.y, before.h) << "below the keys";
    EXPECT_LE(key.y + key.h, shown.h);
  }
  EXPECT_EQ(ControlOf(701).szText, "255");
  EXPECT_EQ(ControlOf(703).szText, "0000 00FF");
  int cx = 0, cy = 0;
  const auto rgb = Capture(d_, window_, &cx, &cy);
  EXPECT_EQ(cy, shown.h);
  EXPECT_TRUE(WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/kelvora-panel.png", cx, cy, rgb));

  ClickControl(808);
  ExpectDisplayLikeKeyMode("{panel}255{bit:8}");
  EXPECT_TRUE(Until([](const ShownState& s) {
    const ShownControl* line = s.FindControl(kMain, 701);
    return line != nullptr && line->szText == "511";
  }));
  // Not whole: dashes, and the bit keys are off.
  TypeText(d_, "/2=");
  ExpectDisplayLikeKeyMode("{panel}255{bit:8}/2=");
  EXPECT_TRUE(Until([](const ShownState& s) {
    const ShownControl* bit = s.FindControl(kMain, 800);
    const ShownControl* hex = s.FindControl(kMain, 703);
    return bit != nullptr && !bit->fEnabled && hex != nullptr && hex->szText == "-";
  }));
  SaveScreen("kelvora-panel-disabled.png");

  ChooseMenuItem('b');
  EXPECT_NE(menuSeen_.find("All Bases (on)|"), std::string::npos) << menuSeen_;
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, 800) == nullptr; }));
  const ShownWindow after = *last_.FindWindow(kMain);
  EXPECT_EQ(after.h, before.h) << "exactly the template again";
  EXPECT_EQ(after.controls.size(), before.controls.size());
}

// The tape fills as keys are typed, a click on a line brings its number
// back, and Copy Tape puts the whole tape on the clipboard; with the panel
// of all bases open too, both panels stack below the keys.
TEST_F(KelvoraWindowMenu, TapeFillsRecallsAndCopies) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const ShownWindow before = *last_.FindWindow(kMain);
  ChooseMenuItem('e');
  ASSERT_TRUE(
      Until([](const ShownState& s) { return s.FindControl(kMain, IDB_TAPEROW0) != nullptr; }));
  EXPECT_NE(menuSeen_.find("Tape|"), std::string::npos) << menuSeen_;
  const auto rowText = [this](int row) {
    return TrimLeft(ControlOf(IDB_TAPEROW0 + row - 1).szText);
  };
  TypeText(d_, "12+3=");
  ExpectDisplayLikeKeyMode("12+3=");
  ASSERT_TRUE(Until([&](const ShownState&) { return rowText(8) == "= 15"; })) << rowText(8);
  EXPECT_EQ(rowText(6), "12 +");
  EXPECT_EQ(rowText(7), "3 =");
  EXPECT_EQ(rowText(1), "");
  const ShownControl& row = ControlOf(IDB_TAPEROW0 + 7);
  EXPECT_GE(row.y, before.h) << "below the keys";

  ChooseMenuItem('b');
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, IDB_BIT0) != nullptr; }));
  const ShownControl tapeRow = ControlOf(IDB_TAPEROW0);
  const ShownControl bitKey = ControlOf(IDB_BIT31);
  EXPECT_GT(bitKey.y, tapeRow.y) << "the newer panel at the bottom";
  SaveScreen("kelvora-tape-and-panel.png");

  TypeChar(d_, '7');
  ExpectDisplayLikeKeyMode("12+3=7");
  ClickControl(IDB_TAPEROW0 + 7);
  ExpectDisplayLikeKeyMode("{tapepanel}12+3=7{tapeline:8}");
  TypeText(d_, "*2=");
  ASSERT_TRUE(Until([&](const ShownState&) { return rowText(8) == "= 30"; })) << rowText(8);
  EXPECT_EQ(rowText(6), "15 *");

  ChooseMenuItem('y');
  const std::string expected = "12 +\n3 =\n= 15\n15 *\n2 =\n= 30\n";
  std::string szClipboard;
  for (int i = 0; i < 200 && szClipboard != expected; ++i) {
    szClipboard = ReadSelection(x_.name(), "clipboard");
    if (szClipboard != expected) std::this_thread::sleep_for(20ms);
  }
  EXPECT_EQ(szClipboard, expected);

  ChooseMenuItem('b');
  ChooseMenuItem('e');
  ASSERT_TRUE(
      Until([](const ShownState& s) { return s.FindControl(kMain, IDB_TAPEROW0) == nullptr; }));
  EXPECT_EQ(last_.FindWindow(kMain)->h, before.h) << "exactly the template again";
}

// The template overlaps controls: C/E over 0, "=" and "?", the selectors,
// and each row and column of keys by one unit. A control repainted alone
// (pressed, released, enabled, checked) must leave the pixels that a full
// repaint of the same state gives.
TEST_F(KelvoraWindow, RepaintingOneControlLeavesWhatAFullRepaintDraws) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  // Dec again, disabled A and D, and base switches that enable and disable
  // whole rows, between digit, C/E and = presses.
  for (const int id : {109, 110, 109, 111, 109, 266, 264, 260, 282, 259, 283,
                       269, 272, 112, 271, 110, 260, 109, 267, 108, 263}) {
    ClickControl(id);
    // The keys a base enables take clicks once the switch is through.
    if (id >= 109 && id <= 112) {
      ASSERT_TRUE(Until([id](const ShownState& s) {
        const ShownControl* selector = s.FindControl(kMain, id);
        return selector != nullptr && selector->fChecked;
      }));
    }
  }
  ExpectDisplayLikeKeyMode(
      "{dec}{bin}{dec}{oct}{dec}{d7}{d5}{d1}{ce}{d0}{eq}{dA}{dD}{hex}{dC}{bin}{d1}{dec}{d8}{ac}"
      "{d4}");
  const auto settled = [&](int* cx, int* cy) {
    std::vector<unsigned char> last;
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(50ms);
      auto rgb = Capture(d_, window_, cx, cy);
      if (!rgb.empty() && rgb == last) return rgb;
      last = std::move(rgb);
    }
    return std::vector<unsigned char>{};
  };
  int cx = 0, cy = 0;
  const auto pressed = settled(&cx, &cy);
  ASSERT_FALSE(pressed.empty());

  // Paint the window over in a colour it never uses, then expose all of it.
  constexpr unsigned long kPaintOver = 0x123456;
  GC gc = XCreateGC(d_, window_, 0, nullptr);
  XSetForeground(d_, gc, kPaintOver);
  XFillRectangle(d_, window_, gc, 0, 0, static_cast<unsigned>(cx), static_cast<unsigned>(cy));
  XFreeGC(d_, gc);
  XClearArea(d_, window_, 0, 0, 0, 0, True);
  XSync(d_, False);
  std::vector<unsigned char> full;
  for (int i = 0; i < 100; ++i) {
    full = settled(&cx, &cy);
    bool fPaintedOver = false;
    for (std::size_t at = 0; at + 2 < full.size() && !fPaintedOver; at += 3) {
      fPaintedOver = full[at] == 0x12 && full[at + 1] == 0x34 && full[at + 2] == 0x56;
    }
    if (!full.empty() && !fPaintedOver) break;
  }
  ASSERT_EQ(full.size(), pressed.size());

  int cDiffer = 0;
  int xMin = cx, yMin = cy, xMax = -1, yMax = -1;
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < cx; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                              static_cast<std::size_t>(x)) *
                             3;
      if (std::equal(&pressed[at], &pressed[at] + 3, &full[at])) continue;
      ++cDiffer;
      xMin = std::min(xMin, x);
      yMin = std::min(yMin, y);
      xMax = std::max(xMax, x);
      yMax = std::max(yMax, y);
    }
  }
  if (cDiffer != 0) {
    WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/repaint-after-presses.png", cx, cy, pressed);
    WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/repaint-full.png", cx, cy, full);
  }
  EXPECT_EQ(cDiffer, 0) << "pixels differ from a full repaint within (" << xMin << "," << yMin
                        << ")-(" << xMax << "," << yMax << "); see repaint-*.png in "
                        << KELVORA_GUI_OUTPUT_DIR;
}

// Both dialogs show icon 130 as large as the About's icon control, 16 of
// the dialog's 100 units; the help hints' control has no size of its own.
TEST_F(KelvoraWindow, AboutAndHelpHintsShowTheIconScaledWithTheDialog) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  constexpr int kIcon = 130;
  const struct {
    char chMnemonic;
    int id;
  } dialogs[] = {{'a', 124}, {'h', 125}};
  for (const auto& dialog : dialogs) {
    SCOPED_TRACE("dialog " + std::to_string(dialog.id));
    Click(d_, MainX() + 3, MainY() + 3, 3);
    ASSERT_TRUE(Until([](const ShownState& s) { return !s.szMenu.empty(); }));
    ASSERT_TRUE(WaitForMenuMapped(d_, true));
    TypeChar(d_, dialog.chMnemonic);
    ASSERT_TRUE(Until([&](const ShownState& s) {
      const ShownWindow* w = s.FindWindow(dialog.id);
      return w != nullptr && w->fShown && s.FindControl(dialog.id, kIcon) != nullptr;
    }));
    const ShownWindow shown = *last_.FindWindow(dialog.id);
    const ShownControl icon = *last_.FindControl(dialog.id, kIcon);
    EXPECT_NEAR(icon.h, shown.h * 16 / 100.0, 2.0);
    EXPECT_NEAR(icon.w, dialog.id == 124 ? shown.w * 21 / 200.0 : icon.h, 2.0);

    Window window = 0;
    for (int i = 0; i < 500 && window == 0; ++i) {
      for (const Window w : TopLevelWindows(d_)) {
        int x = 0, y = 0, cx = 0, cy = 0;
        if (w != window_ && Geometry(d_, w, &x, &y, &cx, &cy) && x == shown.x && y == shown.y &&
            cx == shown.w && cy == shown.h) {
          window = w;
        }
      }
      if (window == 0) std::this_thread::sleep_for(10ms);
    }
    ASSERT_NE(window, 0u);
    // Painted: the pixels have stopped changing.
    int cx = 0, cy = 0;
    std::vector<unsigned char> rgb, before;
    for (int i = 0; i < 200 && (rgb.empty() || rgb != before); ++i) {
      before = std::move(rgb);
      std::this_thread::sleep_for(20ms);
      rgb = Capture(d_, window, &cx, &cy);
    }
    ASSERT_EQ(rgb.size(), static_cast<std::size_t>(cx * cy * 3));
    const auto pixel = [&](int x, int y) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                              static_cast<std::size_t>(x)) *
                             3;
      return (unsigned{rgb[at]} << 16) | (unsigned{rgb[at + 1]} << 8) | rgb[at + 2];
    };
    // The dialog's own colour is the one most of it shows.
    std::map<unsigned, int> counts;
    for (int y = 0; y < cy; ++y) {
      for (int x = 0; x < cx; ++x) ++counts[pixel(x, y)];
    }
    const unsigned colDialog =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
          return a.second < b.second;
        })->first;
    int cDrawn = 0;
    int yTop = cy, yBottom = -1;
    for (int y = std::max(0, icon.y); y < std::min(cy, icon.y + icon.h); ++y) {
      for (int x = std::max(0, icon.x); x < std::min(cx, icon.x + icon.w); ++x) {
        if (pixel(x, y) == colDialog) continue;
        ++cDrawn;
        yTop = std::min(yTop, y);
        yBottom = std::max(yBottom, y);
      }
    }
    EXPECT_GT(cDrawn, icon.h * icon.h / 3) << "the icon's place is empty";
    EXPECT_GE(yBottom - yTop + 1, icon.h * 7 / 8) << "the icon does not fill its height";
    EXPECT_TRUE(WritePng(std::string(KELVORA_GUI_OUTPUT_DIR) + "/kelvora-dialog-" +
                             std::to_string(dialog.id) + ".png",
                         cx, cy, rgb));

    const ShownControl ok = *last_.FindControl(dialog.id, 1);
    Click(d_, shown.x + ok.x + ok.w / 2, shown.y + ok.y + ok.h / 2);
    ASSERT_TRUE(Until([&](const ShownState& s) { return s.FindWindow(dialog.id) == nullptr; }));
  }
}

// A closed help window is destroyed: asking about it is no error while
// this lives.
class IgnoreXErrors {
 public:
  IgnoreXErrors() : old_(XSetErrorHandler([](Display*, XErrorEvent*) { return 0; })) {}
  ~IgnoreXErrors() { XSetErrorHandler(old_); }
  IgnoreXErrors(const IgnoreXErrors&) = delete;
  IgnoreXErrors& operator=(const IgnoreXErrors&) = delete;

 private:
  XErrorHandler old_;
};

// The help window focused, as a window manager focuses the window clicked,
// with the pointer left over the calculator: its keys scroll, move between
// and press its buttons and close it, and none reaches the calculator.
TEST_F(KelvoraWindow, HelpWindowAnswersItsKeys) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const IgnoreXErrors ignore;
  const auto openHelp = [&]() -> Window {
    MoveTo(d_, MainX() + 3, MainY() + 3);
    Tap(d_, XK_F1);
    const Window help = WaitForWindowNamed(d_, "Kelvora Help");
    if (help != 0) {
      XSetInputFocus(d_, help, RevertToPointerRoot, CurrentTime);
      XSync(d_, False);
      std::this_thread::sleep_for(200ms);
    }
    return help;
  };
  const auto closed = [&](Window help) {
    for (int i = 0; i < 200 && WindowViewable(d_, help); ++i) std::this_thread::sleep_for(10ms);
    return !WindowViewable(d_, help);
  };
  Window help = openHelp();
  ASSERT_NE(help, 0u) << "no help window";
  ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; }));
  int cx = 0, cy = 0;
  const auto page = [&] { return Capture(d_, help, &cx, &cy); };
  // The page after a key, once the window has drawn it.
  const auto after = [&](KeySym key, const std::vector<unsigned char>& before) {
    Tap(d_, key);
    std::vector<unsigned char> now = page();
    for (int i = 0; i < 100 && now == before; ++i) {
      std::this_thread::sleep_for(20ms);
      now = page();
    }
    return now;
  };
  const auto top = page();
  ASSERT_FALSE(top.empty());
  const auto pageDown = after(XK_Next, top);
  EXPECT_NE(pageDown, top) << "Page Down did not scroll";
  EXPECT_EQ(after(XK_Home, pageDown), top) << "Home did not go back to the top";
  const auto lineDown = after(XK_Down, top);
  EXPECT_NE(lineDown, top) << "Down did not scroll";
  EXPECT_NE(lineDown, pageDown) << "Down scrolled a page";
  EXPECT_EQ(after(XK_Up, lineDown), top) << "Up did not scroll back";
  const auto end = after(XK_End, top);
  EXPECT_NE(end, top) << "End did not scroll";
  EXPECT_NE(after(XK_Prior, end), end) << "Page Up did not scroll";

  // The first button, Keys help, has the focus; Enter presses it, Tab
  // moves on to Contents, back to general help, and then to Close.
  Tap(d_, XK_Return);
  EXPECT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 139; }));
  Tap(d_, XK_Tab);
  Tap(d_, XK_Return);
  EXPECT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; }))
      << "Contents did not go back to general help";
  Tap(d_, XK_Tab);
  Tap(d_, XK_Return);
  EXPECT_TRUE(closed(help)) << "Enter on Close left the help window open";

  help = openHelp();
  ASSERT_NE(help, 0u) << "no help window the second time";
  Key(d_, XK_Shift_L, true);
  Tap(d_, XK_Tab);  // back round to Close
  Key(d_, XK_Shift_L, false);
  Tap(d_, XK_KP_Enter);
  EXPECT_TRUE(closed(help)) << "Shift+Tab and Enter did not press Close";

  help = openHelp();
  ASSERT_NE(help, 0u) << "no help window the third time";
  Tap(d_, XK_Escape);
  EXPECT_TRUE(closed(help)) << "Esc left the help window open";

  // Page Down, Home, Down, Up, End and Page Up would have entered digits.
  ExpectDisplayLikeKeyMode("");
}

// The help window's buttons take their underlined letters with Alt, as in
// any dialog, with the pointer left over the calculator, which gets none.
TEST_F(KelvoraWindow, HelpButtonsTakeTheirLettersWithAlt) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const IgnoreXErrors ignore;
  Tap(d_, XK_F1);
  const Window help = WaitForWindowNamed(d_, "Kelvora Help");
  ASSERT_NE(help, 0u) << "no help window";
  ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; }));
  XSetInputFocus(d_, help, RevertToPointerRoot, CurrentTime);
  XSync(d_, False);
  const auto altKey = [&](char ch) {
    Key(d_, XK_Alt_L, true);
    TypeChar(d_, ch);
    Key(d_, XK_Alt_L, false);
  };
  altKey('k');
  EXPECT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 139; })) << "Alt+K";
  altKey('o');
  EXPECT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; })) << "Alt+O";
  altKey('c');
  EXPECT_TRUE(WaitUntil([&] { return !WindowViewable(d_, help); })) << "Alt+C left it open";
  ExpectDisplayLikeKeyMode("");
}

// The display keeps its leading field of blanks and stands left-aligned;
// blanks, digits and separators are drawn one cell wide each, as that field
// assumes, so the first digit stays put while its group of three grows and
// each new digit lengthens the number by one cell.
TEST_F(KelvoraWindow, TheDisplayDrawsEachCharacterInACellOfOneWidth) {
  ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, kDisplay) != nullptr; }));
  const ShownControl display = ControlOf(kDisplay);
  struct Ink {
    int first = -1, last = -1;          // columns of the leftmost and rightmost dark pixels
    std::size_t iFirst = 0, iLast = 0;  // the characters there
  };
  // The display as drawn now, for the text it shows.
  const auto measure = [&] {
    const std::string text = DisplayText();
    int cx = 0, cy = 0;
    const auto rgb = Capture(d_, window_, &cx, &cy);
    Ink ink;
    ink.iFirst = text.find_first_not_of(' ');
    ink.iLast = text.size() - 1;
    if (rgb.size() != static_cast<std::size_t>(cx * cy * 3)) return ink;
    for (int y = display.y; y < display.y + display.h; ++y) {
      for (int x = display.x; x < display.x + display.w; ++x) {
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(cx) +
                                static_cast<std::size_t>(x)) *
                               3;
        if (rgb[at] + rgb[at + 1] + rgb[at + 2] >= 3 * 128) continue;
        ink.first = ink.first < 0 ? x : std::min(ink.first, x);
        ink.last = std::max(ink.last, x);
      }
    }
    return ink;
  };
  std::vector<Ink> inks;
  std::string typed;
  for (int n = 1; n <= 11; ++n) {
    typed += '1';
    TypeChar(d_, '1');
    ExpectDisplayLikeKeyMode(typed);
    inks.push_back(measure());
    ASSERT_GE(inks.back().first, 0) << "nothing drawn for " << DisplayText();
  }
  // The cell: "1" to "11,111,111,111" (its last digit 14 characters on).
  const double cell = static_cast<double>(inks.back().last - inks.front().last) /
                      static_cast<double>(inks.back().iLast - inks.front().iLast);
  ASSERT_GT(cell, 2.0);
  const auto expectInCells = [&](const Ink& ink) {
    EXPECT_NEAR(ink.first, inks.front().first + static_cast<double>(ink.iFirst) * cell, 1.5)
        << "the first digit is not in its cell";
    EXPECT_NEAR(ink.last, inks.front().last + static_cast<double>(ink.iLast) * cell, 1.5)
        << "the last digit is not in its cell";
  };
  for (std::size_t i = 0; i < inks.size(); ++i) {
    SCOPED_TRACE(std::to_string(i + 1) + " digits");
    expectInCells(inks[i]);
    if (i > 0 && inks[i].iFirst == inks[i - 1].iFirst) {
      EXPECT_EQ(inks[i].first, inks[i - 1].first) << "the first digit moved";
    }
  }
  // The longest text, -1 in binary (40 characters), still fits whole.
  Tap(d_, XK_Escape);
  TypeChar(d_, '1');
  Tap(d_, XK_F5);
  TypeChar(d_, 's');
  Tap(d_, XK_F3);
  TypeChar(d_, 'b');
  ExpectDisplayLikeKeyMode(typed + "{esc}1{f5}s{f3}b");
  ASSERT_EQ(DisplayText().size(), 40u);
  SCOPED_TRACE("-1 in binary");
  expectInCells(measure());
}

TEST(KelvoraWithoutDisplay, SaysSoInOneLineAndFails) {
  const ChildResult r = RunToEnd({KELVORA_EXE}, ProgramEnv(":59999", ""), 10s);
  ASSERT_TRUE(r.fExited) << "ended by signal " << r.status;
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.szOut, "");
  ASSERT_FALSE(r.szErr.empty());
  EXPECT_EQ(r.szErr.find('\n'), r.szErr.size() - 1) << r.szErr;
  EXPECT_NE(r.szErr.find("no display"), std::string::npos) << r.szErr;
  EXPECT_NE(r.szErr.find("kelvora --keys"), std::string::npos) << r.szErr;
}

}  // namespace
