// Value texts read and computed exactly, for 64-bit words: a whole value of
// up to 20 digits never passes through a double. A result is rounded once,
// half away from zero, to the significant digits the word shows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "numtext/value_text.h"
#include "numtext/wide_int.h"

// Room for the product of two value texts, a dividend scaled for the
// decimals of a quotient and a square root's radicand.
inline constexpr int kExactDigits = 160;

// (-1)^fNegative * digits * 10^-scale, digits least significant first.
struct ExactValue {
  bool fNegative = false;
  int scale = 0;
  int count = 0;  // digits in use; none for zero
  std::array<std::uint8_t, kExactDigits> digits{};
};

// Optional "-", digits, an optional point and fraction, as ReadValue reads
// them; the text stops at the first character that does not fit.
ExactValue ReadExact(std::string_view szText);
ExactValue ExactFromInt(Int128 value);

bool IsZero(const ExactValue& v);
ExactValue ExactAdd(const ExactValue& a, const ExactValue& b);
ExactValue ExactSubtract(const ExactValue& a, const ExactValue& b);
ExactValue ExactMultiply(const ExactValue& a, const ExactValue& b);
// Cut toward zero after `decimals` decimals; b must not be zero.
ExactValue ExactDivide(const ExactValue& a, const ExactValue& b, int decimals);
// The square root of |a|, cut toward zero after `decimals` decimals.
ExactValue ExactSqrt(const ExactValue& a, int decimals);

// -1, 0 or 1 as a is below, equal to or above b.
int ExactCompare(const ExactValue& a, const ExactValue& b);

// Rounded half away from zero to `precision` significant digits and at most
// `maxDecimals` decimals; the integer digits always stay.
void ExactRound(ExactValue& v, int precision, int maxDecimals);

// "-123.45", "123." for a whole value, "0." for zero: the form a result has
// before it is normalised.
void WriteExact(const ExactValue& v, ValueText& szOut);
