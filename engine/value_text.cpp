#include "value_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// Most value texts have at most 15 significant digits: their digits are an
// exact integer and the power of ten an exact double, so one division gives
// the correctly rounded value without the general reader.
bool ReadShortValue(std::string_view szNumber, double& value) {
  static constexpr std::array<double, 23> kPowersOfTen = {
      1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  // Fraction zeros do not change the value: "5.00000000" is 5.
  if (szNumber.find('.') != std::string_view::npos) {
    while (szNumber.back() == '0') szNumber.remove_suffix(1);
    if (szNumber.back() == '.') szNumber.remove_suffix(1);
  }
  std::uint64_t mantissa = 0;
  int significant = 0;
  int decimals = 0;
  bool fFraction = false;
  for (char ch : szNumber) {
    if (ch == '.') {
      fFraction = true;
      continue;
    }
    if (mantissa != 0 || ch != '0') ++significant;
    if (significant > 15) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(ch - '0');
    if (fFraction) ++decimals;
  }
  if (decimals >= static_cast<int>(kPowersOfTen.size())) return false;
  value = static_cast<double>(mantissa) / kPowersOfTen[static_cast<std::size_t>(decimals)];
  return true;
}

// The part of a text that the decimal reading takes: digits with at most one
// point, after blanks and an optional sign.
struct Number {
  std::string_view szDigits;
  bool fNegative = false;
  bool fAnyDigit = false;
};

Number ScanNumber(std::string_view szText) {
  std::size_t i = 0;
  while (i < szText.size() && IsBlank(szText[i])) ++i;
  Number number;
  if (i < szText.size() && (szText[i] == '+' || szText[i] == '-')) {
    number.fNegative = szText[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  while (i < szText.size() && IsDigit(szText[i])) ++i;
  number.fAnyDigit = i > start;
  if (i < szText.size() && szText[i] == '.') {
    const std::size_t point = i++;
    while (i < szText.size() && IsDigit(szText[i])) ++i;
    number.fAnyDigit = number.fAnyDigit || i > point + 1;
  }
  number.szDigits = szText.substr(start, i - start);
  return number;
}

}  // namespace

double ReadValue(std::string_view szText) {
  const Number number = ScanNumber(szText);
  double value = 0.0;
  if (number.fAnyDigit && !ReadShortValue(number.szDigits, value)) {
    // Only digits and one point remain, so the fixed form cannot see an
    // exponent, and the C locale of from_chars keeps "." the point.
    std::from_chars(number.szDigits.data(), number.szDigits.data() + number.szDigits.size(), value,
                    std::chars_format::fixed);
  }
  return number.fNegative ? -value : value;
}

std::string_view FormatValue(double x) {
  static std::array<char, 400> buffer;
  if (x == 0.0 || !std::isfinite(x)) return "0.00000000";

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
  // Value texts are too short to hold a non-zero digit that reads as zero.
  if (ScanNumber(szText).szDigits.find_first_of("123456789") != std::string_view::npos) {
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
