// Start-up, the window it builds and the window procedure's own rules, run
// in this process on the headless backend.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/calc_state.h"
#include "resources/resources.h"
#include "script_session.h"
#include "shell/app/startup.h"
#include "shell/help/calc_help.h"
#include "shell/state/shell_state.h"
#include "tests/support/quiet_backend.h"
#include "winlayer/backend_kit.h"
#include "winlayer/input.h"
#include "winlayer/win.h"
#include "winlayer/window_view.h"

namespace {

// Runs the whole calculator in this process and checks what start-up builds and how its windows
// answer keys, clicks, menu items and the wheel. A run takes the program's arguments, then script
// steps, then a check made while the window still stands, then a place for the backend pointer and
// a callback for open dialogs. The small helpers look the windows up through the shared shell
// state at each call, so they belong inside steps and callbacks. What a step sees leaves the run
// through captured locals or the returned record, and is compared afterwards.
HWND Client() { return WinWindowFromID(shell.hwndFrame, FID_CLIENT); }
// Finds children of the client. A key inside a panel, such as a tape row, needs a second lookup
// that starts from the panel's own handle.
HWND Control(USHORT id) { return WinWindowFromID(Client(), id); }
void Click(USHORT id) { WinInputClick(Control(id)); }
// One press with a repeat count of 1 and scan code 0. With KC_CHAR the callers give ch and leave
// vk 0; with KC_VIRTUALKEY it is the other way round.
void Key(USHORT fs, USHORT ch, USHORT vk) { WinInputChar(fs, 1, 0, ch, vk); }

// F1 is the probe: where help is on, the press is recorded as "help: extended", and where it is
// off nothing is recorded. {"-h"} therefore expects an empty list, while {"x", "-h"} expects one
// entry because the switch stands second.
TEST(StartUp, OnlyAnExactFirstArgumentTurnsHelpOff) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool fHelp;
  };
  const std::vector<Case> cases = {
      {"no argument", {}, true},
      {"dash h", {"-h"}, false},
      {"backslash h", {"\\h"}, false},
      {"capital H", {"-H"}, true},
      {"slash instead of backslash", {"/h"}, true},
      {"doubled dash", {"--h"}, true},
      {"-h as the second argument", {"x", "-h"}, true},
      {"other argument", {"calc"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const InProcessRun run = RunInProcess(c.args, {[] { Key(KC_VIRTUALKEY, 0, VK_F1); }});
    EXPECT_EQ(run.status, kExitOk);
    // Both branches name the vector type, since a bare braced list cannot be an operand of the
    // conditional operator.
    const std::vector<std::string> expected =
        c.fHelp ? std::vector<std::string>{"help: extended"} : std::vector<std::string>{};
    EXPECT_EQ(run.shown, expected);
  }
}

TEST(StartUp, WindowStandsReadyAfterStartUp) {
  // No steps are needed: the third argument runs after start-up with the window still there.
  RunInProcess({}, {}, [] {
    // The title bar and the task list carry different texts, so a change to one must not be copied
    // to the other.
    EXPECT_EQ(WinQueryWindowText(WinWindowFromID(shell.hwndFrame, FID_TITLEBAR)), "Kelvora");
    const auto entries = WinQuerySwitchList(shell.hab);
    // Fatal on a wrong count, because the lines below read entry 0.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(std::string_view(entries[0].szSwtitle), "Calculator");
    EXPECT_EQ(entries[0].hwnd, shell.hwndFrame);
    EXPECT_EQ(entries[0].uchVisibility, SWL_VISIBLE);
    EXPECT_EQ(entries[0].fbJump, SWL_JUMPABLE);
    // The process id differs from run to run, so it is enough that it is set.
    EXPECT_NE(entries[0].idProcess, 0u);

    WindowView frame;
    ASSERT_TRUE(WinQueryWindowView(shell.hwndFrame, &frame));
    EXPECT_TRUE(frame.fVisible);
    ASSERT_NE(frame.icon, nullptr);
    EXPECT_EQ(frame.icon->id, IDI_CALC);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Client());

    // The zero stands at the left and 28 blanks fill the display up to 29 characters.
    EXPECT_EQ(WinQueryDlgItemText(Client(), IDT_DISPLAY), "0" + std::string(28, ' '));
    EXPECT_EQ(WinQueryDlgItemText(Client(), IDT_INDICATOR), " ");
    EXPECT_EQ(WinQueryDlgItemText(Client(), IDB_SIGN), "S");
    EXPECT_EQ(WinQueryDlgItemText(Client(), IDB_SHL), "\x1B");
    EXPECT_EQ(WinQueryDlgItemText(Client(), IDB_SHR), "\x1A");
    EXPECT_EQ(WinQueryDlgItemText(Client(), IDB_DIV), "/");
    // The four base keys are a group with one choice: decimal reads 1, the other three 0.
    for (USHORT id : {IDR_DEC, IDR_BIN, IDR_OCT, IDR_HEX}) {
      EXPECT_EQ(WinSendDlgItemMsg(Client(), id, BM_QUERYCHECK, 0, 0), id == IDR_DEC ? 1u : 0u)
          << id;
    }
    // The digit keys have consecutive ids, 0 to F. In decimal the first ten are enabled and the
    // six letters are not.
    for (USHORT id = IDB_DIGIT0; id <= IDB_DIGIT0 + 15; ++id) {
      EXPECT_EQ(WinIsWindowEnabled(Control(id)), id < IDB_DIGIT0 + 10) << id;
    }
    EXPECT_TRUE(WinIsWindowEnabled(Control(IDB_POINT)));
    EXPECT_FALSE(WinIsWindowEnabled(Control(IDB_MEMVIEW)));
  });
}

