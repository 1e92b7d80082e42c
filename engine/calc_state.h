// The calculator's whole working state and its key codes.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "ids.h"

// Decimal value texts and the entry text hold 33 characters and the NUL.
inline constexpr std::size_t kValueTextCapacity = 33;
using ValueText = std::array<char, kValueTextCapacity + 1>;

using KeyCode = unsigned char;
using Base = ControlId;  // IDR_DEC, IDR_BIN, IDR_OCT or IDR_HEX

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

// Position i is the code of the key button with id IDB_KEYFIRST + i; the
// terminating zero never matches a typed character.
inline constexpr std::array<KeyCode, 34> KeyCodeTable = {
    KEY_MCLR, KEY_MRCL, KEY_MADD, KEY_MSUB, '0', '1',      '2',     '3',    '4',     '5', '6', '7',
    '8',      '9',      'A',      'B',      'C', 'D',      'E',     'F',    '.',     '/', '*', '-',
    '+',      KEY_SQRT, '%',      KEY_CE,   '=', KEY_SIGN, KEY_XOR, KEY_OR, KEY_AND, 0};

struct CalcState {
  ValueText szCurrent{"0"};
  ValueText szEntry{"0"};
  ValueText szLeft{};
  KeyCode chPendingOp = 0;
  KeyCode chLastOp = 0;
  ValueText szLastOperand{};
  ValueText szMemory{"0"};
  bool fError = false;
  bool fMemory = false;
  Base idBase = IDR_DEC;
  bool fNewOperand = true;
  bool fEntering = false;
};

// The single instance, alive for the whole run.
inline CalcState calc;

void CalcReset();

// Fixed-capacity text helpers: every write is cut to the buffer's capacity
// and stays NUL-terminated.
template <std::size_t N>
void CopyText(std::array<char, N>& dst, std::string_view src) {
  const std::size_t n = src.size() < N - 1 ? src.size() : N - 1;
  src.copy(dst.data(), n);
  dst[n] = '\0';
}

template <std::size_t N>
std::string_view TextOf(const std::array<char, N>& text) {
  const void* end = std::memchr(text.data(), '\0', N);
  const auto n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - text.data()) : N;
  return std::string_view(text.data(), n);
}
