// A key's tooltip: what it does and every keyboard way to do it.
#pragma once

#include <string>
#include <string_view>

#include "winlayer/pm_types.h"

struct KeyWays {
  std::string_view szWhat;         // what the key does
  std::string_view szTyped;        // the characters that type it
  USHORT usKeypadVk = 0;           // the keypad or cursor key, 0 for none
  bool fKeypad5 = false;           // keypad 5 with Num Lock off
  USHORT usPrefixVk = 0;           // F3, F4 or F5, 0 for none
  std::string_view szPrefixChars;  // the second keys after it
  std::string_view szWord = {};    // "64-bit words" on a key that acts on them, else empty
};

// "Square root. Keys: q; F5 then Q or q", "Bitwise NOT (64-bit words). Keys:
// F5 then N or n". Characters that cannot be typed on a keyboard (codes
// below 0x20 and above 0x7E) are left out.
std::string ComposeToolTip(const KeyWays& ways);

// Sets the tooltip of every key and selector of the calculator's client,
// for the word size in use: again after every switch.
void SetKeyToolTips(HWND hwnd);
