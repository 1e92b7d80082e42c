// The real window under abuse: every key of a full keyboard while the
// system menu is open, and a run under strace that must touch no file.
#include <gtest/gtest.h>
#include <unistd.h>
// After the test framework: the X headers define macros such as None.
#include <X11/keysym.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

constexpr int kMain = 253;

std::vector<std::string> ProgramEnv(const std::string& szDisplay, const std::string& szState,
                                    const std::string& szHome) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "DISPLAY=" + szDisplay,
                                  "KELVORA_STATE_FILE=" + szState, "HOME=" + szHome,
                                  "LSAN_OPTIONS=suppressions=" KELVORA_LSAN_SUPPRESSIONS};
  for (const char* szName : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* sz = std::getenv(szName)) env.push_back(std::string(szName) + "=" + sz);
  }
  return env;
}

// The lines of an strace log that change a file: made, opened for writing,
// truncated, renamed, removed, or with its mode changed; the state report's
// lines left out. Lines read "PID name(arguments) = result"; with -f a call
// may be split into "<unfinished ...>" and "<... name resumed>", the first
// holding the name and arguments.
struct FileChanges {
  int lines = 0;
  std::vector<std::string> changed;
};

FileChanges ReadFileChanges(const std::string& szLog, const std::string& szState) {
  FileChanges result;
  std::ifstream log(szLog);
  EXPECT_TRUE(log.is_open());
  const std::set<std::string> changes = {
      "creat",    "mkdir",    "mkdirat",   "mknod",    "mknodat",  "chmod",    "fchmod",
      "fchmodat", "chown",    "fchown",    "lchown",   "fchownat", "truncate", "ftruncate",
      "rename",   "renameat", "renameat2", "unlink",   "unlinkat", "rmdir",    "link",
      "linkat",   "symlink",  "symlinkat", "utimensat"};
  const std::set<std::string> opens = {"open", "openat", "openat2"};
  std::string line;
  while (std::getline(log, line)) {
    ++result.lines;
    if (line.find(szState) != std::string::npos) continue;  // the state report
    // strace pads the pid to five columns: "123  open(" and "12345 open(".
    const std::size_t start = line.find_first_not_of(' ', line.find(' '));
    const std::size_t paren = line.find('(', start);
    if (start == std::string::npos || paren == std::string::npos) continue;
    const std::string name = line.substr(start, paren - start);
    const auto has = [&](const char* sz) { return line.find(sz) != std::string::npos; };
    const bool fWriteOpen = opens.contains(name) &&
                            (has("O_WRONLY") || has("O_RDWR") || has("O_CREAT") || has("O_TRUNC"));
    // A failed open without O_CREAT made nothing.
    const bool fHarmless = fWriteOpen && has("= -1 ") && !has("O_CREAT");
    if (changes.contains(name) || (fWriteOpen && !fHarmless)) result.changed.push_back(line);
  }
  return result;
}

