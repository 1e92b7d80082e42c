/*
 * Does signed decimal arithmetic on arrays of digits, with no double involved. A value is the
 * whole number in digits[0] to digits[count - 1], lowest digit first, divided by 10^scale; zero
 * has count 0. Texts and integers are turned into this form, the operations work on copies of
 * their operands, and WriteExact makes text of the result. Sums, differences and comparisons all
 * pass through ExactAdd, which brings both operands to one scale first. Quotients and roots come
 * out digit by digit and are cut, not rounded; ExactRound is a separate step that changes its
 * argument in place.
 */
#include "exact_value.h"

#include <algorithm>

namespace {

using Digits = std::array<std::uint8_t, kExactDigits>;

// Drops leading zeros, which sit at the high end of the array. CompareMagnitude judges by count
// first, so a leading zero left in place would make a value look larger than it is.
void Trim(ExactValue& v) {
  while (v.count > 0 && v.digits[v.count - 1] == 0) --v.count;
  if (v.count == 0) v.fNegative = false;
}

// Multiplies by 10^k: the digits move up.
void ShiftUp(ExactValue& v, int k) {
  if (v.count == 0 || k <= 0) return;
  // The shift is capped at the free places, so the copy stays inside the array; callers need to
  // leave room for the full k.
  k = std::min(k, kExactDigits - v.count);
  std::copy_backward(v.digits.begin(), v.digits.begin() + v.count, v.digits.begin() + v.count + k);
  std::fill(v.digits.begin(), v.digits.begin() + k, 0);
  v.count += k;
}

// Rewrites v with more decimals at the same value: 1.5 is 15 at scale 1 and becomes 1500 at scale
// 3. The scale must not be below v.scale, because digits are never moved down here.
void AlignScale(ExactValue& v, int scale) {
  ShiftUp(v, scale - v.scale);
  v.scale = scale;
}

// Magnitudes of the same scale.
int CompareMagnitude(const ExactValue& a, const ExactValue& b) {
  if (a.count != b.count) return a.count < b.count ? -1 : 1;
  for (int i = a.count - 1; i >= 0; --i) {
    if (a.digits[i] != b.digits[i]) return a.digits[i] < b.digits[i] ? -1 : 1;
  }
  return 0;
}

void AddMagnitude(ExactValue& a, const ExactValue& b) {
  const int n = std::max(a.count, b.count);
  int carry = 0;
  for (int i = 0; i < n; ++i) {
    const int sum = a.digits[i] + (i < b.count ? b.digits[i] : 0) + carry;
    a.digits[i] = static_cast<std::uint8_t>(sum % 10);
    carry = sum / 10;
  }
  a.count = n;
  if (carry != 0 && n < kExactDigits) a.digits[a.count++] = static_cast<std::uint8_t>(carry);
}

// a := a - b for |a| >= |b|.
void SubtractMagnitude(ExactValue& a, const ExactValue& b) {
  int borrow = 0;
  for (int i = 0; i < a.count; ++i) {
    int diff = a.digits[i] - (i < b.count ? b.digits[i] : 0) - borrow;
    borrow = diff < 0 ? 1 : 0;
    a.digits[i] = static_cast<std::uint8_t>(diff + 10 * borrow);
  }
  const bool fNegative = a.fNegative;
  Trim(a);
  a.fNegative = fNegative && a.count > 0;
}

void MultiplySmall(ExactValue& v, int factor) {
  int carry = 0;
  for (int i = 0; i < v.count; ++i) {
    const int product = v.digits[i] * factor + carry;
    v.digits[i] = static_cast<std::uint8_t>(product % 10);
    carry = product / 10;
  }
  // With a factor of 20 the last carry can have two digits, so it is written out in a loop.
  while (carry != 0 && v.count < kExactDigits) {
    v.digits[v.count++] = static_cast<std::uint8_t>(carry % 10);
    carry /= 10;
  }
  Trim(v);
}

// v := v * 10 + digit, magnitudes only.
void PushDigit(ExactValue& v, int digit) {
  ShiftUp(v, 1);
  // ShiftUp leaves an empty value empty, so the first non-zero digit sets the count itself.
  // Leading zeros are thus never stored.
  if (v.count == 0 && digit != 0) v.count = 1;
  if (v.count > 0) v.digits[0] = static_cast<std::uint8_t>(digit);
}

// Adds one unit of the last digit to the magnitude.
void Increment(ExactValue& v) {
  ExactValue one;
  one.count = 1;
  one.digits[0] = 1;
  AddMagnitude(v, one);
}

}  // namespace

