// The window layer's own rules: message order, default processing, input
// from disabled controls, modal loops, templates, strings and menus.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "backend/headless.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "winlayer/desktop.h"
#include "winlayer/input.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

namespace {

// Exercises the window layer without the calculator's own window procedure. A fixture gives each
// of its tests a fresh headless backend, a message queue and one recording window; the tests post,
// send or inject input, drain the queue and compare what arrived. Window procedures are plain
// functions without captured state, so they report through variables at file level, which have to
// be reset before each use. One test of pure geometry needs no fixture.
constexpr USHORT WM_FIRST = 0x1001;
constexpr USHORT WM_SECOND = 0x1002;
// Sent by RecorderProc from inside its handling of WM_FIRST, never posted by a test.
constexpr USHORT WM_SENT = 0x1003;

// A flat list: a message id may be followed by its parameters. A click on push button 42 leaves
// WM_COMMAND, 42, CMDSRC_PUSHBUTTON.
std::vector<USHORT> received;

MRESULT RecorderProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  // Creating, showing, enabling and focusing windows is part of most tests' preparation. Recorded,
  // these messages would turn up in the expected lists.
  if (msg == WM_CREATE || msg == WM_DESTROY || msg == WM_ENABLE || msg == WM_SHOW ||
      msg == WM_SETFOCUS || msg == WM_MOVE) {
    return 0;
  }
  received.push_back(msg);
  // Sent after WM_FIRST is recorded and before this call returns, so WM_SENT has to land between
  // WM_FIRST and the next posted message.
  if (msg == WM_FIRST) WinSendMsg(hwnd, WM_SENT, 0, 0);
  // Both messages carry the control's id in the low half of mp1; WM_COMMAND also has its source in
  // mp2.
  if (msg == WM_COMMAND || msg == WM_CONTROL) received.push_back(SHORT1FROMMP(mp1));
  if (msg == WM_COMMAND) received.push_back(SHORT1FROMMP(mp2));
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowLayer : public ::testing::Test {
 protected:
  // The order matters: the backend and the resources come before WinInitialize, the queue needs
  // the anchor block, and the class must exist before its window. A failed ASSERT here keeps the
  // test body from running.
  void SetUp() override {
    received.clear();
    WinSetBackend(&backend_);
    WinSetResources(&CalcResources());
    hab_ = WinInitialize(0);
    hmq_ = WinCreateMsgQueue(hab_, 0);
    ASSERT_TRUE(WinRegisterClass(hab_, "Recorder", RecorderProc, 0, 0));
    hwnd_ = WinCreateWindow(HWND_DESKTOP, "Recorder", "", WS_VISIBLE, 0, 0, 100, 100, NULLHANDLE,
                            HWND_TOP, 1, 0, nullptr);
    ASSERT_NE(hwnd_, NULLHANDLE);
  }
  // Undoes the set-up from the queue outwards. The backend is a member of the fixture, so the
  // layer must drop its pointer before the fixture is destroyed.
  void TearDown() override {
    WinDestroyMsgQueue(hmq_);
    WinTerminate(hab_);
    WinSetBackend(nullptr);
    WinSetResources(nullptr);
  }

  // Dispatches until the queue runs dry; the headless backend without a
  // script then reports the end of input and the loop gets WM_QUIT.
  void Drain() {
    QMSG qmsg;
    while (WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab_, &qmsg);
  }

  // The recording window is both parent and owner, so what the button sends ends up in the
  // received list.
  HWND Button(ULONG flStyle, USHORT id) {
    return WinCreateWindow(hwnd_, WC_BUTTON, "b", WS_VISIBLE | flStyle, 0, 0, 10, 10, hwnd_,
                           HWND_TOP, id, 0, nullptr);
  }

  HeadlessBackend backend_;
  HAB hab_ = NULLHANDLE;
  HMQ hmq_ = NULLHANDLE;
  HWND hwnd_ = NULLHANDLE;
};

// Two posted messages give three entries: the one sent while the first is handled runs ahead of
// the second, which is still queued.
TEST_F(WindowLayer, SentMessagesRunAtOncePostedOnesInOrder) {
  WinPostMsg(hwnd_, WM_FIRST, 0, 0);
  WinPostMsg(hwnd_, WM_SECOND, 0, 0);
  EXPECT_TRUE(received.empty()) << "posting runs nothing";
  Drain();
  EXPECT_EQ(received, (std::vector<USHORT>{WM_FIRST, WM_SENT, WM_SECOND}));
}

TEST_F(WindowLayer, GetMsgIsFalseOnlyForQuit) {
  WinPostMsg(hwnd_, WM_FIRST, 0, 0);
  // Posted without a window, since quitting concerns the queue.
  WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
  WinPostMsg(hwnd_, WM_SECOND, 0, 0);
  QMSG qmsg;
  EXPECT_TRUE(WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_FIRST);
  EXPECT_FALSE(WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_QUIT);
  // WM_QUIT ends a loop by its return value but does not close the queue: the message posted
  // behind it is still delivered.
  EXPECT_TRUE(WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_SECOND);
}

TEST_F(WindowLayer, CloseDefaultPostsQuit) {
  // Calls the default procedure directly, so that nothing but its own WM_QUIT can be in the queue.
  WinDefWindowProc(hwnd_, WM_CLOSE, 0, 0);
  QMSG qmsg;
  EXPECT_FALSE(WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_QUIT);
  EXPECT_TRUE(WinIsWindow(hab_, hwnd_)) << "closing destroys nothing by itself";
}

TEST_F(WindowLayer, TrackFrameDefaultIsRecordedForTheFrame) {
  const HWND hwndFrame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 50, 50,
                                         NULLHANDLE, HWND_TOP, 7, 0, nullptr);
  const HWND hwndChild = WinCreateWindow(hwndFrame, "Recorder", "", WS_VISIBLE, 0, 0, 5, 5,
                                         hwndFrame, HWND_TOP, FID_CLIENT, 0, nullptr);
  // The child passes the request on by default. The record must name the frame around it, not the
  // child.
  EXPECT_EQ(WinDefWindowProc(hwndChild, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0), MRTRUE);
  ASSERT_EQ(backend_.TrackedFrames().size(), 1u);
  EXPECT_EQ(backend_.TrackedFrames()[0].hwndFrame, hwndFrame);
  EXPECT_EQ(backend_.TrackedFrames()[0].fsTrack, TF_MOVE);
}

