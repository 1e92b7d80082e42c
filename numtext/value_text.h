// Decimal value texts: reading, formatting and trimming, and the
// fixed-capacity buffers every number text lives in.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Decimal value texts and the entry text hold up to 65 characters (64 binary
// digits) and the NUL; a word size uses as much of it as its row says.
inline constexpr std::size_t kValueTextCapacity = 65;
using ValueText = std::array<char, kValueTextCapacity + 1>;

// Every write is cut to the buffer's capacity and stays NUL-terminated.
template <std::size_t N>
void CopyText(std::array<char, N>& dst, std::string_view src) {
  const std::size_t n = src.size() < N - 1 ? src.size() : N - 1;
  src.copy(dst.data(), n);
  dst[n] = '\0';
}

// The texts are short: a plain loop beats a library call on every key.
template <std::size_t N>
std::string_view TextOf(const std::array<char, N>& text) {
  std::size_t n = 0;
  while (n < N && text[n] != '\0') ++n;
  return std::string_view(text.data(), n);
}

// Blanks, an optional sign, digits with an optional point and fraction; stops
// at the first character that does not fit. No digits reads as 0. Exponents,
// "inf", "nan" and hexadecimal forms are not numbers here.
double ReadValue(std::string_view szText);

// Room for any finite double as FormatValue writes it: 309 integer digits,
// the sign, the point and eight decimals.
inline constexpr std::size_t kFormattedValueCapacity = 320;
using FormattedValue = std::array<char, kFormattedValueCapacity>;

// x as "%.8f" after rounding to 16 significant digits, the eighth decimal
// rounded half away from zero, written into the caller's buffer.
std::string_view FormatValue(double x, FormattedValue& buffer);

// Without leading zeros when the value is not zero, and without trailing
// fraction zeros when there is a point ("0.50000000" is ".5", "-0.5" stays).
std::string_view TrimValueText(std::string_view szText);
void NormalizeValueText(ValueText& szText);