class Robustness : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x_.ok()) << "Xvfb did not start";
    d_ = x_.display();
    char szDir[] = "/tmp/kelvora-robust-XXXXXX";
    ASSERT_NE(mkdtemp(szDir), nullptr);
    dir_ = szDir;
    state_ = dir_ + "/state";
    std::filesystem::create_directory(dir_ + "/home");
  }
  void TearDown() override {
    child_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Starts the program (after the given wrapper, if any) and finds its window.
  void Start(std::vector<std::string> argv) {
    argv.push_back(KELVORA_EXE);
    unlink(state_.c_str());
    std::vector<std::string> env = ProgramEnv(x_.name(), state_, dir_ + "/home");
    if (argv.size() > 1) {
      // The leak checker stops the process with ptrace, which a tracer
      // already holds.
      bool fSet = false;
      for (std::string& sz : env) {
        if (sz.starts_with("ASAN_OPTIONS=")) {
          sz += ":detect_leaks=0";
          fSet = true;
        }
      }
      if (!fSet) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    }
    child_ = std::make_unique<Child>(argv, env);
    ASSERT_TRUE(Until([](const ShownState& s) {
      const ShownWindow* w = s.FindWindow(kMain);
      return w != nullptr && w->fShown;
    })) << "the calculator window did not open";
    window_ = 0;
    for (int i = 0; i < 500 && window_ == 0; ++i) {
      for (const Window w : TopLevelWindows(d_)) {
        if (TextProperty(d_, w, "WM_NAME") == "Kelvora" && WindowViewable(d_, w)) window_ = w;
      }
      if (window_ == 0) std::this_thread::sleep_for(10ms);
    }
    ASSERT_NE(window_, 0u) << "no mapped X window named Kelvora";
    Geometry(d_, window_, &x_0, &y_0, &w_, &h_);
  }

  // F10 with the pointer at the window's corner, where the menu opens; the
  // window may have moved (the menu's Move).
  void OpenMenuWithF10() {
    Geometry(d_, window_, &x_0, &y_0, &w_, &h_);
    MoveTo(d_, x_0 + 3, y_0 + 3);
    Tap(d_, XK_F10);
    ASSERT_TRUE(Until([](const ShownState& s) { return !s.szMenu.empty(); }))
        << "menu did not open: the report shows no menu";
    ASSERT_TRUE(WaitForMenuMapped(d_, true)) << "menu did not open: no menu is mapped";
  }

  // Ends the program as a person would, and waits for its orderly exit.
  void CloseWithAltF4() {
    MoveTo(d_, x_0 + 3, y_0 + 3);
    Key(d_, XK_Alt_L, true);
    Tap(d_, XK_F4);
    Key(d_, XK_Alt_L, false);
    const auto end = child_->Wait(20s);
    ASSERT_TRUE(end.has_value()) << "kelvora did not end after Alt+F4";
    ASSERT_TRUE(end->fExited);
  }

  bool Until(const std::function<bool(const ShownState&)>& pred,
             std::chrono::milliseconds t = 10s) {
    return WaitForState(state_, pred, &last_, t);
  }
  // Only the calculator, with no menu, dialog or message box open.
  bool Quiet(std::chrono::milliseconds t = 10s) {
    return Until(
        [](const ShownState& s) {
          if (!s.szMenu.empty() || !s.szMessageText.empty()) return false;
          for (const ShownWindow& w : s.windows) {
            if (w.id != kMain && w.fShown) return false;
          }
          return true;
        },
        t);
  }

  XServer x_;
  Display* d_ = nullptr;
  std::string dir_, state_;
  std::unique_ptr<Child> child_;
  Window window_ = 0;
  int x_0 = 0, y_0 = 0, w_ = 0, h_ = 0;
  ShownState last_;
};

// The keys of a full PC keyboard; the lock keys come in pairs below, so
// each ends as it began.
const unsigned long kKeyboard[] = {XK_Escape,
                                   XK_F1,
                                   XK_F2,
                                   XK_F3,
                                   XK_F4,
                                   XK_F5,
                                   XK_F6,
                                   XK_F7,
                                   XK_F8,
                                   XK_F9,
                                   XK_F10,
                                   XK_F11,
                                   XK_F12,
                                   XK_Print,
                                   XK_Scroll_Lock,
                                   XK_Pause,
                                   XK_grave,
                                   XK_1,
                                   XK_2,
                                   XK_3,
                                   XK_4,
                                   XK_5,
                                   XK_6,
                                   XK_7,
                                   XK_8,
                                   XK_9,
                                   XK_0,
                                   XK_minus,
                                   XK_equal,
                                   XK_BackSpace,
                                   XK_Tab,
                                   XK_q,
                                   XK_w,
                                   XK_e,
                                   XK_r,
                                   XK_t,
                                   XK_y,
                                   XK_u,
                                   XK_i,
                                   XK_o,
                                   XK_p,
                                   XK_bracketleft,
                                   XK_bracketright,
                                   XK_backslash,
                                   XK_Caps_Lock,
                                   XK_a,
                                   XK_s,
                                   XK_d,
                                   XK_f,
                                   XK_g,
                                   XK_h,
                                   XK_j,
                                   XK_k,
                                   XK_l,
                                   XK_semicolon,
                                   XK_apostrophe,
                                   XK_Return,
                                   XK_Shift_L,
                                   XK_less,
                                   XK_z,
                                   XK_x,
                                   XK_c,
                                   XK_v,
                                   XK_b,
                                   XK_n,
                                   XK_m,
                                   XK_comma,
                                   XK_period,
                                   XK_slash,
                                   XK_Shift_R,
                                   XK_Control_L,
                                   XK_Super_L,
                                   XK_Alt_L,
                                   XK_space,
                                   XK_Alt_R,
                                   XK_Super_R,
                                   XK_Menu,
                                   XK_Control_R,
                                   XK_Insert,
                                   XK_Home,
                                   XK_Prior,
                                   XK_Delete,
                                   XK_End,
                                   XK_Next,
                                   XK_Up,
                                   XK_Left,
                                   XK_Down,
                                   XK_Right,
                                   XK_Num_Lock,
                                   XK_KP_Divide,
                                   XK_KP_Multiply,
                                   XK_KP_Subtract,
                                   XK_KP_Home,
                                   XK_KP_Up,
                                   XK_KP_Prior,
                                   XK_KP_Add,
                                   XK_KP_Left,
                                   XK_KP_Begin,
                                   XK_KP_Right,
                                   XK_KP_End,
                                   XK_KP_Down,
                                   XK_KP_Next,
                                   XK_KP_Enter,
                                   XK_KP_Insert,
                                   XK_KP_Delete};