TEST(StartUp, SystemMenuEndsWithAboutHelpAndTheAdditions) {
  RunInProcess({}, {}, [] {
    const HWND hwndSysMenu = WinWindowFromID(shell.hwndFrame, FID_SYSMENU);
    WindowView menu;
    ASSERT_TRUE(WinQueryWindowView(hwndSysMenu, &menu));
    ASSERT_EQ(menu.menuItems.size(), 1u);
    WindowView pullDown;
    // The system menu is a bar with a single item; the entries a user sees are in that item's
    // submenu.
    ASSERT_TRUE(WinQueryWindowView(menu.menuItems[0].item.hwndSubMenu, &pullDown));
    const auto items = pullDown.menuItems;
    // The 11 entries checked below and at least one of the menu's own. Without this, last(11)
    // could reach before the start.
    ASSERT_GE(items.size(), 12u);
    // Counted from the end, so the number of standard entries may change. Index 0 is a separator,
    // 1 and 2 are About and Help, 3 is a separator, and 4 to 10 are the seven additions.
    const auto tail = items.last(11);
    EXPECT_EQ(tail[0].item.afStyle, MIS_SEPARATOR);
    EXPECT_EQ(tail[1].item.id, IDM_ABOUT);
    EXPECT_EQ(tail[1].szText, "~About...");
    EXPECT_EQ(tail[1].item.afStyle, MIS_TEXT);
    EXPECT_EQ(tail[2].item.id, IDM_HELP);
    EXPECT_EQ(tail[2].szText, "~Help...");
    EXPECT_EQ(tail[3].item.afStyle, MIS_SEPARATOR);
    const std::pair<USHORT, const char*> additions[] = {
        {IDM_COPY, "~Copy"},          {IDM_PASTE, "~Paste"}, {IDM_ONTOP, "Always on ~Top"},
        {IDM_ALLBASES, "All ~Bases"}, {IDM_TAPE, "Tap~e"},   {IDM_COPYTAPE, "Cop~y Tape"},
        {IDM_WORD64, "~64-Bit Words"}};
    for (std::size_t i = 0; i < std::size(additions); ++i) {
      EXPECT_EQ(tail[4 + i].item.id, additions[i].first);
      EXPECT_EQ(tail[4 + i].szText, additions[i].second);
      EXPECT_EQ(tail[4 + i].item.afStyle, MIS_TEXT);
      // Masked, so that other attribute bits do not matter here.
      EXPECT_EQ(tail[4 + i].item.afAttribute & MIA_CHECKED, 0) << "off at every start";
    }
  });
}