ExactValue ReadExact(std::string_view szText) {
  ExactValue v;
  std::size_t i = 0;
  while (i < szText.size() && (szText[i] == ' ' || szText[i] == '\t')) ++i;
  bool fNegative = false;
  if (i < szText.size() && (szText[i] == '+' || szText[i] == '-')) fNegative = szText[i++] == '-';
  bool fFraction = false;
  for (; i < szText.size() && v.count < kExactDigits; ++i) {
    const char ch = szText[i];
    if (ch == '.' && !fFraction) {
      fFraction = true;
      continue;
    }
    if (ch < '0' || ch > '9') break;
    PushDigit(v, ch - '0');
    // Counts fraction zeros that PushDigit did not store: "0.05" becomes the single digit 5 at
    // scale 2.
    if (fFraction) ++v.scale;
  }
  v.fNegative = fNegative && v.count > 0;
  return v;
}

ExactValue ExactFromInt(Int128 value) {
  ExactValue v;
  v.fNegative = value < 0;
  // Negating in the unsigned type also works for the lowest Int128, whose magnitude has no signed
  // counterpart.
  UInt128 magnitude = v.fNegative ? UInt128(0) - static_cast<UInt128>(value) : UInt128(value);
  while (magnitude != 0) {
    v.digits[v.count++] = static_cast<std::uint8_t>(magnitude % 10);
    magnitude /= 10;
  }
  return v;
}

bool IsZero(const ExactValue& v) { return v.count == 0; }

ExactValue ExactAdd(const ExactValue& a, const ExactValue& b) {
  ExactValue x = a;
  ExactValue y = b;
  const int scale = std::max(x.scale, y.scale);
  AlignScale(x, scale);
  AlignScale(y, scale);
  if (x.fNegative == y.fNegative) {
    AddMagnitude(x, y);
    return x;
  }
  // With unlike signs the larger magnitude goes first, as SubtractMagnitude requires, and its sign
  // becomes the sign of the result.
  if (CompareMagnitude(x, y) < 0) std::swap(x, y);
  SubtractMagnitude(x, y);
  return x;
}

ExactValue ExactSubtract(const ExactValue& a, const ExactValue& b) {
  ExactValue negated = b;
  negated.fNegative = !b.fNegative && b.count > 0;
  return ExactAdd(a, negated);
}

ExactValue ExactMultiply(const ExactValue& a, const ExactValue& b) {
  ExactValue product;
  if (a.count == 0 || b.count == 0) return product;
  std::array<int, kExactDigits + 1> sums{};
  const int n = std::min(a.count + b.count, kExactDigits);
  for (int i = 0; i < a.count; ++i) {
    // Columns are summed without carrying, then carried in one pass below. For 12 * 1.5 the
    // columns are 10, 7 and 1, which carry to 180 at scale 1.
    for (int j = 0; j < b.count && i + j < n; ++j) sums[i + j] += a.digits[i] * b.digits[j];
  }
  int carry = 0;
  for (int k = 0; k < n; ++k) {
    const int sum = sums[k] + carry;
    product.digits[k] = static_cast<std::uint8_t>(sum % 10);
    carry = sum / 10;
  }
  product.count = n;
  product.scale = a.scale + b.scale;
  product.fNegative = a.fNegative != b.fNegative;
  Trim(product);
  return product;
}

// Schoolbook long division, cut after the given decimals: 1 / 8 with two decimals divides 100 by 8
// and gives 12 at scale 2. b must not be zero, or the subtraction loop would not end.
ExactValue ExactDivide(const ExactValue& a, const ExactValue& b, int decimals) {
  // |a| / |b| * 10^decimals = num / den with whole num and den.
  ExactValue num = a;
  ExactValue den = b;
  num.fNegative = den.fNegative = false;
  const int e = decimals + b.scale - a.scale;
  num.scale = den.scale = 0;
  // A negative e scales the divisor up instead, so no digit of a is lost beforehand.
  ShiftUp(e >= 0 ? num : den, e >= 0 ? e : -e);

  ExactValue quotient;
  ExactValue remainder;
  for (int i = num.count - 1; i >= 0; --i) {
    PushDigit(remainder, num.digits[i]);
    int digit = 0;
    while (CompareMagnitude(remainder, den) >= 0) {
      SubtractMagnitude(remainder, den);
      ++digit;
    }
    PushDigit(quotient, digit);
  }
  quotient.scale = decimals;
  quotient.fNegative = a.fNegative != b.fNegative && quotient.count > 0;
  return quotient;
}

