#include "value_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

double ReadValue(std::string_view szText) {
  std::size_t i = 0;
  while (i < szText.size() && IsBlank(szText[i])) ++i;
  bool fNegative = false;
  if (i < szText.size() && (szText[i] == '+' || szText[i] == '-')) {
    fNegative = szText[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t digits = 0;
  while (i < szText.size() && IsDigit(szText[i])) ++i, ++digits;
  if (i < szText.size() && szText[i] == '.') {
    ++i;
    while (i < szText.size() && IsDigit(szText[i])) ++i, ++digits;
  }
  double value = 0.0;
  if (digits > 0) {
    // Only digits and one point remain, so the fixed form cannot see an
    // exponent, and the C locale of from_chars keeps "." the point.
    std::from_chars(szText.data() + start, szText.data() + i, value, std::chars_format::fixed);
  }
  return fNegative ? -value : value;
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
  if (ReadValue(szText) != 0.0) {
    std::size_t zeros = 0;
    while (zeros < szText.size() && szText[zeros] == '0') ++zeros;
    szText.remove_prefix(zeros);
  }
  if (szText.find('.') != std::string_view::npos) {
    while (!szText.empty() && szText.back() == '0') szText.remove_suffix(1);
  }
  return szText;
}

void NormalizeValueText(ValueText& szText) {
  // The kept part may start inside the buffer; copy it out before writing.
  ValueText trimmed{};
  CopyText(trimmed, TrimValueText(TextOf(szText)));
  szText = trimmed;
}
