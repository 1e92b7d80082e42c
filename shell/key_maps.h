// The keyboard's tables: keypad keys without a character, the prefix keys,
// and what the key after each prefix does.
#pragma once

#include <array>
#include <span>

#include "engine/calc_state.h"
#include "winlayer/pm_messages.h"

struct KeypadKey {
  USHORT usVk;
  KeyCode code;
};

// The digit printed beside each key of the numeric keypad with Num Lock
// off; the separate cursor block gives the same virtual keys.
inline constexpr std::array<KeypadKey, 12> kKeypadKeys = {{
    {VK_ESC, KEY_CE},
    {VK_PAGEUP, '9'},
    {VK_PAGEDOWN, '3'},
    {VK_END, '1'},
    {VK_HOME, '7'},
    {VK_LEFT, '4'},
    {VK_UP, '8'},
    {VK_RIGHT, '6'},
    {VK_DOWN, '2'},
    {VK_INSERT, '0'},
    {VK_DELETE, '.'},
    {VK_ENTER, '='},
}};

// Keypad 5 with Num Lock off: scan code 0x4C, no character.
inline constexpr USHORT kKeypad5CharWord = 0x4C00;

struct PrefixEntry {
  unsigned char ch;
  ControlId id;  // a selector for the base prefix, a key id otherwise
};

inline constexpr std::array<PrefixEntry, 8> kBasePrefix = {{
    {'O', IDR_OCT},
    {'o', IDR_OCT},
    {'B', IDR_BIN},
    {'b', IDR_BIN},
    {'D', IDR_DEC},
    {'d', IDR_DEC},
    {'H', IDR_HEX},
    {'h', IDR_HEX},
}};

inline constexpr std::array<PrefixEntry, 8> kMemoryPrefix = {{
    {'S', IDB_STO},
    {'s', IDB_STO},
    {'A', IDB_MADD},
    {'a', IDB_MADD},
    {'D', IDB_MEMVIEW},
    {'d', IDB_MEMVIEW},
    {'R', IDB_RCL},
    {'r', IDB_RCL},
}};

inline constexpr std::array<PrefixEntry, 22> kFunctionPrefix = {{
    {'&', IDB_AND},   {'7', IDB_AND},      {',', IDB_SHL},      {'<', IDB_SHL},  {'.', IDB_SHR},
    {'>', IDB_SHR},   {'A', IDB_ALLCLEAR}, {'a', IDB_ALLCLEAR}, {'C', IDB_CE},   {'c', IDB_CE},
    {'N', IDB_NOT},   {'n', IDB_NOT},      {'Q', IDB_SQRT},     {'q', IDB_SQRT}, {'R', IDB_RECIP},
    {'r', IDB_RECIP}, {'S', IDB_SIGN},     {'s', IDB_SIGN},     {'X', IDB_XOR},  {'x', IDB_XOR},
    {'\\', IDB_OR},   {'|', IDB_OR},
}};

struct PrefixKey {
  USHORT usVk;
  ControlId idPrefix;
  bool fSelectsBase;  // through SelectBase rather than DoCommand
  std::span<const PrefixEntry> entries;
};

inline constexpr std::array<PrefixKey, 3> kPrefixKeys = {{
    {VK_F3, IDP_BASE, true, kBasePrefix},
    {VK_F4, IDP_MEMORY, false, kMemoryPrefix},
    {VK_F5, IDP_FUNCTION, false, kFunctionPrefix},
}};
