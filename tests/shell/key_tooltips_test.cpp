/*
 * Checks the text that ComposeToolTip builds from one KeyWays record. The name comes first, then
 * the typed characters, the cursor or virtual key and the prefix sequence, parted by semicolons.
 * Without a keyboard way the name stands alone.
 */
#include "shell/calc/key_tooltips.h"

#include <gtest/gtest.h>

#include "winlayer/pm_messages.h"

TEST(KeyToolTip, WhatTheKeyDoesAndEveryKeyboardWay) {
  struct Case {
    const char* name;
    KeyWays ways;
    const char* szTip;
  };
  // The Esc character \x1b is not listed among the typed keys; Esc appears through VK_ESC.
  // Likewise \xb1 is left out, and the sign key shows just its F5 sequence.
  const Case cases[] = {
      {"typed, both cases", {"Digit A", "Aa", 0, false, 0, {}}, "Digit A. Keys: A or a"},
      {"typed and a cursor key",
       {"Digit 8", "8", VK_UP, false, 0, {}},
       "Digit 8. Keys: 8; Up (keypad 8)"},
      {"keypad 5 has no cursor key",
       {"Digit 5", "5", 0, true, 0, {}},
       "Digit 5. Keys: 5; keypad 5"},
      {"a prefix sequence",
       {"Square root", "q", 0, false, VK_F5, "Qq"},
       "Square root. Keys: q; F5 then Q or q"},
      {"typed, a virtual key and a prefix",
       {"Clear entry", "x\x1b", VK_ESC, false, VK_F5, "Cc"},
       "Clear entry. Keys: x; Esc; F5 then C or c"},
      {"codes no keyboard types are left out",
       {"Sign change", "\xb1", 0, false, VK_F5, "Ss"},
       "Sign change. Keys: F5 then S or s"},
      {"a selector",
       {"Hexadecimal", {}, 0, false, VK_F3, "Hh"},
       "Hexadecimal. Keys: F3 then H or h"},
      {"no keyboard way", {"Bit 7", {}, 0, false, 0, {}}, "Bit 7"},
      {"a key that acts on 64-bit words",
       {"Bitwise NOT", {}, 0, false, VK_F5, "Nn", "64-bit words"},
       "Bitwise NOT (64-bit words). Keys: F5 then N or n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComposeToolTip(c.ways), c.szTip);
  }
}