// One letter chooses one item: the menu's own and the calculator's alike.
TEST(StartUp, EverySystemMenuItemHasAMnemonicOfItsOwn) {
  RunInProcess({}, {}, [] {
    WindowView menu;
    ASSERT_TRUE(WinQueryWindowView(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), &menu));
    WindowView pullDown;
    ASSERT_TRUE(WinQueryWindowView(menu.menuItems[0].item.hwndSubMenu, &pullDown));
    // Maps each letter to the text of the first item that claims it. A failed emplace leaves that
    // entry in place, so the message below can name both rivals.
    std::map<char, std::string> owners;
    for (const MenuEntry& entry : pullDown.menuItems) {
      if ((entry.item.afStyle & MIS_SEPARATOR) != 0) continue;
      // The letter comes back in lower case, as "~Copy" is looked up under 'c' below; 0 means that
      // the text marks none.
      const char ch = MnemonicKey(entry.szText);
      EXPECT_NE(ch, 0) << entry.szText << " has no mnemonic";
      const auto [it, fNew] = owners.emplace(ch, entry.szText);
      EXPECT_TRUE(fNew) << entry.szText << " and " << it->second << " share '" << ch << "'";
    }
    // Indexing a letter nobody owns yields an empty string, so a lost mnemonic fails as a text
    // mismatch.
    EXPECT_EQ(owners['c'], "~Copy") << "Copy keeps its own letter";
    EXPECT_EQ(owners['l'], "C~lose") << "c must not quit";
  });
}

TEST(StartUp, ClientIsPlacedInsideTheFrame) {
  RunInProcess({}, {}, [] {
    RECTL rclFrame;
    RECTL rclClient;
    // This rectangle is in the frame's own coordinates and starts at 0, so xRight and yTop are its
    // width and height. The client's comes from WinQueryWindowPos and is relative to the frame.
    WinQueryWindowRect(shell.hwndFrame, &rclFrame);
    WinQueryWindowPos(Client(), &rclClient);
    const LONG cxClient = rclClient.xRight - rclClient.xLeft;
    const LONG cyClient = rclClient.yTop - rclClient.yBottom;
    EXPECT_EQ(rclClient.xLeft, (rclFrame.xRight - cxClient) / 2);
    // Coordinates run bottom-up, so minus 10 puts the client 10 below the middle. A frame 400 high
    // with a client 300 high would give 50 - 10 = 40.
    EXPECT_EQ(rclClient.yBottom, (rclFrame.yTop - cyClient) / 2 - 10);
    EXPECT_GE(rclClient.xLeft, 0);
    EXPECT_GE(rclClient.yBottom, 0);
    EXPECT_LE(rclClient.xRight, rclFrame.xRight);
  });
}

TEST(StartUp, OrderlyRunEndsWithSuccess) { EXPECT_EQ(RunInProcess({}, {}).status, kExitOk); }

// A backend whose Open fails, which is how start-up meets a machine without a display.
class NoDisplay final : public QuietBackend {
 public:
  bool Open() override { return false; }
};

// Calls KelvoraMain directly, so that the failing backend installed here is the one it tries to
// open.
TEST(StartUp, NoWindowSystemStopsWithFailure) {
  NoDisplay backend;
  WinSetBackend(&backend);
  // A writable array, because argv holds pointers to non-const char. The list ends with a null
  // pointer, as it does for main.
  char szName[] = "kelvora";
  char* argv[] = {szName, nullptr};
  EXPECT_EQ(KelvoraMain(1, argv), kExitNoWindowSystem);
  // The backend is a local object, so the layer must let go of it before it is destroyed.
  WinSetBackend(nullptr);
}

TEST(CalcWindow, DragOnTheBackgroundTracksTheFrame) {
  // Filled in by the run through its last argument. The check captures it by reference, because it
  // is still null when the lambda is made.
  HeadlessBackend* backend = nullptr;
  RunInProcess(
      {}, {[] {
        // Pressed on the client itself, not on one of its controls.
        WinInputButton1Down(Client(), {3, 3});
      }},
      [&backend] {
        ASSERT_EQ(backend->TrackedFrames().size(), 1u);
        EXPECT_EQ(backend->TrackedFrames()[0].hwndFrame, shell.hwndFrame);
        EXPECT_EQ(backend->TrackedFrames()[0].fsTrack, TF_MOVE);
      },
      &backend);
}