TEST_F(WindowLayer, OnlyEnabledVisibleControlsSendTheirClicks) {
  // Three independent ways to keep a click from counting: the control disabled, its parent
  // disabled, or the control hidden.
  struct Case {
    const char* name;
    ULONG flStyle;
    bool fDisable;
    bool fDisableParent;
    bool fHide;
    std::vector<USHORT> expected;
  };
  const std::vector<Case> cases = {
      {"push button", BS_PUSHBUTTON, false, false, false, {WM_COMMAND, 42, CMDSRC_PUSHBUTTON}},
      {"radio button", BS_RADIOBUTTON, false, false, false, {WM_CONTROL, 42}},
      {"disabled push button", BS_PUSHBUTTON, true, false, false, {}},
      {"disabled radio button", BS_RADIOBUTTON, true, false, false, {}},
      {"button in a disabled window", BS_PUSHBUTTON, false, true, false, {}},
      {"hidden button", BS_PUSHBUTTON, false, false, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    received.clear();
    const HWND hwndButton = Button(c.flStyle, 42);
    WinEnableWindow(hwndButton, !c.fDisable);
    WinEnableWindow(hwnd_, !c.fDisableParent);
    WinShowWindow(hwndButton, !c.fHide);
    WinInputClick(hwndButton);
    // Enabled again before the queue is drained: the click has to be refused by the state at the
    // moment it was made. It also leaves the parent usable for the next case.
    WinEnableWindow(hwnd_, true);
    Drain();
    EXPECT_EQ(received, c.expected);
    // The next case creates a button with the same id.
    WinDestroyWindow(hwndButton);
  }
}

TEST_F(WindowLayer, ClickOnAStaticSendsNothing) {
  const HWND hwndStatic = WinCreateWindow(hwnd_, WC_STATIC, "x", WS_VISIBLE | SS_TEXT, 0, 0, 5, 5,
                                          hwnd_, HWND_TOP, 5, 0, nullptr);
  WinInputClick(hwndStatic);
  Drain();
  EXPECT_TRUE(received.empty());
}

// A key without a focus window is dropped, not kept until one gets the focus. With the focus set,
// 'a' gives WM_CHAR, F1 down arrives as WM_HELP in place of a WM_CHAR, and F1 up is a plain
// WM_CHAR again.
TEST_F(WindowLayer, KeysGoToTheFocusWindowOnly) {
  WinInputChar(KC_CHAR, 1, 0, 'a', 0);
  Drain();
  EXPECT_TRUE(received.empty()) << "no focus, no key";
  WinSetFocus(HWND_DESKTOP, hwnd_);
  WinInputChar(KC_CHAR, 1, 0, 'a', 0);
  WinInputChar(KC_VIRTUALKEY, 1, 0, 0, VK_F1);
  WinInputChar(KC_VIRTUALKEY | KC_KEYUP, 1, 0, 0, VK_F1);
  Drain();
  EXPECT_EQ(received, (std::vector<USHORT>{WM_CHAR, WM_HELP, WM_CHAR})) << "F1 down is help";
}

// The result DismissingDlgProc hands to WinDismissDlg; 0 makes it ignore its commands.
USHORT dismissWith = 0;
std::vector<USHORT> dialogCommands;

MRESULT DismissingDlgProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  // Returns without the default procedure, which would dismiss the dialog itself. With dismissWith
  // 0 the dialog therefore stays up after OK.
  if (msg == WM_COMMAND) {
    dialogCommands.push_back(SHORT1FROMMP(mp1));
    if (dismissWith != 0) WinDismissDlg(hwnd, dismissWith);
    return 0;
  }
  // False tells the layer that the focus was not set here, so it may place it on a control.
  if (msg == WM_INITDLG) return MRFALSE;
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

// The dialog that ignores OK gets a single click and then ends with DID_CANCEL, so a script cannot
// hang on it.
TEST_F(WindowLayer, ModalLoopEndsWhenTheDialogIsDismissed) {
  struct Case {
    const char* name;
    USHORT dismissWith;  // 0: the procedure never dismisses
    USHORT expected;
  };
  for (const Case& c : std::vector<Case>{{"OK dismisses with its result", 7, 7},
                                         {"a dialog that ignores OK is closed", 0, DID_CANCEL}}) {
    SCOPED_TRACE(c.name);
    dismissWith = c.dismissWith;
    dialogCommands.clear();
    // Loads, runs and destroys the dialog in one call, hence the checks afterwards that nothing of
    // it is left.
    EXPECT_EQ(WinDlgBox(HWND_DESKTOP, hwnd_, DismissingDlgProc, 0, IDD_ABOUT, nullptr), c.expected);
    EXPECT_EQ(dialogCommands, std::vector<USHORT>{DID_OK}) << "the headless user clicked OK";
    EXPECT_TRUE(WinIsWindowEnabled(hwnd_)) << "the owner takes input again";
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), NULLHANDLE) << "the dialog is gone";
  }
}

