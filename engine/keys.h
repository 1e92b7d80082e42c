// The engine's keys: every accepted key code, what CalcPressKey does with it,
// the bases in which it is enabled, and the other character typed for it.
// KeyCodeTable, the entry rules, the typed-character filter and the per-base
// enabling of the key buttons all come from kKeyRows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "bases.h"

using KeyCode = unsigned char;

inline constexpr KeyCode KEY_MCLR = 0xBC;
inline constexpr KeyCode KEY_MRCL = 0xBB;
inline constexpr KeyCode KEY_MADD = 0xBA;
inline constexpr KeyCode KEY_MSUB = 0xB9;
inline constexpr KeyCode KEY_SQRT = 'q';
inline constexpr KeyCode KEY_CE = 'x';
inline constexpr KeyCode KEY_SIGN = 0xB1;
inline constexpr KeyCode KEY_XOR = 0xBD;
inline constexpr KeyCode KEY_OR = 0xBE;
inline constexpr KeyCode KEY_AND = 0xBF;

// What CalcPressKey does with a code.
enum class KeyOp : std::uint8_t {
  Enter,  // a digit or the point: entry, starting a new operand if none is typed
  Sign,
  Operator,
  Equals,
  Sqrt,
  MemRecall,
  MemAdd,
  MemSubtract,
  MemClear,
  ClearEntry,
  Nothing,
};

struct KeyRow {
  KeyCode code;
  KeyOp op;
  BaseSet bases;         // where its button is enabled and entry takes the digit
  unsigned char chAlso;  // another character that types it, 0 for none
};

// Position i is also the code of the key button with id 255 + i. The point
// is enabled in decimal only, yet entry never refuses it: it goes onto the
// decimal text szCurrent, which every base has, and the next digit rebuilds
// that text from szEntry. So a typed point in hexadecimal survives a switch
// back to decimal ("F", ".", then decimal shows 15.), while a click on the
// disabled point key does nothing (decimal shows 15).
// clang-format off
inline constexpr std::array<KeyRow, 33> kKeyRows = {{
    // code     op                    bases                     also typed
    {KEY_MCLR,  KeyOp::MemClear,      kAllBases,                0},
    {KEY_MRCL,  KeyOp::MemRecall,     kAllBases,                0},
    {KEY_MADD,  KeyOp::MemAdd,        kAllBases,                0},
    {KEY_MSUB,  KeyOp::MemSubtract,   kAllBases,                0},
    {'0',       KeyOp::Enter,         kAllBases,                0},
    {'1',       KeyOp::Enter,         kAllBases,                0},
    {'2',       KeyOp::Enter,         kDec | kOct | kHex,       0},
    {'3',       KeyOp::Enter,         kDec | kOct | kHex,       0},
    {'4',       KeyOp::Enter,         kDec | kOct | kHex,       0},
    {'5',       KeyOp::Enter,         kDec | kOct | kHex,       0},
    {'6',       KeyOp::Enter,         kDec | kOct | kHex,       0},
    {'7',       KeyOp::Enter,         kDec | kOct | kHex,       0},
    {'8',       KeyOp::Enter,         kDec | kHex,              0},
    {'9',       KeyOp::Enter,         kDec | kHex,              0},
    {'A',       KeyOp::Enter,         kHex,                     'a'},
    {'B',       KeyOp::Enter,         kHex,                     'b'},
    {'C',       KeyOp::Enter,         kHex,                     'c'},
    {'D',       KeyOp::Enter,         kHex,                     'd'},
    {'E',       KeyOp::Enter,         kHex,                     'e'},
    {'F',       KeyOp::Enter,         kHex,                     'f'},
    {'.',       KeyOp::Enter,         kDec,                     0},
    {'/',       KeyOp::Operator,      kAllBases,                0},
    {'*',       KeyOp::Operator,      kAllBases,                0},
    {'-',       KeyOp::Operator,      kAllBases,                0},
    {'+',       KeyOp::Operator,      kAllBases,                0},
    {KEY_SQRT,  KeyOp::Sqrt,          kAllBases,                0},
    {'%',       KeyOp::Nothing,       kAllBases,                0},
    {KEY_CE,    KeyOp::ClearEntry,    kAllBases,                27},  // Esc
    {'=',       KeyOp::Equals,        kAllBases,                13},  // Enter
    {KEY_SIGN,  KeyOp::Sign,          kAllBases,                0},
    {KEY_XOR,   KeyOp::Operator,      kAllBases,                0},
    {KEY_OR,    KeyOp::Operator,      kAllBases,                0},
    {KEY_AND,   KeyOp::Operator,      kAllBases,                0},
}};
// clang-format on

// The 33 codes in order, terminated by a zero that never matches.
inline constexpr std::array<KeyCode, kKeyRows.size() + 1> KeyCodeTable = [] {
  std::array<KeyCode, kKeyRows.size() + 1> table{};
  for (std::size_t i = 0; i < kKeyRows.size(); ++i) table[i] = kKeyRows[i].code;
  return table;
}();

static_assert(KeyCodeTable[0] == KEY_MCLR && KeyCodeTable[4] == '0' && KeyCodeTable[14] == 'A' &&
                  KeyCodeTable[20] == '.' && KeyCodeTable[27] == KEY_CE &&
                  KeyCodeTable[32] == KEY_AND && KeyCodeTable[33] == 0,
              "key codes in the order of their button ids");

inline constexpr std::uint8_t kNoKey = 0xFF;

// Row index by code, and by typed character (codes and their other
// characters); kNoKey for the rest.
inline constexpr std::array<std::uint8_t, 256> kRowOfCode = [] {
  std::array<std::uint8_t, 256> index{};
  index.fill(kNoKey);
  for (std::size_t i = 0; i < kKeyRows.size(); ++i)
    index[kKeyRows[i].code] = static_cast<std::uint8_t>(i);
  return index;
}();

inline constexpr std::array<std::uint8_t, 256> kRowOfTyped = [] {
  std::array<std::uint8_t, 256> index = kRowOfCode;
  for (std::size_t i = 0; i < kKeyRows.size(); ++i) {
    if (kKeyRows[i].chAlso != 0) index[kKeyRows[i].chAlso] = static_cast<std::uint8_t>(i);
  }
  return index;
}();

constexpr const KeyRow* KeyRowOf(KeyCode code) {
  return kRowOfCode[code] == kNoKey ? nullptr : &kKeyRows[kRowOfCode[code]];
}

// A digit that entry takes in the base: one whose key the base enables.
constexpr bool IsDigitIn(KeyCode code, Base idBase) {
  const KeyRow* row = KeyRowOf(code);
  return row != nullptr && row->op == KeyOp::Enter && code != '.' &&
         (row->bases & BaseBit(idBase)) != 0;
}