TEST(CalcWindow, FocusComesBackToTheClientAfterClicksAndDialogs) {
  HeadlessBackend* backend = nullptr;
  // The history length before the first action, so that focus changes made during start-up do not
  // count.
  std::size_t cBefore = 0;
  bool fDialogHadFocus = false;
  RunInProcess(
      {},
      {[&] { cBefore = backend->FocusHistory().size(); },
       [] { WinSetFocus(HWND_DESKTOP, NULLHANDLE); }, [] { Click(IDB_DIGIT0 + 7); },
       [] { WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), IDM_ABOUT); }},
      [&] {
        const auto& history = backend->FocusHistory();
        // Taking the focus away adds no entry. The three are the client after the key, one for the
        // dialog, and the client after the dialog; the callback below looks at the dialog's own
        // focus.
        ASSERT_EQ(history.size(), cBefore + 3);
        EXPECT_EQ(history[cBefore], Client()) << "after the key";
        EXPECT_EQ(history[cBefore + 2], Client()) << "after the dialog";
      },
      &backend,
      [&](USHORT) {
        const HWND hwndOk = WinWindowFromID(WinQueryActiveWindow(HWND_DESKTOP), DID_OK);
        // Without the NULLHANDLE test, a missing button and an absent focus would be equal and
        // pass.
        fDialogHadFocus = hwndOk != NULLHANDLE && WinQueryFocus(HWND_DESKTOP) == hwndOk;
      });
  EXPECT_TRUE(fDialogHadFocus) << "the dialog's OK button";
}

// With 64-bit words the keys that act on the word's pattern say so in their
// tooltips; the others, and every key with 32-bit words, stay as they were.
TEST(CalcWindow, KeyToolTipsFollowTheWordSize) {
  std::vector<std::string> seen;
  HeadlessBackend* backend = nullptr;
  // Reads four tooltips per call. Add is the one whose text must not change with the word size.
  const auto look = [&seen, &backend] {
    for (const USHORT id : {IDR_HEX, IDB_NOT, IDB_SHL, IDB_ADD})
      seen.emplace_back(backend->ToolTipOf(Control(id)));
  };
  // The menu item is a switch: the first choice turns 64-bit words on, the second turns them off.
  const auto choose = [] {
    WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), IDM_WORD64);
  };
  RunInProcess({}, {look, choose, look, choose, look}, {}, &backend);
  const std::vector<std::string> on32 = {
      "Hexadecimal. Keys: F3 then H or h", "Bitwise NOT. Keys: F5 then N or n",
      "Shift the digits left. Keys: F5 then , or <", "Add. Keys: +"};
  // Twelve texts in all, in the order of the three looks: the 32-bit set, the 64-bit set and the
  // 32-bit set again.
  std::vector<std::string> expected = on32;
  expected.insert(expected.end(),
                  {"Hexadecimal (64-bit words). Keys: F3 then H or h",
                   "Bitwise NOT (64-bit words). Keys: F5 then N or n",
                   "Shift the digits left (64-bit words). Keys: F5 then , or <", "Add. Keys: +"});
  expected.insert(expected.end(), on32.begin(), on32.end());
  EXPECT_EQ(seen, expected);
}