TEST_F(WindowLayer, DialogKeysEnterPressesTheButtonEscCloses) {
  struct Case {
    const char* name;
    bool fFocusOnDialog;  // rather than on its button
    USHORT fsFlags;
    USHORT usChar;
    USHORT usVk;
    std::vector<USHORT> commands;
    USHORT result;  // 0: the dialog stays up
  };
  const std::vector<Case> cases = {
      {"Enter presses the focused button", false, KC_VIRTUALKEY, 0, VK_ENTER, {DID_OK}, DID_OK},
      {"the space bar presses the focused button", false, KC_CHAR, ' ', 0, {DID_OK}, DID_OK},
      {"Enter elsewhere presses the default button",
       true,
       KC_VIRTUALKEY,
       0,
       VK_ENTER,
       {DID_OK},
       DID_OK},
      {"Esc closes the dialog", false, KC_VIRTUALKEY, 0, VK_ESC, {}, DID_CANCEL},
      {"Esc with the focus on the dialog closes it",
       true,
       KC_VIRTUALKEY,
       0,
       VK_ESC,
       {},
       DID_CANCEL},
      {"a released Enter does nothing", false, KC_VIRTUALKEY | KC_KEYUP, 0, VK_ENTER, {}, 0},
      {"a digit reaches neither the dialog nor its owner", false, KC_CHAR, '7', 0, {}, 0},
  };
  // Differs from the DID_CANCEL that Esc yields, so the result tells which way the dialog was
  // closed.
  dismissWith = DID_OK;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogCommands.clear();
    // Loaded without entering a modal loop: the test shows the dialog and dispatches its messages
    // itself.
    const HWND hwndDlg = WinLoadDlg(HWND_DESKTOP, hwnd_, DismissingDlgProc, 0, IDD_ABOUT, nullptr);
    ASSERT_NE(hwndDlg, NULLHANDLE);
    WinShowWindow(hwndDlg, true);
    if (c.fFocusOnDialog) WinSetFocus(HWND_DESKTOP, hwndDlg);
    // Cleared after the dialog is up, so that what is counted below comes from the key alone.
    received.clear();
    WinInputChar(c.fsFlags | KC_SCANCODE, 1, 0, c.usChar, c.usVk);
    Drain();
    EXPECT_EQ(dialogCommands, c.commands);
    EXPECT_TRUE(received.empty()) << "the owner got " << received.size() << " messages";
    // Dismissing hides the dialog but does not destroy it, which is why its result can still be
    // fetched and WinDestroyWindow is still needed.
    EXPECT_EQ(WinIsWindowVisible(hwndDlg), c.result == 0);
    // A dismissed dialog's modal loop returns its result without waiting.
    if (c.result != 0) {
      EXPECT_EQ(WinProcessDlg(hwndDlg), c.result);
    }
    WinDestroyWindow(hwndDlg);
  }
}

