// Terminal keys become the key events the keyboard mapping knows, and
// reach the calculator through it.
#include "backend/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "resources/ids.h"
#include "terminal_fixture.h"
#include "winlayer/input.h"
#include "winlayer/virtual_keys.h"
#include "winlayer/win.h"

namespace {

using term::TranslateTermKey;

// Checks the translation alone, with no window: each press must take its route, and one routed as
// a message must also carry the listed flags, character and virtual key.
TEST(TermKeys, TranslateAsTheToolkitBackendDoes) {
  struct Case {
    const char* name;
    term::KeyPress press;
    KeyRoute action;
    USHORT fsFlags;  // of KC_CHAR, KC_VIRTUALKEY and KC_CTRL
    USHORT usChar;
    USHORT usVk;
  };
  using term::TermKey;
  const auto ch = [](char32_t c, unsigned mods = 0) {
    return term::KeyPress{TermKey::Char, c, mods};
  };
  const auto key = [](TermKey k, unsigned mods = 0) { return term::KeyPress{k, 0, mods}; };
  // U+0416 is the seventh capital from U+0410, which code page 866 puts at 0x80, hence 0x86.
  // Control characters name a letter by adding 0x60: 0x03 becomes 0x63, 'c'. Alt+a and F12 are
  // still routed as messages, but with none of the three flags set, so nothing is typed.
  const Case cases[] = {
      {"a digit", ch('7'), KeyRoute::Message, KC_CHAR, '7', 0},
      {"a letter keeps its case", ch('h'), KeyRoute::Message, KC_CHAR, 'h', 0},
      {"Cyrillic in code page 866", ch(0x0416), KeyRoute::Message, KC_CHAR, 0x86, 0},
      {"no code page 866 character", ch(0x20AC), KeyRoute::Ignore, 0, 0, 0},
      {"Enter", key(TermKey::Enter), KeyRoute::Message, KC_VIRTUALKEY, 0, VK_ENTER},
      {"Esc", key(TermKey::Escape), KeyRoute::Message, KC_VIRTUALKEY, 0, VK_ESC},
      {"F1", key(TermKey::F1), KeyRoute::Message, KC_VIRTUALKEY, 0, VK_F1},
      {"Shift+F3 is F3", key(TermKey::F3, term::kModShift), KeyRoute::Message, KC_VIRTUALKEY, 0,
       VK_F3},
      {"Ctrl+Left", key(TermKey::Left, term::kModCtrl), KeyRoute::Message, KC_VIRTUALKEY | KC_CTRL,
       0, VK_LEFT},
      {"keypad 3 without Num Lock", key(TermKey::PageDown), KeyRoute::Message, KC_VIRTUALKEY, 0,
       VK_PAGEDOWN},
      {"keypad 5 without Num Lock", key(TermKey::Center), KeyRoute::Message, 0, 0x4C00, 0},
      {"Backspace", key(TermKey::Backspace), KeyRoute::Message, KC_CHAR | KC_VIRTUALKEY, 0x08,
       VK_BACKSPACE},
      {"Alt+Backspace types nothing", key(TermKey::Backspace, term::kModAlt), KeyRoute::Message,
       KC_VIRTUALKEY, 0, VK_BACKSPACE},
      {"F10", key(TermKey::F10), KeyRoute::SystemMenu, 0, 0, 0},
      {"Ctrl+F10", key(TermKey::F10, term::kModCtrl), KeyRoute::Message, KC_CTRL, 0, 0},
      {"the Menu key", key(TermKey::Menu), KeyRoute::SystemMenu, 0, 0, 0},
      {"Alt+F4", key(TermKey::F4, term::kModAlt), KeyRoute::Close, 0, 0, 0},
      {"Ctrl+Q", ch(0x11), KeyRoute::Close, 0, 0, 0},
      {"Ctrl+C names its letter", ch(0x03), KeyRoute::Message, KC_CTRL, 'c', 0},
      {"Ctrl+V names its letter", ch(0x16), KeyRoute::Message, KC_CTRL, 'v', 0},
      {"Alt+a types nothing", ch('a', term::kModAlt), KeyRoute::Message, 0, 0, 0},
      {"F12 names nothing", key(TermKey::F12), KeyRoute::Message, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TranslatedKey translated = TranslateTermKey(c.press);
    EXPECT_EQ(translated.route, c.action);
    // Other routes stop here; the zeros in their rows are fillers that nothing compares.
    if (c.action != KeyRoute::Message) continue;
    // The mask drops other flag bits, so a row passes whatever else the translation sets there.
    EXPECT_EQ(translated.fsFlags & (KC_CHAR | KC_VIRTUALKEY | KC_CTRL), c.fsFlags);
    EXPECT_EQ(translated.usChar, c.usChar);
    EXPECT_EQ(translated.usVk, c.usVk);
  }
}

// Bytes as terminals send them, through the decoder and the translation,
// into the calculator.
TEST(TermKeys, ReachTheCalculatorThroughItsKeyboardMapping) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string display;
  };
  // Home, centre and Page Down stand for keypad 7, 5 and 3, which gives 753. In the last row 1,
  // then Ctrl+Left as 4, then 2 give 142. The 2 after Ctrl+V is written \x32 because a plain 2
  // would be read as part of the hex escape before it.
  const std::vector<Case> cases = {
      {"typed sum and Enter", "12+3\r", "15."},
      {"keypad Enter in application mode", "12+3\033OM", "15."},
      {"keypad digits and operators type", "\033Oq\033Or\033Ok\033Os\033OM", "15."},
      {"the keypad's cursor keys are digits", "\033[1~\033[E\033[6~", "753"},
      {"Esc clears the entry", std::string("94") + "\033", "0"},
      {"Ctrl+C and Ctrl+V type nothing", "4\x03\x16\x32", "42"},
      {"VT220 F3 then h chooses hexadecimal", "255\033[13~h", "FF"},
      // Ctrl+Left is keypad 4 there; Alt+a and unknown keys type nothing.
      {"modified keys as in the window", "1\033[1;5D\033a\033[99~2", "142"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window and stream for each case, so no entry or half-read sequence carries over.
    CalculatorWindow window;
    term::InputStream stream;
    stream.Append(c.bytes);
    term::InputStream::Item item;
    // The Esc case ends in a lone ESC, which could also begin a longer sequence; it still has to
    // come out as a key when no bytes follow.
    while (stream.Next(true, &item)) {
      ASSERT_EQ(item.input.kind, term::TermInput::Key);
      const TranslatedKey key = TranslateTermKey(item.input.key);
      ASSERT_EQ(key.route, KeyRoute::Message);
      WinInputChar(key.fsFlags, 1, key.ucScan, key.usChar, key.usVk);
      // Pumped after each key, so the calculator has acted on one before the next arrives.
      window.Pump();
    }
    std::string display(WinQueryDlgItemText(window.client(), IDT_DISPLAY));
    // Trims the trailing blanks; on an all-blank display npos + 1 wraps to 0 and everything is
    // erased.
    display.erase(display.find_last_not_of(' ') + 1);
    EXPECT_EQ(display, c.display);
  }
}

}  // namespace
