// What the GUI tests need around the real program: their own X server, the
// program as a child process, X input, the window's properties and the
// state report the program writes with KELVORA_STATE_FILE.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

// Xvfb on a display number it picks itself (-displayfd), with one screen of
// that size and, when dpi is given, that resolution.
class XServer {
 public:
  explicit XServer(const std::string& szScreen = "1280x1024x24", int dpi = 0);
  ~XServer();
  bool ok() const { return display_ != nullptr; }
  Display* display() const { return display_; }
  const std::string& name() const { return szName_; }

 private:
  std::optional<Child> xvfb_;
  std::string szName_;
  Display* display_ = nullptr;
};

// The environment of the program under test: the display, the state report
// (both left out when empty), and the sanitizers' options with the
// toolkit's leak list.
std::vector<std::string> ProgramEnv(const std::string& szDisplay, const std::string& szState);

// Polls until the predicate holds or the time is up.
bool WaitUntil(const std::function<bool()>& pred,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

struct ShownControl {
  int id = 0;
  std::string szKind;
  bool fEnabled = false;
  bool fChecked = false;
  int x = 0, y = 0, w = 0, h = 0;
  std::string szText;
  int iMnemonic = -1;
  bool fCut = false;  // the text was wider than the control when last drawn
};

struct ShownWindow {
  int id = 0;
  std::string szKind;
  bool fShown = false;
  int x = 0, y = 0, w = 0, h = 0;
  std::string szTitle, szIconName;
  std::map<int, ShownControl> controls;
};

struct ShownState {
  std::vector<ShownWindow> windows;
  std::string szMessageCaption, szMessageText;
  std::string szMenu;
  std::string szHelpTitle;
  int idHelpPanel = -1;
  std::optional<bool> fHelpCut;  // the help page is wider than its view, when reported
  const ShownWindow* FindWindow(int id) const;
  const ShownControl* FindControl(int idWindow, int idControl) const;
};

std::optional<ShownState> ReadState(const std::string& path);
// Polls the report until the predicate holds; the last state read on
// failure, for the message.
bool WaitForState(const std::string& path, const std::function<bool(const ShownState&)>& pred,
                  ShownState* last, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// X input through XTest, at root coordinates.
void MoveTo(Display* d, int x, int y);
void Click(Display* d, int x, int y, unsigned button = 1);
void PressButton(Display* d, unsigned button, bool fDown);
void Key(Display* d, unsigned long keysym, bool fDown);
void Tap(Display* d, unsigned long keysym);
// A printable ASCII character, with Shift when the layout needs it.
void TypeChar(Display* d, char ch);
void TypeText(Display* d, const std::string& sz);
bool NumLockOn(Display* d);

// Top-level windows and their properties.
std::vector<Window> TopLevelWindows(Display* d);
std::string TextProperty(Display* d, Window w, const char* szAtom);
std::vector<long> CardinalProperty(Display* d, Window w, const char* szAtom, const char* szType);
std::vector<std::string> ClassHint(Display* d, Window w);
bool SizeHints(Display* d, Window w, XSizeHints* hints);
// The window's rectangle on the root, when it is mapped.
bool Geometry(Display* d, Window w, int* x, int* y, int* width, int* height);
bool WindowViewable(Display* d, Window w);
// The viewable top-level window of that title, waited for up to 5 s; 0 when
// none shows.
Window WaitForWindowNamed(Display* d, const std::string& szName);
// An override-redirect window (a popup menu) that is mapped.
bool PopupMapped(Display* d);
// A popup menu (not a tooltip) is mapped; waits up to the timeout for
// the state asked for. The program reports an open menu before it maps it.
bool MenuMapped(Display* d);
bool WaitForMenuMapped(Display* d, bool fMapped,
                       std::chrono::milliseconds timeout = std::chrono::seconds(10));
// The window's pixels as RGB.
std::vector<unsigned char> Capture(Display* d, Window w, int* width, int* height);