ExactValue ExactSqrt(const ExactValue& a, int decimals) {
  // sqrt(|a|) * 10^decimals = sqrt(n), n = digits * 10^(2 decimals - scale),
  // one root digit per pair of digits of n.
  ExactValue n = a;
  n.fNegative = false;
  // 2 * decimals must be at least a.scale, since ShiftUp ignores a negative shift. For the root of
  // 2 with one decimal n is 200; the pairs 02 and 00 give 1 and 4, so 1.4.
  ShiftUp(n, 2 * decimals - a.scale);
  n.scale = 0;

  ExactValue root;
  ExactValue remainder;
  // Pairs are counted from the low end; an odd count starts one place above the top digit, which
  // is read as 0.
  for (int i = n.count + (n.count % 2) - 1; i >= 0; i -= 2) {
    PushDigit(remainder, i < n.count ? n.digits[i] : 0);
    PushDigit(remainder, n.digits[i - 1]);
    // The largest x with (20 root + x) x <= remainder.
    ExactValue base = root;
    MultiplySmall(base, 20);
    ExactValue trial;
    int x = 9;
    for (; x > 0; --x) {
      trial = base;
      ExactValue small = ExactFromInt(x);
      AddMagnitude(trial, small);
      MultiplySmall(trial, x);
      if (CompareMagnitude(trial, remainder) <= 0) break;
    }
    // When x is 0, trial still holds the failed attempt with 1 and must not be subtracted.
    if (x > 0) SubtractMagnitude(remainder, trial);
    PushDigit(root, x);
  }
  root.scale = decimals;
  return root;
}

int ExactCompare(const ExactValue& a, const ExactValue& b) {
  const ExactValue diff = ExactSubtract(a, b);
  if (diff.count == 0) return 0;
  return diff.fNegative ? -1 : 1;
}

void ExactRound(ExactValue& v, int precision, int maxDecimals) {
  if (v.count == 0) return;
  // The power of ten of the leading digit is count - 1 - scale.
  const int lead = v.count - 1 - v.scale;
  // The tighter limit wins, but integer digits are never rounded: 123.456 with precision 5 and
  // maxDecimals 8 has lead 2 and keeps two decimals.
  const int decimals = std::max(0, std::min(maxDecimals, precision - 1 - lead));
  if (decimals < v.scale) {
    const int drop = v.scale - decimals;
    const bool fUp = drop <= v.count && v.digits[drop - 1] >= 5;
    if (drop >= v.count) {
      v.count = 0;
    } else {
      std::copy(v.digits.begin() + drop, v.digits.begin() + v.count, v.digits.begin());
      v.count -= drop;
    }
    v.scale = decimals;
    if (fUp) Increment(v);
  }
  // Fraction zeros carry nothing.
  int zeros = 0;
  while (zeros < v.scale && zeros < v.count && v.digits[zeros] == 0) ++zeros;
  // 2.500 goes from 2500 at scale 3 to 25 at scale 1. The scan ends at the point, so the zeros of
  // a whole 100 stay.
  if (zeros > 0) {
    std::copy(v.digits.begin() + zeros, v.digits.begin() + v.count, v.digits.begin());
    v.count -= zeros;
    v.scale -= zeros;
  }
  // A negative value that rounds away loses its sign: -0.004 at two decimals ends as plain zero.
  const bool fNegative = v.fNegative;
  Trim(v);
  v.fNegative = fNegative && v.count > 0;
}

void WriteExact(const ExactValue& v, ValueText& szOut) {
  std::array<char, kExactDigits + 4> text{};
  std::size_t len = 0;
  if (v.fNegative && v.count > 0) text[len++] = '-';
  // Starts at the units place at least, so 5 at scale 2 is written "0.05". A whole value ends in
  // its point, as "5.", and zero at scale 0 gives "0.".
  const int top = std::max(v.count, v.scale + 1) - 1;
  for (int i = top; i >= 0; --i) {
    if (i == v.scale - 1) text[len++] = '.';
    text[len++] = static_cast<char>('0' + (i < v.count ? v.digits[i] : 0));
  }
  if (v.scale == 0) text[len++] = '.';
  CopyText(szOut, std::string_view(text.data(), len));
}
