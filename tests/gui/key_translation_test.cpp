// How the toolkit's key events become the layer's key events, without a
// display: the table the keyboard mapping relies on.
#include <FL/Enumerations.H>
#include <gtest/gtest.h>

#include "backend/fltk/keys.h"
#include "winlayer/pm_messages.h"

namespace {

using kelvora::fltk::KeyInput;
using kelvora::fltk::TranslateKey;

// One row of the table: a toolkit event and what its translation must give. The flags are split
// into two masks, so a bit named in neither is left unchecked; the keypad plus row, for instance,
// demands KC_CHAR and says nothing of KC_VIRTUALKEY.
struct Case {
  const char* szName;
  KeyInput input;
  // Decides how much of the row counts: the four fields after it are compared only for
  // KeyRoute::Message and are mere zeros for the other routes.
  KeyRoute action;
  USHORT fsWanted;    // flags that must be set
  USHORT fsUnwanted;  // flags that must not be set
  // Compared exactly, so 0 demands that no character is named. It can be set without KC_CHAR: Ctrl
  // with c must give 'c' although the event's text is "\x03".
  USHORT usChar;
  // Nonzero just in the rows that also want KC_VIRTUALKEY; elsewhere 0 demands that no virtual key
  // is reported.
  USHORT usVk;
};

// Goes into the modifier state of an input. Keypad 7 carries the text "7" with and without it, so
// this bit alone decides between the character '7' and VK_HOME.
constexpr int kNumLock = FL_NUM_LOCK;
constexpr unsigned kKp5Keycode = 84;

TEST(KeyTranslation, EventsAsTheKeyboardMappingReadsThem) {
  // Each input lists the key, the modifier state, the event's text, the keycode and whether the
  // key went down. Neighbouring rows often differ in one of these, which shows what the result
  // hangs on.
  const Case cases[] = {
      {"digit types its character",
       {'7', 0, "7", 16, true},
       KeyRoute::Message,
       KC_CHAR,
       KC_VIRTUALKEY | KC_KEYUP,
       '7',
       0},
      {"key-up is flagged",
       {'7', 0, "7", 16, false},
       KeyRoute::Message,
       KC_CHAR | KC_KEYUP,
       0,
       '7',
       0},
      {"ctrl-held key types nothing",
       {'7', FL_CTRL, "7", 16, true},
       KeyRoute::Message,
       0,
       KC_CHAR,
       0,
       0},
      {"ctrl with a letter names the letter without typing it",
       {'c', FL_CTRL, "\x03", 54, true},
       KeyRoute::Message,
       KC_CTRL,
       KC_CHAR,
       'c',
       0},
      {"shift does not change the letter named",
       {'v', FL_CTRL | FL_SHIFT, "\x16", 55, true},
       KeyRoute::Message,
       KC_CTRL,
       KC_CHAR,
       'v',
       0},
      {"ctrl and alt with a letter name nothing",
       {'c', FL_CTRL | FL_ALT, "", 54, true},
       KeyRoute::Message,
       KC_CTRL,
       KC_CHAR,
       0,
       0},
      {"alt-held key types nothing",
       {'h', FL_ALT, "h", 43, true},
       KeyRoute::Message,
       0,
       KC_CHAR,
       0,
       0},
      {"escape is a virtual key",
       {FL_Escape, 0, "\x1b", 9, true},
       KeyRoute::Message,
       KC_VIRTUALKEY,
       KC_CHAR,
       0,
       VK_ESC},
      {"enter is a virtual key",
       {FL_Enter, 0, "\r", 36, true},
       KeyRoute::Message,
       KC_VIRTUALKEY,
       KC_CHAR,
       0,
       VK_ENTER},
      {"keypad enter too",
       {FL_KP_Enter, kNumLock, "\r", 104, true},
       KeyRoute::Message,
       KC_VIRTUALKEY,
       KC_CHAR,
       0,
       VK_ENTER},
      {"F1", {FL_F + 1, 0, "", 67, true}, KeyRoute::Message, KC_VIRTUALKEY, KC_CHAR, 0, VK_F1},
      {"F5", {FL_F + 5, 0, "", 71, true}, KeyRoute::Message, KC_VIRTUALKEY, KC_CHAR, 0, VK_F5},
      {"cursor home",
       {FL_Home, 0, "", 110, true},
       KeyRoute::Message,
       KC_VIRTUALKEY,
       KC_CHAR,
       0,
       VK_HOME},
      {"keypad 7 without num lock is home",
       {FL_KP + '7', 0, "7", 79, true},
       KeyRoute::Message,
       KC_VIRTUALKEY,
       KC_CHAR,
       0,
       VK_HOME},
      {"keypad point without num lock is delete",
       {FL_KP + '.', 0, ".", 91, true},
       KeyRoute::Message,
       KC_VIRTUALKEY,
       KC_CHAR,
       0,
       VK_DELETE},
      {"keypad 5 without num lock is the scan-code word",
       {FL_KP + '5', 0, "5", kKp5Keycode, true},
       KeyRoute::Message,
       0,
       KC_CHAR | KC_VIRTUALKEY,
       0x4C00,
       0},
      {"keypad 7 with num lock types 7",
       {FL_KP + '7', kNumLock, "7", 79, true},
       KeyRoute::Message,
       KC_CHAR,
       KC_VIRTUALKEY,
       '7',
       0},
      {"keypad plus types plus",
       {FL_KP + '+', 0, "+", 86, true},
       KeyRoute::Message,
       KC_CHAR,
       0,
       '+',
       0},
      {"F10 opens the system menu", {FL_F + 10, 0, "", 76, true}, KeyRoute::SystemMenu, 0, 0, 0, 0},
      {"the menu key too", {FL_Menu, 0, "", 135, true}, KeyRoute::SystemMenu, 0, 0, 0, 0},
      {"alt F4 closes", {FL_F + 4, FL_ALT, "", 70, true}, KeyRoute::Close, 0, 0, 0, 0},
      {"a modifier alone is nothing", {FL_Shift_L, 0, "", 50, true}, KeyRoute::Ignore, 0, 0, 0, 0},
      {"a character without a code-page byte types nothing",
       {0x20AC, 0, "\xE2\x82\xAC", 26, true},
       KeyRoute::Message,
       0,
       KC_CHAR,
       0,
       0},
      {"a two-byte character types its code-page byte",
       {0x416, 0, "\xD0\x96", 26, true},
       KeyRoute::Message,
       KC_CHAR,
       0,
       0x86,
       0},
      {"a byte that is no UTF-8 types nothing (not the degree sign)",
       {0xB0, 0, "\xB0", 26, true},
       KeyRoute::Message,
       0,
       KC_CHAR,
       0,
       0},
  };
  for (const Case& c : cases) {
    // Adds the row's name to a failure message, since every row fails on the same source lines.
    SCOPED_TRACE(c.szName);
    const TranslatedKey r = TranslateKey(c.input);
    EXPECT_EQ(r.route, c.action);
    // A row that expects a message goes on even if its route was wrong, so its other mismatches
    // are reported too.
    if (c.action != KeyRoute::Message) continue;
    // Masking before comparing demands every wanted bit: the key-up row fails if either KC_CHAR or
    // KC_KEYUP is absent. Extra bits pass here.
    EXPECT_EQ(r.fsFlags & c.fsWanted, c.fsWanted);
    // One forbidden bit is enough to fail; a mask of 0 forbids nothing.
    EXPECT_EQ(r.fsFlags & c.fsUnwanted, 0);
    EXPECT_EQ(r.usChar, c.usChar);
    EXPECT_EQ(r.usVk, c.usVk);
  }
}

}  // namespace
