// The panel of all bases: the value as signed and unsigned 32-bit decimal,
// hexadecimal, octal and binary, and the 32 bits of its pattern.
#pragma once

#include <cstdint>
#include <string_view>

#include "numtext/grouping.h"
#include "numtext/value_text.h"

// What a line shows when the value has no 32-bit pattern.
inline constexpr std::string_view szNoPattern = "-";
// A byte of the pattern that is no printable ASCII character: a middle dot
// in the window's code page.
inline constexpr char chNoChar = '\xFA';
// Bit numbers over the binary line: each stands over its bit's column.
inline constexpr std::string_view szBitMarks = "31        23        15        7       0";

struct AllBasesView {
  DisplayText szSigned{};
  DisplayText szUnsigned{};
  DisplayText szHex{};  // all 8 digits, groups of four
  DisplayText szOct{};  // all 11 digits
  DisplayText szBin{};  // all 32 digits, groups of four
  // The pattern's bytes, most significant first, read as characters; the
  // bytes in reverse order, in hexadecimal as szHex; the pattern read as an
  // IEEE-754 single ("NaN", "Inf", "-Inf", a subnormal marked).
  DisplayText szChars{};
  DisplayText szSwapped{};
  DisplayText szFloat{};
  std::uint32_t ulBits = 0;
  bool fBits = false;  // the value has a 32-bit pattern: the bit keys work
};

// A pure function of the value text and the error flag. A value that is not
// whole or lies outside the 32-bit view shows itself on the signed line and
// a dash on the others; while "Error" shows, every line is a dash.
AllBasesView ComposeAllBases(std::string_view szValue, bool fError);
