// The panel of all bases: the value as signed and unsigned decimal of the
// word's width, hexadecimal, octal and binary, and the bits of its pattern.
#pragma once

#include <cstdint>
#include <string_view>

#include "numtext/grouping.h"
#include "numtext/value_text.h"
#include "numtext/word_size.h"

// What a line shows when the value has no 32-bit pattern.
inline constexpr std::string_view szNoPattern = "-";
// A byte of the pattern that is no printable ASCII character: a middle dot
// in the window's code page.
inline constexpr char chNoChar = '\xFA';
// Bit numbers over the binary line: each stands over its bit's column.
inline constexpr std::string_view szBitMarks = "31        23        15        7       0";
// The same over the upper row of a 64-bit pattern's bits.
inline constexpr std::string_view szBitMarksHigh = "63        55        47        39      32";

struct AllBasesView {
  DisplayText szSigned{};
  DisplayText szUnsigned{};
  DisplayText szHex{};  // all 8 (16) digits, groups of four
  DisplayText szOct{};  // all 11 (22) digits
  DisplayText szBin{};  // all 32 (64) digits, groups of four
  // The pattern's bytes, most significant first, read as characters; the
  // bytes in reverse order, in hexadecimal as szHex; the pattern read as an
  // IEEE-754 single, or double with 64-bit words ("NaN", "Inf", "-Inf", a
  // subnormal marked).
  DisplayText szChars{};
  DisplayText szSwapped{};
  DisplayText szFloat{};
  std::uint64_t ulBits = 0;
  int nBits = 32;      // the word's width: the lines and bit keys there are
  bool fBits = false;  // the value has a pattern: the bit keys work
};

// A pure function of the value text, the error flag and the word. A value
// that is not whole or lies outside the word's view, or "Error", shows a
// dash on every line.
AllBasesView ComposeAllBases(std::string_view szValue, bool fError, const WordRow& word = kWord32);