TEST_F(WindowLayer, QuitInsideAModalLoopEndsItAndReachesTheOuterLoop) {
  dismissWith = 0;
  // Already waiting when the dialog's loop starts, so that loop meets it first.
  WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
  const HWND hwndDlg = WinLoadDlg(HWND_DESKTOP, hwnd_, DismissingDlgProc, 0, IDD_ABOUT, nullptr);
  // Returns although nothing dismisses the dialog. The loop has taken WM_QUIT from the queue and
  // has to put it back, or the program's main loop would go on waiting.
  WinProcessDlg(hwndDlg);
  QMSG qmsg;
  EXPECT_FALSE(WinGetMsg(hab_, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_QUIT);
  WinDestroyWindow(hwndDlg);
}

// -1 means that the client never got WM_INITDLG, which differs from a client that was set up with
// no children.
int clientChildrenAtInit = -1;
HWND clientOwnerAtInit = NULLHANDLE;

// Takes its counts during WM_INITDLG, because afterwards it could no longer be told whether the
// controls were there in time.
MRESULT CountingClientProc(HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_INITDLG) {
    WindowView view;
    WinQueryWindowView(hwnd, &view);
    clientChildrenAtInit = static_cast<int>(view.children.size());
    clientOwnerAtInit = WinQueryWindow(hwnd, QW_OWNER);
    return MRTRUE;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(WindowLayer, TemplateBuildsTheWholeTreeBeforeTheClientSetsUp) {
  // The template names this class for its client, so it must be registered before the dialog is
  // loaded.
  ASSERT_TRUE(WinRegisterClass(hab_, "dArer2", CountingClientProc, 0, 0));
  clientChildrenAtInit = -1;
  const HWND hwndFrame = WinLoadDlg(HWND_DESKTOP, HWND_DESKTOP, nullptr, 0, IDD_CALC, nullptr);
  ASSERT_NE(hwndFrame, NULLHANDLE);
  EXPECT_EQ(clientChildrenAtInit, 46);
  // The owner has to be in place as well, since a client may look for its frame while it sets
  // itself up.
  EXPECT_EQ(clientOwnerAtInit, hwndFrame);
  EXPECT_EQ(WinQueryWindowID(hwndFrame), IDD_CALC);
  EXPECT_TRUE(WinIsWindowVisible(hwndFrame));
  for (USHORT id : {FID_SYSMENU, FID_TITLEBAR, FID_MINMAX, FID_CLIENT}) {
    EXPECT_NE(WinWindowFromID(hwndFrame, id), NULLHANDLE) << id;
  }
  const HWND hwndClient = WinWindowFromID(hwndFrame, FID_CLIENT);
  WindowView key;
  ASSERT_TRUE(WinQueryWindowView(WinWindowFromID(hwndClient, IDB_ALLCLEAR), &key));
  EXPECT_EQ(key.szText, "A/C");
  EXPECT_EQ(key.pp.lForeground, CLR_WHITE);
  EXPECT_EQ(key.pp.lBackground, CLR_RED);
  EXPECT_EQ(key.pp.szFontNameSize, "8.Helv");
  // Owned by the client, so the key's commands go there.
  EXPECT_EQ(WinQueryWindow(WinWindowFromID(hwndClient, IDB_ALLCLEAR), QW_OWNER), hwndClient);
  WinDestroyWindow(hwndFrame);
  EXPECT_FALSE(WinIsWindow(hab_, hwndClient)) << "the frame takes its children along";
}

// The returned length leaves out the closing zero: 10 for "Calculator". A buffer of 5 holds 4
// characters and the zero. An unknown id gives 0 and an empty string, not an untouched buffer.
TEST_F(WindowLayer, LoadStringIsCutToTheBuffer) {
  char sz[30];
  EXPECT_EQ(WinLoadString(hab_, 0, IDS_TASKTITLE, sizeof sz, sz), 10);
  EXPECT_STREQ(sz, "Calculator");
  char szShort[5];
  EXPECT_EQ(WinLoadString(hab_, 0, IDS_TASKTITLE, sizeof szShort, szShort), 4);
  EXPECT_STREQ(szShort, "Calc");
  EXPECT_EQ(WinLoadString(hab_, 0, 999, sizeof sz, sz), 0);
  EXPECT_STREQ(sz, "");
}

TEST_F(WindowLayer, OnlyTheResourcesHandedOverAreFound) {
  WinSetResources(nullptr);
  // Starts with text in it, so the empty string found in the next check must have been written by
  // the call.
  char sz[30] = "x";
  EXPECT_EQ(WinLoadString(hab_, 0, IDS_TASKTITLE, sizeof sz, sz), 0);
  EXPECT_EQ(WinLoadDlg(HWND_DESKTOP, hwnd_, nullptr, 0, IDD_ABOUT, nullptr), NULLHANDLE);
  EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 0, IDI_CALC), NULLHANDLE);
  // Takes effect at once, without a new WinInitialize.
  WinSetResources(&CalcResources());
  EXPECT_NE(WinLoadPointer(HWND_DESKTOP, 0, IDI_CALC), NULLHANDLE);
}

