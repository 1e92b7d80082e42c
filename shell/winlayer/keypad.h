// The numeric keypad with Num Lock off, as the window system reports it:
// each key gives the virtual key of the cursor key printed on it, and 5,
// which has none, only its scan code. Backends translate their toolkit's
// keypad through this; the shell's key table names the keypad key of each
// calculator key through it.
#pragma once

#include <array>
#include <cstddef>

#include "virtual_keys.h"

struct KeypadKey {
  char chPrinted;  // the digit or point printed on the key
  USHORT usVk;
};

// clang-format off
inline constexpr std::array<KeypadKey, 10> kKeypadKeys = {{
    {'7', VK_HOME},    {'8', VK_UP},      {'9', VK_PAGEUP},
    {'4', VK_LEFT},                       {'6', VK_RIGHT},
    {'1', VK_END},     {'2', VK_DOWN},    {'3', VK_PAGEDOWN},
    {'0', VK_INSERT},                     {'.', VK_DELETE},
}};
// clang-format on

// The virtual key of a keypad key, or 0 (5 and keys not on the keypad).
constexpr USHORT KeypadVk(char chPrinted) {
  for (std::size_t i = 0; i < kKeypadKeys.size(); ++i) {
    if (kKeypadKeys[i].chPrinted == chPrinted) return kKeypadKeys[i].usVk;
  }
  return 0;
}
