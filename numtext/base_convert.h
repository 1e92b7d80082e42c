// Conversions between decimal value text and hexadecimal, octal and binary
// text. Input first, caller-owned output second; no state.
#pragma once

#include <cstdint>
#include <string_view>

#include "numtext/value_text.h"
#include "numtext/wide_int.h"
#include "numtext/word_size.h"

inline constexpr std::string_view szDisplayError = "Display Error";

// Digits typed in base 16, 8 or 2, read as a 32-bit pattern (modulo 2^32) and
// written as a signed decimal integer. A character that is not a digit of the
// base is a zero digit in its position. Always 0.
int HexToDec(std::string_view szDigits, ValueText& szOut);
int OctToDec(std::string_view szDigits, ValueText& szOut);
int BinToDec(std::string_view szDigits, ValueText& szOut);

// The 32-bit pattern of a whole value from -2147483647 to 4294967295 in base
// 16 (upper case), 8 or 2, without leading zeros: 0. Anything else writes
// "Display Error": 1.
int DecToHex(std::string_view szValue, ValueText& szOut);
int DecToOct(std::string_view szValue, ValueText& szOut);
int DecToBin(std::string_view szValue, ValueText& szOut);

// The 32-bit pattern of a whole value from -2147483647 to 4294967295 (a
// negative value is its two's complement); false for any other value.
bool ValuePattern(std::string_view szValue, std::uint32_t* pPattern);

// The conversion for radix 16, 8 or 2 (any other counts as 2).
int DecToBase(int nRadix, std::string_view szValue, ValueText& szOut);
int BaseToDec(int nRadix, std::string_view szDigits, ValueText& szOut);

// The same for the word's pattern width. With 64-bit words the display range
// is -9223372036854775807 to 18446744073709551615, read exactly, and typed
// digits are read modulo 2^64 as a signed value.
bool ValuePattern(const WordRow& word, std::string_view szValue, std::uint64_t* pPattern);
int DecToBase(const WordRow& word, int nRadix, std::string_view szValue, ValueText& szOut);
int BaseToDec(const WordRow& word, int nRadix, std::string_view szDigits, ValueText& szOut);

// The pattern's low nBits read as a signed value.
std::int64_t SignedPattern(std::uint64_t pattern, int nBits);

// A whole value text ("255", "-1", "255.", "5.00000000") of up to 38
// digits, read exactly; false for any other text.
bool ReadWholeText(std::string_view szValue, Int128& whole);
