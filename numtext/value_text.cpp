#include "value_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Where the number starts: after leading blanks and an optional sign.
std::size_t NumberStart(std::string_view szText, bool& fNegative) {
  std::size_t i = 0;
  while (i < szText.size() && IsBlank(szText[i])) ++i;
  fNegative = i < szText.size() && szText[i] == '-';
  if (i < szText.size() && (szText[i] == '+' || szText[i] == '-')) ++i;
  return i;
}

// What ReadValue(szText) == 0.0 says, without the arithmetic: the digits it
// would read hold no non-zero digit. Value texts are too short for a
// non-zero digit to read as zero.
bool IsZeroText(std::string_view szText) {
  bool fNegative = false;
  std::size_t i = NumberStart(szText, fNegative);
  bool fFraction = false;
  for (; i < szText.size(); ++i) {
    const char ch = szText[i];
    if (ch == '.' && !fFraction) {
      fFraction = true;
    } else if (ch == '0') {
      continue;
    } else {
      return !IsDigit(ch);
    }
  }
  return true;
}

}  // namespace

double ReadValue(std::string_view szText) {
  bool fNegative = false;
  std::size_t i = NumberStart(szText, fNegative);
  // Most value texts have at most 15 significant digits: those digits are an
  // exact integer and the power of ten an exact double, so one division
  // gives the correctly rounded value. Zeros are held back until a later
  // digit shows they count, so "5.00000000" is 5 with no decimals.
  const std::size_t start = i;
  std::uint64_t mantissa = 0;
  int significant = 0;
  int decimals = 0;
  int heldZeros = 0;
  int heldFractionZeros = 0;
  bool fAnyDigit = false;
  bool fFraction = false;
  for (; i < szText.size(); ++i) {
    const char ch = szText[i];
    if (ch == '.' && !fFraction) {
      fFraction = true;
      continue;
    }
    if (!IsDigit(ch)) break;
    fAnyDigit = true;
    if (fFraction) ++decimals;
    if (ch == '0') {
      if (mantissa != 0) ++heldZeros, heldFractionZeros += fFraction;
      continue;
    }
    significant += heldZeros + 1;
    if (significant <= 15) {
      for (; heldZeros > 0; --heldZeros) mantissa *= 10;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    heldZeros = heldFractionZeros = 0;
  }
  if (!fAnyDigit) return fNegative ? -0.0 : 0.0;

  static constexpr std::array<double, 23> kPowersOfTen = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  decimals -= heldFractionZeros;
  significant += heldZeros - heldFractionZeros;
  double value = 0.0;
  if (significant <= 15 && decimals < static_cast<int>(kPowersOfTen.size())) {
    for (int k = heldZeros - heldFractionZeros; k > 0; --k) mantissa *= 10;
    value = static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(decimals)];
  } else {
    // Only digits and one point, so the fixed form cannot see an exponent,
    // and the C locale of from_chars keeps "." the point.
    std::from_chars(szText.data() + start, szText.data() + i, value, std::chars_format::fixed);
  }
  return fNegative ? -value : value;
}

std::string_view FormatValue(double x, FormattedValue& buffer) {
  if (x == 0.0 || !std::isfinite(x)) return "0.00000000";

  // Whole values below 10^15 have fewer than sixteen digits and no fraction
  // to round: most results (sums, products, bitwise values) end here.
  if (std::fabs(x) < 1e15 && std::trunc(x) == x) {
    const auto res = std::to_chars(buffer.data(), buffer.data() + 20, static_cast<std::int64_t>(x));
    std::memcpy(res.ptr, ".00000000", 9);
    return std::string_view(buffer.data(), static_cast<std::size_t>(res.ptr + 9 - buffer.data()));
  }

  // Sixteen significant digits d0.d1...d15 times 10^exponent.
  std::array<char, 32> sci{};
  const auto res = std::to_chars(sci.data(), sci.data() + sci.size(), std::fabs(x),
                                 std::chars_format::scientific, 15);
  std::array<char, 16> sig{};
  sig[0] = sci[0];
  for (int k = 1; k < 16; ++k) sig[k] = sci[k + 1];
  int exponent = 0;
  std::from_chars(sci.data() + 18 + (sci[18] == '+'), res.ptr, exponent);

  // The value in units of 1e-8 is the first `kept` digits followed by
  // `zeros` zeros; the digit after the kept ones decides the rounding.
  const int places = exponent + 9;
  const int kept = places < 0 ? 0 : (places > 16 ? 16 : places);
  const int zeros = places > 16 ? places - 16 : 0;
  const bool fRoundUp = places >= 0 && places < 16 && sig[places] >= '5';

  // Units, most significant first, with one spare place for a carry.
  std::array<char, 340> units{};
  int n = 0;
  units[n++] = '0';
  for (int k = 0; k < kept; ++k) units[n++] = sig[k];
  for (int k = 0; k < zeros; ++k) units[n++] = '0';
  if (fRoundUp) {
    int k = n - 1;
    while (units[k] == '9') units[k--] = '0';
    ++units[k];
  }
  const int first = units[0] == '0' ? 1 : 0;
  const int digitCount = n - first;

  // At least one integer digit and exactly eight decimals.
  const int intDigits = digitCount > 8 ? digitCount - 8 : 1;
  const int written = intDigits + 8;
  int len = 0;
  if (std::signbit(x)) buffer[len++] = '-';
  for (int k = 0; k < written; ++k) {
    if (k == intDigits) buffer[len++] = '.';
    const int src = k - (written - digitCount);
    buffer[len++] = src >= 0 ? units[first + src] : '0';
  }
  return std::string_view(buffer.data(), static_cast<std::size_t>(len));
}

std::string_view TrimValueText(std::string_view szText) {
  if (!IsZeroText(szText)) {
    std::size_t zeros = 0;
    while (zeros < szText.size() && szText[zeros] == '0') ++zeros;
    szText.remove_prefix(zeros);
  }
  if (szText.find('.') != std::string_view::npos) {
    while (!szText.empty() && szText.back() == '0') szText.remove_suffix(1);
  }
  // A right shift leaves ".00" of ".001"; trimmed to a bare point it would
  // show no digit at all, so the zero keeps one, as "0.00000000" does.
  if (szText == ".") return "0.";
  if (szText == "-.") return "-0.";
  return szText;
}

void NormalizeValueText(ValueText& szText) {
  // The kept part may start inside the buffer; copy it out before writing.
  ValueText trimmed{};
  CopyText(trimmed, TrimValueText(TextOf(szText)));
  szText = trimmed;
}
