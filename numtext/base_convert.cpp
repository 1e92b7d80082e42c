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

int EntryToDec(std::string_view szDigits, Radix radix, int nBits, ValueText& szOut) {
  // Sums modulo 2^64; the bits past the word's width are dropped at the end.
  std::uint64_t sum = 0;
  std::uint64_t weight = 1;
  for (auto it = szDigits.rbegin(); it != szDigits.rend(); ++it) {
    const unsigned value = DigitValue(*it);
    if (value < radix.limit) sum += value * weight;
    weight <<= radix.shift;  // reaches 0 once 64 bits are shifted out
  }
  std::array<char, 24> text{};
  const auto res = std::to_chars(text.data(), text.data() + text.size(), SignedPattern(sum, nBits));
  CopyText(szOut, std::string_view(text.data(), static_cast<std::size_t>(res.ptr - text.data())));
  return 0;
}

// A whole value written as digits with an optional sign and a point
// followed by zeros only ("255", "-1", "255.", "5.00000000"), the form most
// values have: read exactly without a double. False for any other text or
// past maxDigits digits.
bool ReadWhole(std::string_view szValue, std::size_t maxDigits, Int128& whole) {
  std::size_t i = 0;
  const bool fNegative = !szValue.empty() && szValue[0] == '-';
  if (fNegative) ++i;
  const std::size_t start = i;
  Int128 value = 0;
  for (; i < szValue.size() && szValue[i] >= '0' && szValue[i] <= '9'; ++i) {
    if (i - start == maxDigits) return false;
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

int DecToRadix(const WordRow& word, std::string_view szValue, Radix radix, ValueText& szOut) {
  std::uint64_t pattern = 0;
  if (!ValuePattern(word, szValue, &pattern)) {
    CopyText(szOut, szDisplayError);
    return 1;
  }
  std::array<char, 65> digits{};
  std::size_t n = digits.size();
  const std::uint64_t mask = radix.limit - 1;
  do {
    digits[--n] = "0123456789ABCDEF"[pattern & mask];
    pattern >>= radix.shift;
  } while (pattern != 0);
  CopyText(szOut, std::string_view(digits.data() + n, digits.size() - n));
  return 0;
}

}  // namespace

std::int64_t SignedPattern(std::uint64_t pattern, int nBits) {
  const int unused = 64 - nBits;
  return static_cast<std::int64_t>(pattern << unused) >> unused;
}

bool ReadWholeText(std::string_view szValue, Int128& whole) {
  return ReadWhole(szValue, 38, whole);
}

bool ValuePattern(const WordRow& word, std::string_view szValue, std::uint64_t* pPattern) {
  // From -(2^(n-1) - 1) to 2^n - 1: one more than the signed view's lowest
  // value is the lowest shown.
  const Int128 wrap = Int128{1} << word.nBits;
  const Int128 lowest = -(wrap / 2 - 1);
  Int128 whole = 0;
  if (word.fExact) {
    if (!ReadWhole(szValue, 38, whole)) return false;
  } else if (!ReadWhole(szValue, 11, whole)) {
    // Past eleven digits the value is out of range anyway; the double decides.
    const double x = ReadValue(szValue);
    if (!(x >= -2147483647.0 && x <= 4294967295.0) || std::floor(x) != x) return false;
    whole = static_cast<std::int64_t>(x);  // whole and in range: exact; -0.0 gives 0
  }
  if (whole > wrap - 1 || whole < lowest) return false;
  *pPattern = static_cast<std::uint64_t>(whole < 0 ? whole + wrap : whole);
  return true;
}

bool ValuePattern(std::string_view szValue, std::uint32_t* pPattern) {
  std::uint64_t pattern = 0;
  if (!ValuePattern(kWord32, szValue, &pattern)) return false;
  *pPattern = static_cast<std::uint32_t>(pattern);
  return true;
}

int DecToBase(const WordRow& word, int nRadix, std::string_view szValue, ValueText& szOut) {
  return DecToRadix(word, szValue, RadixOf(nRadix), szOut);
}
int BaseToDec(const WordRow& word, int nRadix, std::string_view szDigits, ValueText& szOut) {
  return EntryToDec(szDigits, RadixOf(nRadix), word.nBits, szOut);
}

int HexToDec(std::string_view szDigits, ValueText& szOut) {
  return EntryToDec(szDigits, kHex, 32, szOut);
}
int OctToDec(std::string_view szDigits, ValueText& szOut) {
  return EntryToDec(szDigits, kOct, 32, szOut);
}
int BinToDec(std::string_view szDigits, ValueText& szOut) {
  return EntryToDec(szDigits, kBin, 32, szOut);
}

int DecToHex(std::string_view szValue, ValueText& szOut) {
  return DecToRadix(kWord32, szValue, kHex, szOut);
}
int DecToOct(std::string_view szValue, ValueText& szOut) {
  return DecToRadix(kWord32, szValue, kOct, szOut);
}
int DecToBin(std::string_view szValue, ValueText& szOut) {
  return DecToRadix(kWord32, szValue, kBin, szOut);
}

int DecToBase(int nRadix, std::string_view szValue, ValueText& szOut) {
  return DecToBase(kWord32, nRadix, szValue, szOut);
}
int BaseToDec(int nRadix, std::string_view szDigits, ValueText& szOut) {
  return BaseToDec(kWord32, nRadix, szDigits, szOut);
}
