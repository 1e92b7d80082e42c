// Decimal value texts: reading, formatting and trimming.
#pragma once

#include <string_view>

#include "calc_state.h"

// Blanks, an optional sign, digits with an optional point and fraction; stops
// at the first character that does not fit. No digits reads as 0. Exponents,
// "inf", "nan" and hexadecimal forms are not numbers here.
double ReadValue(std::string_view szText);

// x as "%.8f" after rounding to 16 significant digits, the eighth decimal
// rounded half away from zero. The text lives in a buffer that the next call
// overwrites.
std::string_view FormatValue(double x);

// Without leading zeros when the value is not zero, and without trailing
// fraction zeros when there is a point ("0.50000000" is ".5", "-0.5" stays).
std::string_view TrimValueText(std::string_view szText);
void NormalizeValueText(ValueText& szText);