// 1+2+...+30+= writes 32 lines. The thumb between the tape's scroll keys is
// a quarter of their gap and moves down it as the rows go towards the newest
// line; its tooltip says which lines are shown.
TEST(CalcWindow, TheTapeShowsWhereItsRowsLie) {
  // The thumb's place within the tape and its tooltip at one moment of the script.
  struct Seen {
    RECTL rcl{};
    std::string szTip;
  };
  std::vector<Seen> seen;
  HeadlessBackend* backend = nullptr;
  const auto look = [&seen, &backend] {
    const HWND hwndTape = Control(IDD_TAPE);
    const HWND hwndThumb = WinWindowFromID(hwndTape, IDB_TAPETHUMB);
    Seen now;
    WinQueryWindowPos(hwndThumb, &now.rcl);
    now.szTip = backend->ToolTipOf(hwndThumb);
    seen.push_back(now);
  };
  // The first look comes before any key, while the tape is empty and its thumb fills the whole
  // track. That gives the later checks their measure.
  std::vector<ScriptSession::Step> steps = {
      [] { WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), IDM_TAPE); }, look};
  for (int i = 1; i <= 30; ++i) {
    for (const char ch : std::to_string(i) + "+") {
      // The character is captured by value because the step runs long after this loop has ended.
      // The cast keeps the code from being sign-extended.
      steps.push_back([ch] { Key(KC_CHAR, static_cast<unsigned char>(ch), 0); });
    }
  }
  steps.push_back([] { Key(KC_CHAR, '=', 0); });
  steps.push_back(look);
  // Far more lines than the tape holds, so the scroll has to stop at the first line.
  steps.push_back([] { WinInputWheel(WinWindowFromID(Control(IDD_TAPE), IDB_TAPEROW0), -999); });
  steps.push_back(look);
  steps.push_back([] { WinInputWheel(WinWindowFromID(Control(IDD_TAPE), IDB_TAPETHUMB), 12); });
  steps.push_back(look);
  RunInProcess({}, steps, {}, &backend);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].szTip, "The tape is empty");
  EXPECT_EQ(seen[1].szTip, "Lines 25-32 of 32");
  EXPECT_EQ(seen[2].szTip, "Lines 1-8 of 32");
  EXPECT_EQ(seen[3].szTip, "Lines 13-20 of 32");
  const LONG cyTrack = seen[0].rcl.yTop - seen[0].rcl.yBottom;
  // Eight rows show 8 of 32 lines, hence a quarter of the track.
  EXPECT_EQ(seen[1].rcl.yTop - seen[1].rcl.yBottom, cyTrack / 4);
  EXPECT_EQ(seen[1].rcl.yBottom, seen[0].rcl.yBottom) << "the newest lines: at the bottom";
  EXPECT_EQ(seen[2].rcl.yTop, seen[0].rcl.yTop) << "the first lines: at the top";
  // Bottom-up coordinates: a smaller yTop is further down. The thumb now lies strictly between its
  // two end positions.
  EXPECT_LT(seen[3].rcl.yTop, seen[2].rcl.yTop);
  EXPECT_GT(seen[3].rcl.yBottom, seen[1].rcl.yBottom);
}

// F6 gives the keyboard to the panels; the key that has it is white on
// red, and every key it leaves looks as before.
TEST(CalcWindow, ThePanelKeyWithTheKeyboardStandsOut) {
  std::vector<std::vector<LONG>> backgrounds;  // bits 31, 30, tape row 1
  const auto look = [&backgrounds] {
    std::vector<LONG> now;
    // The first pair fixes the type for the whole list. Bit ids fall with the bit's place, so
    // IDB_BIT31 - 1 is bit 30.
    for (const auto& [idPanel, id] : {std::pair{IDD_ALLBASES, IDB_BIT31},
                                      {IDD_ALLBASES, IDB_BIT31 - 1},
                                      {IDD_TAPE, IDB_TAPEROW0}}) {
      WindowView view;
      WinQueryWindowView(WinWindowFromID(Control(idPanel), id), &view);
      now.push_back(view.pp.lBackground);
    }
    backgrounds.push_back(now);
  };
  // Makes a step instead of acting at once; the id is copied into it because the step runs later.
  const auto menu = [](USHORT id) {
    return [id] { WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), id); };
  };
  const auto vk = [](USHORT usVk) { return [usVk] { Key(KC_VIRTUALKEY, 0, usVk); }; };
  RunInProcess(
      {}, {menu(IDM_ALLBASES), menu(IDM_TAPE), look, vk(VK_F6), look, vk(VK_RIGHT), look,
           [] { Key(KC_CHAR, ' ', 0); }, look, vk(VK_DOWN), vk(VK_DOWN), look, vk(VK_ESC), look});
  const LONG clear = kClearBitKey.lBackground;
  const LONG set = kSetBitKey.lBackground;
  const LONG paper = kTapePaper.lBackground;
  const LONG focus = kFocusBitKey.lBackground;
  // The table below uses one focus colour for both panels, so the two styles have to agree.
  ASSERT_EQ(kFocusTapeRow.lBackground, focus);
  // One row per look: before F6, F6 on bit 31, Right to bit 30, Space on bit 30, two Downs to the
  // tape row, Esc. Space sets bit 30, but the focus colour covers that until the keyboard moves
  // on, so "set" first shows in the fifth row.
  EXPECT_EQ(backgrounds, (std::vector<std::vector<LONG>>{{clear, clear, paper},
                                                         {focus, clear, paper},
                                                         {clear, focus, paper},
                                                         {clear, focus, paper},
                                                         {clear, set, focus},
                                                         {clear, set, paper}}));
}

