// Conversions between decimal value text and hexadecimal, octal and binary
// text. Input first, caller-owned output second; no state.
#pragma once

#include <cstdint>
#include <string_view>

#include "numtext/value_text.h"

inline constexpr std::string_view szDisplayError = "Display Error";

// The 32-bit pattern of a whole value from -2147483647 to 4294967295 (a
// negative value is its two's complement); false for any other value.
bool ValuePattern(std::string_view szValue, std::uint32_t* pPattern);

// The conversions for radix 16, 8 or 2 (any other counts as 2).
// BaseToDec: digits typed in the base, read as a 32-bit pattern (modulo
// 2^32) and written as a signed decimal integer; a character that is not a
// digit of the base is a zero digit in its position. Always 0.
// DecToBase: the 32-bit pattern of a whole value from -2147483647 to
// 4294967295 in the base (upper case), without leading zeros: 0. Anything
// else writes "Display Error": 1.
int DecToBase(int nRadix, std::string_view szValue, ValueText& szOut);
int BaseToDec(int nRadix, std::string_view szDigits, ValueText& szOut);