TEST_F(WindowLayer, MenuItemsChosenReachTheFrameOwnerOfTheMenu) {
  const HWND hwndFrame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 50, 50,
                                         NULLHANDLE, HWND_TOP, 7, FCF_SYSMENU, nullptr);
  // The frame hands menu commands on to its client, and the recorder is placed there to catch
  // them.
  WinCreateWindow(hwndFrame, "Recorder", "", WS_VISIBLE, 0, 0, 5, 5, hwndFrame, HWND_TOP,
                  FID_CLIENT, 0, nullptr);
  const HWND hwndMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
  // The menu's top item is found by position, as its id is not known here. Querying it yields the
  // submenu that takes the new item.
  const auto idTop = SHORT1FROMMR(WinSendMsg(hwndMenu, MM_ITEMIDFROMPOSITION, 0, 0));
  MENUITEM mi;
  ASSERT_EQ(WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(idTop, 0), MPFROMP(&mi)), MRTRUE);
  MENUITEM item{MIT_END, MIS_TEXT, 0, 500, NULLHANDLE, 0};
  WinSendMsg(mi.hwndSubMenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("~Item"));
  MENUITEM found;
  // The second half of mp1 says whether submenus are searched: 0 looks at the top level and misses
  // item 500, 1 finds it.
  EXPECT_EQ(WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(500, 0), MPFROMP(&found)), MRFALSE)
      << "not searched in submenus";
  EXPECT_EQ(WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(500, 1), MPFROMP(&found)), MRTRUE);
  WinInputMenuItem(hwndMenu, 500);
  // Adds nothing to the expected list: an id the menu does not hold sends no command.
  WinInputMenuItem(hwndMenu, 501);  // no such item
  Drain();
  EXPECT_EQ(received, (std::vector<USHORT>{WM_COMMAND, 500, CMDSRC_MENU}));
}

}  // namespace

