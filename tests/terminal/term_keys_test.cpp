// Terminal keys become the key events the keyboard mapping knows, and
// reach the calculator through it.
#include "backend/terminal/term_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>

#include "resources/ids.h"
#include "terminal_fixture.h"
#include "winlayer/input.h"
#include "winlayer/win.h"

namespace {

using term::TranslateTermKey;

TEST(TermKeys, TranslateAsTheToolkitBackendDoes) {
  struct Case {
    const char* name;
    // Tells whether wch is a curses key code or a character. The number alone cannot, as the two
    // ranges overlap: the value of KEY_LEFT, 260, is also a valid character.
    bool fKeyCode;
    unsigned wch;
    KeyRoute action;
    bool fChar;
    USHORT usChar;
    // Zero means that the event carries no virtual key, and the loop below derives the expected
    // KC_VIRTUALKEY flag from that.
    USHORT usVk;
  };
  // The curses constants are ints, and the cast avoids a narrowing conversion in the braced cases.
  const auto code = [](int key) { return static_cast<unsigned>(key); };
  const Case cases[] = {
      {"a digit", false, '7', KeyRoute::Message, true, '7', 0},
      {"a letter keeps its case", false, 'h', KeyRoute::Message, true, 'h', 0},
      {"Cyrillic in code page 866", false, 0x0416, KeyRoute::Message, true, 0x86, 0},
      {"no code page 866 character", false, 0x20AC, KeyRoute::Ignore, false, 0, 0},
      {"Return", false, '\r', KeyRoute::Message, false, 0, VK_ENTER},
      {"keypad Enter", true, code(KEY_ENTER), KeyRoute::Message, false, 0, VK_ENTER},
      {"Esc", false, 0x1B, KeyRoute::Message, false, 0, VK_ESC},
      {"F1", true, code(KEY_F(1)), KeyRoute::Message, false, 0, VK_F1},
      {"F3", true, code(KEY_F(3)), KeyRoute::Message, false, 0, VK_F3},
      {"F5", true, code(KEY_F(5)), KeyRoute::Message, false, 0, VK_F5},
      {"keypad 7 as Home", true, code(KEY_HOME), KeyRoute::Message, false, 0, VK_HOME},
      {"keypad 7 as its corner", true, code(KEY_A1), KeyRoute::Message, false, 0, VK_HOME},
      {"keypad 3", true, code(KEY_C3), KeyRoute::Message, false, 0, VK_PAGEDOWN},
      {"keypad 0", true, code(KEY_IC), KeyRoute::Message, false, 0, VK_INSERT},
      {"Backspace", false, 0x7F, KeyRoute::Message, true, 0x08, 0x05},
      {"F10", true, code(KEY_F(10)), KeyRoute::SystemMenu, false, 0, 0},
      {"the Menu key", true, code(term::kMenuKeyCode), KeyRoute::SystemMenu, false, 0, 0},
      {"Ctrl+Q", false, 0x11, KeyRoute::Close, false, 0, 0},
      {"Ctrl+C names its letter", false, 0x03, KeyRoute::Message, false, 0, 0},
      {"Ctrl+V names its letter", false, 0x16, KeyRoute::Message, false, 0, 0},
      {"another control key", false, 0x01, KeyRoute::Ignore, false, 0, 0},
      {"an unknown key code", true, code(KEY_F(12)), KeyRoute::Ignore, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TranslatedKey key = TranslateTermKey(c.fKeyCode, c.wch);
    EXPECT_EQ(key.route, c.action);
    // For the other routes only the route itself is checked; the remaining columns of those cases
    // are fillers.
    if (c.action != KeyRoute::Message) continue;
    EXPECT_EQ((key.fsFlags & KC_CHAR) != 0, c.fChar);
    EXPECT_EQ((key.fsFlags & KC_VIRTUALKEY) != 0, c.usVk != 0);
    if (c.fChar) {
      EXPECT_EQ(key.usChar, c.usChar);
    }
    // These two have fChar false in the table, so the check above skips their usChar and it is
    // tested here. Comparing under the mask requires KC_CTRL set and KC_CHAR clear. The letter is
    // the control code plus 0x60: 0x03 gives 0x63, which is c, and 0x16 gives 0x76, which is v.
    if (c.wch == 0x03 || c.wch == 0x16) {
      EXPECT_EQ(key.fsFlags & (KC_CTRL | KC_CHAR), KC_CTRL);
      EXPECT_EQ(key.usChar, c.wch == 0x03 ? 'c' : 'v');
    }
    EXPECT_EQ(key.usVk, c.usVk);
  }
}

TEST(TermKeys, ReachTheCalculatorThroughItsKeyboardMapping) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, unsigned>> keys;
    std::string display;
  };
  // Both helpers build the pair of arguments TranslateTermKey takes, the flag first.
  const auto ch = [](unsigned c) { return std::pair{false, c}; };
  const auto code = [](int k) { return std::pair{true, static_cast<unsigned>(k)}; };
  // A result shown after Enter ends in a point, as in "15.", while digits still being typed do
  // not, as in "42".
  const std::vector<Case> cases = {
      {"typed sum and Enter", {ch('1'), ch('2'), ch('+'), ch('3'), ch('\r')}, "15."},
      {"keypad Enter", {ch('4'), ch('*'), ch('2'), code(KEY_ENTER)}, "8."},
      {"the keypad's cursor keys are digits", {code(KEY_HOME), code(KEY_B2), code(KEY_C3)}, "753"},
      {"Esc clears the entry", {ch('9'), ch('4'), ch(0x1B)}, "0"},
      {"Ctrl+C and Ctrl+V type nothing", {ch('4'), ch(0x03), ch(0x16), ch('2')}, "42"},
      {"F3 then h chooses hexadecimal", {ch('2'), ch('5'), ch('5'), code(KEY_F(3)), ch('h')}, "FF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so that no entry, pending operator or number base carries over.
    CalculatorWindow window;
    for (const auto& [fKeyCode, wch] : c.keys) {
      const TranslatedKey key = TranslateTermKey(fKeyCode, wch);
      // Only keys routed as messages have an event to send, so any other route ends the test here.
      ASSERT_EQ(key.route, KeyRoute::Message);
      WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
      // Pumping after each key handles them one at a time, as in typing; the h after F3 depends on
      // F3 having taken effect.
      window.Pump();
    }
    std::string display(WinQueryDlgItemText(window.client(), IDT_DISPLAY));
    // Drops the trailing blanks. If the text were all blanks, find_last_not_of would give npos,
    // adding 1 would wrap to 0, and the whole string would be erased.
    display.erase(display.find_last_not_of(' ') + 1);
    EXPECT_EQ(display, c.display);
  }
}

}  // namespace
