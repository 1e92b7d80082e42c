#include "base_convert.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "numtext/value_text.h"

namespace {

struct Radix {
  int shift;       // bits per digit
  unsigned limit;  // digit values below this count
};

constexpr Radix kHex{4, 16};
constexpr Radix kOct{3, 8};
constexpr Radix kBin{1, 2};

Radix RadixOf(int nRadix) { return nRadix == 16 ? kHex : nRadix == 8 ? kOct : kBin; }

unsigned DigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return static_cast<unsigned>(ch - '0');
  if (ch >= 'A' && ch <= 'F') return static_cast<unsigned>(ch - 'A' + 10);
  return 99;
}

int EntryToDec(std::string_view szDigits, Radix radix, ValueText& szOut) {
  std::uint32_t sum = 0;
  std::uint32_t weight = 1;
  for (auto it = szDigits.rbegin(); it != szDigits.rend(); ++it) {
    const unsigned value = DigitValue(*it);
    if (value < radix.limit) sum += value * weight;
    weight <<= radix.shift;  // reaches 0 once 32 bits are shifted out
  }
  const auto sum64 = static_cast<std::int64_t>(sum);
  const std::int64_t signedSum = sum64 >= 0x80000000LL ? sum64 - 0x100000000LL : sum64;
  std::array<char, 16> text{};
  const auto res = std::to_chars(text.data(), text.data() + text.size(), signedSum);
  CopyText(szOut, std::string_view(text.data(), static_cast<std::size_t>(res.ptr - text.data())));
  return 0;
}

// A whole value written as digits with an optional sign and a point
// followed by zeros only ("255", "-1", "255.", "5.00000000"), the form most
// values have: read exactly without a double. False for any other text.
bool ReadWhole(std::string_view szValue, std::int64_t& whole) {
  std::size_t i = 0;
  const bool fNegative = !szValue.empty() && szValue[0] == '-';
  if (fNegative) ++i;
  const std::size_t start = i;
  std::int64_t value = 0;
  for (; i < szValue.size() && szValue[i] >= '0' && szValue[i] <= '9'; ++i) {
    if (i - start == 11) return false;  // past the display range anyway; let the double decide
    value = value * 10 + (szValue[i] - '0');
  }
  if (i == start) return false;
  if (i < szValue.size() && szValue[i] == '.') {
    for (++i; i < szValue.size() && szValue[i] == '0';) ++i;
  }
  if (i != szValue.size()) return false;
  whole = fNegative ? -value : value;
  return true;
}

int DecToRadix(std::string_view szValue, Radix radix, ValueText& szOut) {
  std::uint32_t pattern = 0;
  if (!ValuePattern(szValue, &pattern)) {
    CopyText(szOut, szDisplayError);
    return 1;
  }
  std::array<char, 33> digits{};
  std::size_t n = digits.size();
  const std::uint32_t mask = radix.limit - 1;
  do {
    digits[--n] = "0123456789ABCDEF"[pattern & mask];
    pattern >>= radix.shift;
  } while (pattern != 0);
  CopyText(szOut, std::string_view(digits.data() + n, digits.size() - n));
  return 0;
}

}  // namespace

bool ValuePattern(std::string_view szValue, std::uint32_t* pPattern) {
  std::int64_t whole = 0;
  if (!ReadWhole(szValue, whole)) {
    const double x = ReadValue(szValue);
    if (!(x >= -2147483647.0 && x <= 4294967295.0) || std::floor(x) != x) return false;
    whole = static_cast<std::int64_t>(x);  // whole and in range: exact; -0.0 gives 0
  }
  if (whole > 4294967295LL || whole < -2147483647LL) return false;
  *pPattern = static_cast<std::uint32_t>(whole < 0 ? whole + 0x100000000LL : whole);
  return true;
}

int DecToBase(int nRadix, std::string_view szValue, ValueText& szOut) {
  return DecToRadix(szValue, RadixOf(nRadix), szOut);
}
int BaseToDec(int nRadix, std::string_view szDigits, ValueText& szOut) {
  return EntryToDec(szDigits, RadixOf(nRadix), szOut);
}