TEST_F(Robustness, EveryKeyWithTheSystemMenuOpenAndThePointerOffIt) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  for (const unsigned long keysym : kKeyboard) {
    for (const bool fShift : {false, true}) {
      const std::string szKey = std::string(fShift ? "Shift+" : "") + XKeysymToString(keysym);
      SCOPED_TRACE(szKey);
      // F10 opens the menu at the window's corner; the pointer then
      // leaves it for the calculator, which leaves no item selected. The
      // menu is open once it is mapped: the report says so before.
      ASSERT_NO_FATAL_FAILURE(OpenMenuWithF10());
      MoveTo(d_, x_0 + w_ / 2, y_0 + h_ / 2);
      MoveTo(d_, x_0 + w_ - 4, y_0 + h_ - 4);
      if (fShift) Key(d_, XK_Shift_L, true);
      Tap(d_, keysym);
      if (fShift) Key(d_, XK_Shift_L, false);
      // Esc ends whatever the key left open: the menu, or a dialog it
      // chose; a click ends the menu's Move.
      Tap(d_, XK_Escape);
      if (keysym == XK_m) Click(d_, x_0 + w_ - 4, y_0 + h_ - 4);
      // A dialog the key chose may open only after that Esc reached the
      // closing menu; it takes another.
      bool fQuiet = Quiet(3s);
      for (int i = 0; i < 2 && !fQuiet; ++i) {
        Tap(d_, XK_Escape);
        fQuiet = Quiet(3s);
      }
      // Closed means gone from the screen, not only reported.
      fQuiet = fQuiet && WaitForMenuMapped(d_, false);
      if (auto end = child_->Wait(fQuiet ? 0ms : 2s)) {
        ASSERT_TRUE(end->fExited) << "killed by signal " << end->status;
        ASSERT_EQ(keysym, static_cast<unsigned long>(XK_l)) << "only Close may end the program";
        ASSERT_NO_FATAL_FAILURE(Start({}));
        continue;
      }
      ASSERT_TRUE(fQuiet) << "the window did not come back to rest";
    }
  }
}

// The keys the menu drops while nothing is selected still move the
// selection once something is: Down to Help, Up to About, Enter.
TEST_F(Robustness, UpStillMovesTheMenuSelection) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  MoveTo(d_, x_0 + w_ - 4, y_0 + h_ - 4);
  Tap(d_, XK_F10);
  ASSERT_TRUE(Until([](const ShownState& s) { return !s.szMenu.empty(); }));
  ASSERT_TRUE(WaitForMenuMapped(d_, true)) << "no menu is mapped";
  for (int i = 0; i < 5; ++i) Tap(d_, XK_Down);
  Tap(d_, XK_Up);
  Tap(d_, XK_Return);
  EXPECT_TRUE(Until([](const ShownState& s) {
    const ShownWindow* about = s.FindWindow(124);
    return about != nullptr && about->fShown;
  })) << "About did not open";
}