// Each flag makes the call ignore the other pair of numbers: the 99s are not used without
// SWP_MOVE. The button stays at 5, 6 and takes the size 30 by 40, so its far corner is 5 + 30 = 35
// and 6 + 40 = 46.
TEST_F(WindowLayer, SizeKeepsThePlaceAndMoveKeepsTheSize) {
  const HWND hwndChild = Button(0, 7);
  RECTL rcl{};
  WinSetWindowPos(hwndChild, HWND_TOP, 5, 6, 0, 0, SWP_MOVE);
  WinSetWindowPos(hwndChild, HWND_TOP, 99, 99, 30, 40, SWP_SIZE);
  WinQueryWindowPos(hwndChild, &rcl);
  EXPECT_EQ(rcl.xLeft, 5);
  EXPECT_EQ(rcl.yBottom, 6);
  EXPECT_EQ(rcl.xRight, 35);
  EXPECT_EQ(rcl.yTop, 46);
  WinSetWindowPos(hwndChild, HWND_TOP, 1, 2, 3, 4, SWP_MOVE | SWP_SIZE);
  WinQueryWindowPos(hwndChild, &rcl);
  EXPECT_EQ(rcl.xLeft, 1);
  EXPECT_EQ(rcl.yBottom, 2);
  EXPECT_EQ(rcl.xRight, 4);
  EXPECT_EQ(rcl.yTop, 6);
}

TEST_F(WindowLayer, DesktopServicesReachTheBackend) {
  // Put straight into the backend, as if another program had copied it.
  backend_.PutClipboardText("from elsewhere");
  EXPECT_EQ(WinQueryClipbrdText(hab_), "from elsewhere");
  EXPECT_TRUE(WinSetClipbrdText(hab_, "42"));
  EXPECT_EQ(WinQueryClipbrdText(hab_), "42");
  // The refused call must not be mistaken for a missing window: what is wrong is the anchor block.
  EXPECT_FALSE(WinSetClipbrdText(hab_ + 1, "7")) << "a stranger's anchor block";

  const HWND hwndFrame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", 0, 0, 0, 50, 50, NULLHANDLE,
                                         HWND_TOP, 2, 0, nullptr);
  EXPECT_TRUE(WinSetFrameAbove(hwndFrame, true));
  EXPECT_TRUE(backend_.IsAbove(hwndFrame));
  EXPECT_FALSE(WinSetFrameAbove(hwnd_, true)) << "only a frame has the above state";
  EXPECT_FALSE(backend_.IsAbove(hwnd_));
  EXPECT_TRUE(WinSetFrameAbove(hwndFrame, false));
  EXPECT_FALSE(backend_.IsAbove(hwndFrame));

  const HWND hwndButton = Button(0, 8);
  EXPECT_TRUE(WinSetToolTip(hwndButton, "Adds"));
  EXPECT_EQ(backend_.ToolTipOf(hwndButton), "Adds");
}

// xLeft, yBottom, xRight, yTop: bottom-up, as the layer has it.
TEST(FitIntoArea, MovesTheLeastWayAndKeepsTheTopLeftOfWhatCannotFit) {
  const RECTL area{0, 40, 1000, 700};
  const struct {
    const char* name;
    RECTL rcl, fitted;
  } cases[] = {
      {"inside: stays", {10, 100, 110, 200}, {10, 100, 110, 200}},
      {"below the reserved strip: up", {10, 0, 110, 100}, {10, 40, 110, 140}},
      {"past the top and the right: down and left", {950, 650, 1050, 750}, {900, 600, 1000, 700}},
      {"off the left", {-30, 100, 70, 200}, {0, 100, 100, 200}},
      {"taller than the area: its top edge in", {0, -500, 100, 800}, {0, -600, 100, 700}},
      {"wider than the area: its left edge in", {-50, 100, 1150, 200}, {0, 100, 1200, 200}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RECTL fitted = FitIntoArea(c.rcl, area);
    EXPECT_EQ(std::tie(fitted.xLeft, fitted.yBottom, fitted.xRight, fitted.yTop),
              std::tie(c.fitted.xLeft, c.fitted.yBottom, c.fitted.xRight, c.fitted.yTop));
  }
}

TEST_F(WindowLayer, MenuItemsKeepTheirCheckMark) {
  const HWND hwndFrame = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "", WS_VISIBLE, 0, 0, 50, 50,
                                         NULLHANDLE, HWND_TOP, 7, FCF_SYSMENU, nullptr);
  const HWND hwndMenu = WinWindowFromID(hwndFrame, FID_SYSMENU);
  const auto idTop = SHORT1FROMMR(WinSendMsg(hwndMenu, MM_ITEMIDFROMPOSITION, 0, 0));
  MENUITEM mi;
  ASSERT_EQ(WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(idTop, 0), MPFROMP(&mi)), MRTRUE);
  MENUITEM item{MIT_END, MIS_TEXT, 0, 500, NULLHANDLE, 0};
  WinSendMsg(mi.hwndSubMenu, MM_INSERTITEM, MPFROMP(&item), MPFROMP("~Item"));
  // Returns the attribute bits named in the mask, so the result is either 0 or MIA_CHECKED.
  const auto Checked = [&] {
    return WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(500, 1), MPFROMSHORT(MIA_CHECKED));
  };
  EXPECT_EQ(Checked(), 0u);
  // The second parameter is a mask followed by the new values: the mask picks the bits to change.
  // Mask and value set the mark; the same mask with 0 clears it further down.
  EXPECT_EQ(WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(500, 1),
                       MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED)),
            MRTRUE);
  EXPECT_EQ(Checked(), MIA_CHECKED);
  EXPECT_EQ(WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(500, 0),
                       MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED)),
            MRFALSE)
      << "not searched in submenus";
  WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(500, 1), MPFROM2SHORT(MIA_CHECKED, 0));
  EXPECT_EQ(Checked(), 0u);
}