TEST(CalcWindow, DialogsOpenCentredAboveTheMiddle) {
  for (USHORT idItem : {IDM_ABOUT, IDM_HELP}) {
    SCOPED_TRACE(idItem);
    // Shows that the callback ran; otherwise the expectations inside it could be skipped without a
    // failure.
    bool fSeen = false;
    const InProcessRun run = RunInProcess(
        {}, {[idItem] { WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), idItem); }},
        {}, nullptr, [&fSeen](USHORT) {
          const HWND hwndDlg = WinQueryActiveWindow(HWND_DESKTOP);
          RECTL rclDesktop;
          RECTL rclDialog;
          RECTL rclPos;
          WinQueryWindowRect(HWND_DESKTOP, &rclDesktop);
          WinQueryWindowRect(hwndDlg, &rclDialog);
          WinQueryWindowPos(hwndDlg, &rclPos);
          EXPECT_EQ(rclPos.xLeft, (rclDesktop.xRight - rclDialog.xRight) / 2);
          // Plus 20 is upwards here. A desktop 768 high and a dialog 168 high would give 300 + 20
          // = 320.
          EXPECT_EQ(rclPos.yBottom, (rclDesktop.yTop - rclDialog.yTop) / 2 + 20);
          EXPECT_FALSE(WinIsWindowEnabled(Client())) << "the owner waits for its dialog";
          fSeen = true;
        });
    EXPECT_TRUE(fSeen);
    EXPECT_EQ(run.shown.size(), 1u);
  }
}

// Input for the owner of a dialog, queued before the dialog opened or
// given while it is up, leaves the keyboard with the dialog.
TEST(CalcWindow, TheOwnersInputLeavesTheKeyboardWithItsDialog) {
  const auto menu = [](USHORT id) {
    WinInputMenuItem(WinWindowFromID(shell.hwndFrame, FID_SYSMENU), id);
  };
  struct Case {
    const char* name;
    std::function<void()> before;   // queued right after the About item
    std::function<void()> whileUp;  // given once the About dialog waits
    std::vector<std::string> shown;
  };
  // In the third case Help is still queued when About opens, and dialog 125 is recorded before
  // 124. In the last case the item chosen while About waits must show nothing, so 124 stands
  // alone.
  const std::vector<Case> cases = {
      {"a key clicked just before", [] { Click(IDB_DIGIT0 + 7); }, {}, {"dialog: 124"}},
      {"Copy chosen just before", [&] { menu(IDM_COPY); }, {}, {"dialog: 124"}},
      {"Help chosen just before", [&] { menu(IDM_HELP); }, {}, {"dialog: 125", "dialog: 124"}},
      {"Help chosen while it is up", {}, [&] { menu(IDM_HELP); }, {"dialog: 124"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> focus;
    const InProcessRun run = RunInProcess(
        {}, {[&] {
          // Both inputs are given in one step, so the second is already queued when the About
          // dialog opens.
          menu(IDM_ABOUT);
          // Calling an empty std::function throws, so cases without an action are skipped.
          if (c.before) c.before();
        }},
        {}, nullptr, [&](USHORT idDialog) {
          const HWND hwndDialog = WinQueryActiveWindow(HWND_DESKTOP);
          // The focus has to be on a child of the dialog; on the dialog itself it would count as
          // lost.
          const bool fInDialog =
              WinQueryWindow(WinQueryFocus(HWND_DESKTOP), QW_PARENT) == hwndDialog;
          focus.push_back(std::to_string(idDialog) + (fInDialog ? " has it" : " lost it"));
          // Limited to About, so a second dialog opened during the run does not give the input
          // again.
          if (idDialog == IDD_ABOUT && c.whileUp) c.whileUp();
        });
    EXPECT_EQ(run.shown, c.shown);
    for (const std::string& seen : focus) EXPECT_TRUE(seen.ends_with("has it")) << seen;
  }
}

TEST(CalcWindow, HelpManagerRequestsAreAnswered) {
  // Two requests by different ways: the keys-help input goes to the help window, the error message
  // is posted to the client. The records must come in the order of the steps.
  const InProcessRun run =
      RunInProcess({}, {[] { WinInputKeysHelp(shell.hwndHelp); },
                        [] { WinPostMsg(Client(), HM_ERROR, MPFROMLONG(0x2006), 0); }});
  EXPECT_EQ(run.shown, (std::vector<std::string>{"help: 139", "help: extended"}));
}

}  // namespace