// Help, a dialog's buttons by keyboard and mouse, and the memory's message
// box reach the toolkit's option reading, which used to rewrite its
// preferences files. The calculator stores nothing: no file may be
// created, opened for writing, truncated, renamed, removed or have its
// mode changed, except the test's own state report.
TEST_F(Robustness, TouchesNoFileUnderStrace) {
  const std::string szLog = dir_ + "/strace.log";
  ASSERT_NO_FATAL_FAILURE(Start(
      {KELVORA_STRACE, "-f", "-qq", "-o", szLog, "-e", "trace=%file,fchmod,fchown,ftruncate"}));
  MoveTo(d_, x_0 + 3, y_0 + 3);
  Tap(d_, XK_F1);
  ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 136; }));
  const Window help = WaitForWindowNamed(d_, "Kelvora Help");
  ASSERT_NE(help, 0u) << "no help window";
  int hx = 0, hy = 0, hw = 0, hh = 0;
  ASSERT_TRUE(Geometry(d_, help, &hx, &hy, &hw, &hh));
  MoveTo(d_, hx + hw / 2, hy + hh / 2);
  Tap(d_, XK_Tab);
  const double scale = hw / 480.0;
  Click(d_, hx + static_cast<int>(30 * scale), hy + hh - static_cast<int>(20 * scale));
  ASSERT_TRUE(Until([](const ShownState& s) { return s.idHelpPanel == 139; }));

  Tap(d_, XK_Escape);  // closes the help window
  const auto helpShown = [&] {
    for (const Window w : TopLevelWindows(d_)) {
      if (w == help) return WindowViewable(d_, w);
    }
    return false;
  };
  for (int i = 0; i < 500 && helpShown(); ++i) std::this_thread::sleep_for(10ms);
  ASSERT_FALSE(helpShown());

  MoveTo(d_, x_0 + 3, y_0 + 3);
  TypeText(d_, "5");
  Tap(d_, XK_F4);
  TypeChar(d_, 's');
  Tap(d_, XK_F4);
  TypeChar(d_, 'd');  // the memory's view: a message box
  ASSERT_TRUE(Until([](const ShownState& s) { return !s.szMessageText.empty(); }));
  Tap(d_, XK_Tab);
  Tap(d_, XK_Return);
  ASSERT_TRUE(Until([](const ShownState& s) { return s.szMessageText.empty(); }));

  ASSERT_NO_FATAL_FAILURE(CloseWithAltF4());

  const FileChanges changes = ReadFileChanges(szLog, state_);
  EXPECT_GT(changes.lines, 10) << "strace recorded nothing";
  for (const std::string& line : changes.changed) ADD_FAILURE() << line;
}

// Which panels are open is remembered in the settings file under
// $HOME/.config: written when a panel opens, through a temporary file and a
// rename, and nothing else; read at the next start. A file that is not
// understood opens nothing and is not written over.
TEST_F(Robustness, RemembersPanelsInItsSettingsFileOnly) {
  const auto OpenAllBases = [this] {
    ASSERT_NO_FATAL_FAILURE(OpenMenuWithF10());
    TypeChar(d_, 'b');
    ASSERT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, 800) != nullptr; }));
  };
  const std::string szSettings = dir_ + "/home/.config/kelvora/settings";
  const std::string szLog = dir_ + "/strace.log";
  ASSERT_NO_FATAL_FAILURE(Start(
      {KELVORA_STRACE, "-f", "-qq", "-o", szLog, "-e", "trace=%file,fchmod,fchown,ftruncate"}));
  ASSERT_NO_FATAL_FAILURE(OpenAllBases());
  ASSERT_TRUE(Quiet());
  ASSERT_NO_FATAL_FAILURE(CloseWithAltF4());

  std::ifstream file(szSettings);
  const std::string szText((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  EXPECT_NE(szText.find("\nallbases=on\n"), std::string::npos) << szText;
  const FileChanges changes = ReadFileChanges(szLog, state_);
  bool fRenamed = false;
  for (const std::string& line : changes.changed) {
    const bool fSettings = line.find(szSettings) != std::string::npos ||
                           line.find(dir_ + "/home/.config") != std::string::npos;
    EXPECT_TRUE(fSettings) << line;
    fRenamed = fRenamed || (line.find("rename") != std::string::npos &&
                            line.find("(\"" + szSettings + ".tmp.") != std::string::npos &&
                            line.find(", \"" + szSettings + "\")") != std::string::npos);
  }
  EXPECT_TRUE(fRenamed) << "no rename of a temporary file over the settings";

  ASSERT_NO_FATAL_FAILURE(Start({}));
  EXPECT_TRUE(Until([](const ShownState& s) { return s.FindControl(kMain, 800) != nullptr; }))
      << "the panel did not open again";
  child_.reset();

  std::ofstream(szSettings) << "allbases=on\nweird\n";
  ASSERT_NO_FATAL_FAILURE(Start({}));
  ASSERT_TRUE(Quiet());
  EXPECT_EQ(last_.FindControl(kMain, 800), nullptr) << "a corrupt file opened the panel";
  ASSERT_NO_FATAL_FAILURE(OpenAllBases());
  child_.reset();
  std::ifstream corrupt(szSettings);
  const std::string szAfter((std::istreambuf_iterator<char>(corrupt)),
                            std::istreambuf_iterator<char>());
  EXPECT_EQ(szAfter, "allbases=on\nweird\n");
}

}  // namespace