// An invalid window is painted once, only when it or a child is read or
// takes input, and not again until it is invalidated again.
TEST_F(WindowLayer, PaintComesWhenTheWindowIsRead) {
  const HWND hwndButton = Button(BS_PUSHBUTTON, 42);
  WinInvalidateWindow(hwnd_);
  // Invalidating twice before a read must still lead to one paint.
  WinInvalidateWindow(hwnd_);
  EXPECT_TRUE(received.empty()) << "nothing painted before it is read";
  // Reading the child's text paints its parent: WM_PAINT is recorded by hwnd_, not by the button.
  EXPECT_EQ(WinQueryWindowText(hwndButton), "b");
  EXPECT_EQ(received, std::vector<USHORT>{WM_PAINT});
  WinQueryWindowText(hwndButton);
  WindowView view;
  WinQueryWindowView(hwnd_, &view);
  EXPECT_EQ(received.size(), 1u) << "once per invalidation";

  received.clear();
  // Input counts like reading: the click paints the window first, then the button's command
  // arrives.
  WinInvalidateWindow(hwnd_);
  WinInputClick(hwndButton);
  Drain();
  EXPECT_EQ(received, (std::vector<USHORT>{WM_PAINT, WM_COMMAND, 42, CMDSRC_PUSHBUTTON}));
}

// The wheel goes to the window under the pointer, or the nearest one around
// it that takes input, with its id and the lines.
TEST_F(WindowLayer, WheelScrollsFromTheWindowUnderThePointer) {
  std::vector<std::tuple<USHORT, int>> scrolled;
  // A lambda that becomes a window procedure cannot capture, but it can use a static. The pointer
  // leads to this test's own vector and is valid while the test runs.
  static std::vector<std::tuple<USHORT, int>>* pScrolled = nullptr;
  pScrolled = &scrolled;
  ASSERT_TRUE(WinRegisterClass(
      hab_, "Wheel",
      [](HWND hwnd, USHORT msg, MPARAM mp1, MPARAM mp2) {
        if (msg == WM_VSCROLL) pScrolled->emplace_back(SHORT1FROMMP(mp1), WheelLines(mp2));
        return msg == WM_VSCROLL ? MRTRUE : WinDefWindowProc(hwnd, msg, mp1, mp2);
      },
      0, 0));
  const HWND hwndOwner = WinCreateWindow(HWND_DESKTOP, "Wheel", "", WS_VISIBLE, 0, 0, 50, 50,
                                         NULLHANDLE, HWND_TOP, 7, 0, nullptr);
  const HWND hwndKey = WinCreateWindow(hwndOwner, WC_BUTTON, "k", WS_VISIBLE | BS_PUSHBUTTON, 0, 0,
                                       10, 10, hwndOwner, HWND_TOP, 43, 0, nullptr);
  WinInputWheel(hwndKey, -3);
  WinInputWheel(hwndKey, 6);
  // A disabled key passes the wheel on to its owner, so the third scroll carries the owner's id 7
  // in place of 43.
  WinEnableWindow(hwndKey, false);
  WinInputWheel(hwndKey, 3);
  // Zero lines send nothing, hence three records for four calls.
  WinInputWheel(hwndKey, 0);
  Drain();
  EXPECT_EQ(scrolled, (std::vector<std::tuple<USHORT, int>>{{43, -3}, {43, 6}, {7, 3}}));
}
