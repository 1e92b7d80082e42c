// The two word sizes: everything that differs between 32-bit and 64-bit
// words is a field of one row here, picked once from the state and handed
// down to whatever needs it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

enum class WordSize : std::uint8_t { Bits32, Bits64 };

struct WordRow {
  WordSize idWord;
  int nBits;  // width of the hexadecimal, octal and binary patterns
  // Digits an entry takes in decimal, binary, octal and hexadecimal; decimal
  // reaches past the range, which the next operation checks.
  std::array<std::size_t, 4> cchEntry;
  // Longest value text and display line the calculator builds.
  std::size_t cchValue;
  std::size_t cchDisplay;
  // Integer digits the decimal shift left builds at most.
  std::size_t cchShiftDigits;
  // Whole values are kept exact and results rounded to cchPrecision
  // significant digits; otherwise values are doubles written with eight
  // decimals.
  bool fExact;
  std::size_t cchPrecision;
  std::string_view szLabel;  // by the display; empty for the default
};

// clang-format off
inline constexpr std::array<WordRow, 2> kWordRows = {{
    // word            bits  dec bin oct hex  value display shift exact  digits label
    {WordSize::Bits32, 32,  {12, 32, 11,  8}, 33,   47,     15,   false, 16,    ""},
    {WordSize::Bits64, 64,  {20, 64, 22, 16}, 65,   95,     20,   true,  20,    "64"},
}};
// clang-format on

constexpr const WordRow& WordRowOf(WordSize idWord) {
  return kWordRows[idWord == WordSize::Bits64 ? 1 : 0];
}

inline constexpr const WordRow& kWord32 = kWordRows[0];
inline constexpr const WordRow& kWord64 = kWordRows[1];
