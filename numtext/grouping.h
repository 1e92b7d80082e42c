// Grouping of display texts: thousands for decimal, digit groups for the
// other bases.
#pragma once

#include <array>
#include <string_view>

// The composed display value holds up to 95 characters (64 grouped binary
// digits take 82) and the NUL.
inline constexpr std::size_t kDisplayCapacity = 95;
using DisplayText = std::array<char, kDisplayCapacity + 1>;

// Commas between thousands of the integer digits, with a leading field of
// spaces that keeps the signed integer part four characters wider than its
// digits; fewer than four integer digits pass unchanged. Always 0.
int GroupThousands(std::string_view szValue, DisplayText& szOut);

// Apostrophes between groups of n characters counted from the right; every
// fourth separator is doubled. In place; always 0.
int GroupDigits(DisplayText& szText, int n);
