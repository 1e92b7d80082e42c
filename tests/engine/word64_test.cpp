// 64-bit words: every rule of the 32-bit calculator with the signed 64-bit
// range, exact whole values, and a random differential check against an
// independent 128-bit integer model.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::ExpectCycles;

// Sixty-four ones as the binary display groups them: one apostrophe between fours, two between
// sixteens.
constexpr const char* kOnes64 =
    "1111'1111'1111'1111''1111'1111'1111'1111''1111'1111'1111'1111''1111'1111'1111'1111";

// Rows pair typed keys with the display expected afterwards, and many sit right beside a limit.
// 3037000499 squared is 9223372030926249001 and fits; 3037000500 squared is 9223372037000250000,
// past 2^63 - 1, so it is an Error. Typing alone is not range-checked: twenty digits past the
// range stand in the display until an operation reads them.
TEST(Word64, ArithmeticIsExactAndCheckedAtTheSignedRange) {
  // A second operator first finishes the pending one, so 2^32 * 2^32 shows Error as soon as "/" is
  // typed, with "/" in the indicator. Repeating = on a product multiplies by the first factor
  // again: 3*3000000000 gives 9,000,000,000, then 27,000,000,000.
  ExpectCycles({
      {"2^53 + 1 stays exact", "{word64}9007199254740993+0=", {.line = "9,007,199,254,740,993."}},
      {"2^53 - 1 + 2", "{word64}9007199254740991+2=", {.line = "9,007,199,254,740,993."}},
      {"largest square below 2^63",
       "{word64}3037000499*3037000499=",
       {.line = "9,223,372,030,926,249,001."}},
      {"one more factor is past the range",
       "{word64}3037000500*3037000500=",
       {.line = "Error", .fError = true}},
      {"whole quotient", "{word64}9223372036854775807/7=", {.line = "1,317,624,576,693,539,401."}},
      {"2^63 - 1 + 1", "{word64}9223372036854775807+1=", {.line = "Error", .fError = true}},
      {"-2^63 is in the range",
       "{word64}9223372036854775807{sign}-1=",
       {.line = "-9,223,372,036,854,775,808."}},
      {"-2^63 - 1", "{word64}9223372036854775807{sign}-2=", {.line = "Error", .fError = true}},
      {"-2^63 / -1",
       "{word64}9223372036854775807{sign}-1=/1{sign}=",
       {.line = "Error", .fError = true}},
      {"carry across 2^32", "{word64}4294967295+1=", {.line = " 4,294,967,296."}},
      {"borrow across 2^32", "{word64}4294967296-1=", {.line = " 4,294,967,295."}},
      {"product across 2^32", "{word64}65536*65536=", {.line = " 4,294,967,296."}},
      {"20-digit entry past the range",
       "{word64}123456789012345678901",
       {.line = "12,345,678,901,234,567,890"}},
      {"checked by the next operation",
       "{word64}12345678901234567890+0=",
       {.line = "Error", .fError = true}},
      {"2^64 - 1 typed is past the signed range",
       "{word64}18446744073709551615*1=",
       {.line = "Error", .fError = true}},
      {"division by zero", "{word64}5/0=", {.line = "Error", .fError = true}},
      {"chain left to right",
       "{word64}4294967296*4294967296/",
       {.line = "Error", .indicator = "/", .fError = true}},
      {"repeat of =", "{word64}1000000000*1000000000===", {.line = "Error", .fError = true}},
      {"repeat of = in range", "{word64}3*3000000000==", {.line = " 27,000,000,000."}},
  });
}

// The twenty digits are shared by both sides of the point: 1/3 gets twenty decimals, 10/3 one
// integer digit and nineteen decimals. Zeros right after the point use up places too, so the
// reciprocal of 2^63 - 1, about 1.084 * 10^-19, keeps just two significant digits.
TEST(Word64, FractionsShowTwentySignificantDigitsRoundedOnce) {
  // Adding .5 to 2^63 - 1 is an Error although the whole part still fits, so the range check has
  // to see the fraction. The reciprocal, in contrast, accepts twenty nines, which lie past the
  // signed range.
  ExpectCycles({
      {"one third", "{word64}1/3=", {.line = ".33333333333333333333"}},
      {"two thirds round up", "{word64}2/3=", {.line = ".66666666666666666667"}},
      {"integer digits leave fewer decimals", "{word64}10/3=", {.line = "3.3333333333333333333"}},
      {"half of 2^63 - 1",
       "{word64}9223372036854775807/2=",
       {.line = "4,611,686,018,427,387,903.5"}},
      {"past the range by a fraction",
       "{word64}9223372036854775807+.5=",
       {.line = "Error", .fError = true}},
      {"square root", "{word64}2{sqrt}", {.line = "1.4142135623730950488"}},
      {"exact square root", "{word64}9223372030926249001{sqrt}", {.line = " 3,037,000,499."}},
      {"root of a negative value", "{word64}4{sign}{sqrt}", {.line = "Error", .fError = true}},
      {"reciprocal", "{word64}3{recip}", {.line = ".33333333333333333333"}},
      {"reciprocal of 2^63 - 1",
       "{word64}9223372036854775807{recip}",
       {.line = ".00000000000000000011"}},
      {"reciprocal too small to show",
       "{word64}99999999999999999999{recip}",
       {.line = ".00000000000000000001"}},
      {"fraction operands", "{word64}.1+.2=", {.line = ".3"}},
  });
}

// Negative values show as two's complement, and a typed pattern with the top bit set reads back as
// negative. What can be shown runs from -(2^63 - 1) to 2^64 - 1, so -1 and 2^64 - 1 share one
// pattern, while -2^63 can be typed in hex yet shows Display Error.
TEST(Word64, PatternsInEveryBase) {
  // Entry limits count digits, not bits. Twenty-two octal digits could carry 66 bits, so a leading
  // 3 loses its upper bit and the rest reads as -1. In binary the 65th digit is refused, which
  // leaves a one and 63 zeros, that is -2^63.
  ExpectCycles({
      {"16 hex digits", "{word64}{hex}FFFFFFFFFFFFFFFF", {.line = "FFFF'FFFF'FFFF'FFFF"}},
      {"hex -1 in decimal", "{word64}{hex}FFFFFFFFFFFFFFFF{dec}", {.line = "-1"}},
      {"a 17th hex digit is dropped",
       "{word64}{hex}1FFFFFFFFFFFFFFFF",
       {.line = "1FFF'FFFF'FFFF'FFFF"}},
      {"2^63 - 1", "{word64}{hex}7FFFFFFFFFFFFFFF{dec}", {.line = "9,223,372,036,854,775,807"}},
      {"-2^63 is read but not shown", "{word64}{hex}8000000000000000", {.line = "Display Error"}},
      {"-2^63 in decimal",
       "{word64}{hex}8000000000000000{dec}",
       {.line = "-9,223,372,036,854,775,808"}},
      {"-(2^63 - 1) is shown",
       "{word64}9223372036854775807{sign}{hex}",
       {.line = "8000'0000'0000'0001"}},
      {"2^64 - 1 is shown", "{word64}18446744073709551615{hex}", {.line = "FFFF'FFFF'FFFF'FFFF"}},
      {"2^64 is not", "{word64}18446744073709551616{hex}", {.line = "Display Error"}},
      {"a fraction is not", "{word64}1.5{hex}", {.line = "Display Error"}},
      {"2^32 in hex", "{word64}4294967296{hex}", {.line = "1'0000'0000"}},
      {"22 octal digits", "{word64}{oct}1777777777777777777777{dec}", {.line = "-1"}},
      {"the octal digit past 64 bits drops its high bits",
       "{word64}{oct}3777777777777777777777{dec}",
       {.line = "-1"}},
      {"octal of -1", "{word64}1{sign}{oct}", {.line = "1777777777777777777777"}},
      {"octal of 2^63",
       "{word64}{oct}1000000000000000000000{dec}",
       {.line = "-9,223,372,036,854,775,808"}},
      {"64 binary digits",
       "{word64}{bin}1111111111111111111111111111111111111111111111111111111111111111",
       {.line = kOnes64}},
      {"a 65th binary digit is dropped",
       "{word64}{bin}10000000000000000000000000000000000000000000000000000000000000000{dec}",
       {.line = "-9,223,372,036,854,775,808"}},
      {"binary of -1 from decimal", "{word64}1{sign}{bin}", {.line = kOnes64}},
  });
}

// XOR, AND and OR give an unsigned result, so -1 XOR 0 is 2^64 - 1, while NOT gives a signed one,
// so NOT 0 is -1. The two-operand keys refuse an operand outside the signed range; NOT cuts it to
// 64 bits instead. The shift keys move by one digit of the current base, so a decimal shift left
// appends a 0, and a full entry stays as it is.
TEST(Word64, BitwiseKeysAndShiftsActOnThe64BitPattern) {
  ExpectCycles({
      {"-1 XOR 0 reads unsigned",
       "{word64}1{sign}{xor}0=",
       {.line = "18,446,744,073,709,551,615."}},
      {"in hexadecimal", "{word64}1{sign}{xor}0={hex}", {.line = "FFFF'FFFF'FFFF'FFFF"}},
      {"NOT 0", "{word64}0{not}", {.line = "-1"}},
      {"NOT of 2^32", "{word64}4294967296{not}", {.line = "-4,294,967,297"}},
      {"NOT cuts to 64 bits", "{word64}18446744073709551615{not}", {.line = "0"}},
      {"-2^63 AND -1",
       "{word64}9223372036854775807{sign}-1={and}1{sign}=",
       {.line = "9,223,372,036,854,775,808."}},
      {"operand past the signed range",
       "{word64}9223372036854775808{and}1=",
       {.line = "Error", .fError = true}},
      {"fraction operand", "{word64}2.5{or}1=", {.line = "Error", .fError = true}},
      {"OR across 2^32", "{word64}{hex}100000000{or}FFFFFFFF=", {.line = "1'FFFF'FFFF"}},
      {"shift left stops at 16 hex digits",
       "{word64}{hex}FFFFFFFFFFFFFFFF{shl}",
       {.line = "FFFF'FFFF'FFFF'FFFF"}},
      {"shift left below it", "{word64}{hex}FFFFFFFFFFFFFFF{shl}", {.line = "FFFF'FFFF'FFFF'FFF0"}},
      {"shift right", "{word64}{hex}FFFFFFFFFFFFFFFF{shr}", {.line = "FFF'FFFF'FFFF'FFFF"}},
      {"decimal shift left stops at 20 digits",
       "{word64}12345678901234567890{shl}",
       {.line = "12,345,678,901,234,567,890"}},
      {"decimal shift left",
       "{word64}1234567890123456789{shl}",
       {.line = "12,345,678,901,234,567,890"}},
  });
}

// 2^53 + 1 must come back exactly, which a double could not hold. An add that would pass the range
// shows Error but leaves the memory view enabled, since the memory still holds its earlier value.
TEST(Word64, MemoryIsCheckedAtTheSignedRange) {
  ExpectCycles({
      {"store and recall 2^63 - 1",
       "{word64}9223372036854775807{sto}{ce}{rcl}",
       {.line = "9,223,372,036,854,775,807.", .fMemView = true}},
      {"store past the range",
       "{word64}9223372036854775808{sto}",
       {.line = "Error", .fError = true}},
      {"add past the range",
       "{word64}9223372036854775807{sto}{ce}1{madd}",
       {.line = "Error", .fMemView = true, .fError = true}},
      {"add across 2^53",
       "{word64}9007199254740992{sto}{ce}1{madd}{rcl}",
       {.line = "9,007,199,254,740,993.", .fMemView = true}},
  });
}

// 5,000,000,000 is 12A05F200 in hex, nine digits, so 32-bit words cannot show it. The switch
// changes how the value is shown, not the value, which is why going back to 64 bits brings it out
// again. The range follows the word in force when an operation runs: 999999999+1 is an Error once
// the word is 32 bits.
TEST(Word64, SwitchingKeepsTheValueMemoryAndPendingOperation) {
  ExpectCycles({
      {"5,000,000,000 in hex with 64 bits", "{word64}5000000000{hex}", {.line = "1'2A05'F200"}},
      {"and with 32 bits", "{word64}5000000000{hex}{word32}", {.line = "Display Error"}},
      {"back again", "{word64}5000000000{hex}{word32}{word64}", {.line = "1'2A05'F200"}},
      {"typed with 32 bits, shown with 64", "5000000000{hex}{word64}", {.line = "1'2A05'F200"}},
      {"pending operation kept", "{word64}5+{word32}3=", {.line = "8."}},
      {"pending operation shown", "{word64}5+{word32}", {.line = "5", .indicator = "+"}},
      {"memory kept",
       "{word64}9007199254740993{sto}{word32}{word64}{ce}{rcl}",
       {.line = "9,007,199,254,740,993.", .fMemView = true}},
      {"an error stays across the switch",
       "{word64}1/0={word32}",
       {.line = "Error", .fError = true}},
      {"32-bit words are as before",
       "{word64}{word32}999999999+1=",
       {.line = "Error", .fError = true}},
      {"32-bit hex entry is as before", "{word64}{word32}{hex}1FFFFFFFF", {.line = "1FFF'FFFF"}},
  });
}

// The same operations on an independent model: 128-bit integers, the rules
// written out once more. Sequences are a chain of numbers, each typed in a
// random base, joined by random operators and closed by "=".
__extension__ using Wide = __int128;
// Unsigned partner for magnitudes and for summing typed digits: 22 octal digits need up to 66
// bits.
__extension__ using UWide = unsigned __int128;

// The shift is done in 128 bits, where 2^63 is an ordinary positive number; a signed 64-bit word
// has no room for it.
constexpr Wide kMin = -(Wide{1} << 63);
constexpr Wide kMax = (Wide{1} << 63) - 1;

// std::to_string has no 128-bit overload, so the digits are taken from the low end and put in
// front: 120 grows as 0, 20, 120.
std::string WideText(Wide v) {
  if (v == 0) return "0";
  const bool fNegative = v < 0;
  // The sign is removed in unsigned arithmetic, because negating the lowest signed value would
  // overflow.
  UWide m = fNegative ? -static_cast<UWide>(v) : static_cast<UWide>(v);
  std::string s;
  while (m != 0) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  return fNegative ? "-" + s : s;
}

// Expected digits in base 16, 8 or 2, without grouping. The lower limit is -kMax and not kMin, so
// -2^63 gives Display Error just as the display does.
std::string PatternText(Wide v, int radix) {
  if (v > (Wide{1} << 64) - 1 || v < -kMax) return "Display Error";
  // The cast wraps modulo 2^64, which is the two's complement pattern: -1 becomes 2^64 - 1 and
  // prints as sixteen F.
  auto bits = static_cast<std::uint64_t>(v);
  std::string s;
  // The body runs once even for zero, which gives "0" instead of an empty text.
  do {
    s.insert(s.begin(), "0123456789ABCDEF"[bits % radix]);
    bits /= radix;
  } while (bits != 0);
  return s;
}

std::string WithoutGrouping(const std::string& line) {
  std::string s;
  for (char ch : line) {
    if (ch != ',' && ch != '\'' && ch != ' ') s += ch;
  }
  // Padding is gone by now, so a closing point is the last character: " 3,037,000,499." becomes
  // "3037000499". A point with decimals after it stays.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The keys to type, starting with the base key, and the number the model takes them to mean. The
// two must change together, or the comparison tests the generator instead of the engine.
struct Operand {
  std::string keys;
  Wide value;
};

// Types a number digit by digit in a random base and works out its value alongside. A decimal
// value may lie past the signed range on purpose, so that range errors come up too.
Operand RandomOperand(std::mt19937_64& rng) {
  static constexpr struct {
    const char* token;
    int radix;
    int digits;
  } kBases[] = {{"{dec}", 10, 20}, {"{hex}", 16, 16}, {"{oct}", 8, 22}, {"{bin}", 2, 64}};
  const auto& base = kBases[rng() % 4];
  // Lengths near the limits and near 2^32 and 2^53 come up often.
  const int lengths[] = {1,
                         2,
                         base.digits,
                         base.digits - 1,
                         base.radix == 10 ? 10 : base.digits / 2,
                         base.radix == 10 ? 16 : base.digits * 53 / 64,
                         1 + static_cast<int>(rng() % base.digits)};
  // For hex, octal and binary the middle lengths are 8 and 13, 11 and 18, and 32 and 53 digits;
  // decimal uses 10 and 16. The length is at least 1 and at most the base's entry limit, so no
  // typed digit is refused.
  const int n = lengths[rng() % std::size(lengths)];
  Operand op{base.token, 0};
  UWide sum = 0;
  for (int i = 0; i < n; ++i) {
    // Many all-high or all-low digits give the carries and edges.
    const int kind = static_cast<int>(rng() % 4);
    const int digit = kind == 0   ? base.radix - 1
                      : kind == 1 ? 0
                                  : static_cast<int>(rng() % base.radix);
    op.keys += "0123456789ABCDEF"[digit];
    sum = sum * base.radix + digit;
  }
  // Twenty decimal digits are kept whole, even past 2^64. The other bases are cut to 64 bits and
  // read as signed, so sixteen F count as -1.
  if (base.radix == 10) {
    op.value = static_cast<Wide>(sum);
  } else {
    op.value = static_cast<std::int64_t>(static_cast<std::uint64_t>(sum));
  }
  // One operand in three ends in a sign or a NOT key.
  switch (rng() % 6) {
    case 0:
      op.keys += "{sign}";
      op.value = -op.value;
      break;
    case 1: {
      op.keys += "{not}";
      // NOT sees the low 64 bits only: 5 becomes -6, and a typed 2^64, whose low bits are zero,
      // becomes -1.
      const auto bits = ~static_cast<std::uint64_t>(op.value);
      op.value = static_cast<std::int64_t>(bits);
      break;
    }
    default:
      break;
  }
  return op;
}

// The model holds integers only, so a quotient with a remainder gets its own outcome and is
// compared by its integer part.
enum class Outcome { Value, Error, Fraction };

// L op R as the model sees it.
Outcome Apply(char op, Wide l, Wide r, Wide& result) {
  const bool fLeftWord = l >= kMin && l <= kMax;
  const bool fRightWord = r >= kMin && r <= kMax;
  switch (op) {
    case '+':
      result = l + r;
      break;
    case '-':
      result = l - r;
      break;
    case '*':
      // Two twenty-digit operands can reach about 10^40, past the 128-bit limit of about 1.7 *
      // 10^38, so the product needs its own overflow check before the range check below.
      if (__builtin_mul_overflow(l, r, &result)) return Outcome::Error;
      break;
    case '/':
      if (r == 0) return Outcome::Error;
      // The remainder may be taken only after the zero test. -2^63 / -1 is harmless in 128 bits
      // and gives 2^63, which the final range check turns into an Error.
      if (l % r != 0) return Outcome::Fraction;
      result = l / r;
      break;
    default: {
      if (!fLeftWord || !fRightWord) return Outcome::Error;
      const auto a = static_cast<std::uint64_t>(l);
      const auto b = static_cast<std::uint64_t>(r);
      result = op == '&' ? (a & b) : op == '|' ? (a | b) : (a ^ b);
      // Returns past the range check, because the result is an unsigned pattern of up to 2^64 - 1.
      // As the left operand of another bitwise key such a result is then an Error.
      return Outcome::Value;
    }
  }
  return result >= kMin && result <= kMax ? Outcome::Value : Outcome::Error;
}

// The fixed seed makes each run type the same chains, so a failure repeats. Inserting or removing
// a draw from rng changes the chains after it.
TEST(Word64, MatchesA128BitModelOverRandomChains) {
  std::mt19937_64 rng(64);
  static constexpr struct {
    char model;
    const char* keys;
  } kOperators[] = {{'+', "+"},     {'-', "-"},    {'*', "*"},    {'/', "/"},
                    {'&', "{and}"}, {'|', "{or}"}, {'^', "{xor}"}};
  int compared = 0;
  for (int sequence = 0; sequence < 3000; ++sequence) {
    CalcCycle cycle;
    std::string keys = "{word64}";
    Operand first = RandomOperand(rng);
    keys += first.keys;
    Wide value = first.value;
    Outcome outcome = Outcome::Value;
    Wide quotient = 0;
    bool fNegativeQuotient = false;
    const int operations = 1 + static_cast<int>(rng() % 4);
    // Evaluates strictly left to right, without precedence, and stops at the first outcome that is
    // not a value, so an Error or a fraction is the last thing typed before "=".
    for (int i = 0; i < operations && outcome == Outcome::Value; ++i) {
      const auto& op = kOperators[rng() % std::size(kOperators)];
      const Operand right = RandomOperand(rng);
      keys += op.keys + right.keys;
      Wide result = 0;
      outcome = Apply(op.model, value, right.value, result);
      if (outcome == Outcome::Value) value = result;
      if (outcome == Outcome::Fraction) {
        quotient = value / right.value;
        // The sign is kept apart because a quotient cut to zero loses it: -1/3 has quotient 0, yet
        // rounding away from zero leads to -1.
        fNegativeQuotient = (value < 0) != (right.value < 0);
      }
    }
    keys += "=";
    cycle.Run(keys);
    SCOPED_TRACE(keys);
    if (outcome == Outcome::Error) {
      EXPECT_EQ(cycle.Line(), "Error");
      continue;
    }
    if (outcome == Outcome::Fraction) {
      // Rounded to twenty digits: the integer part is the quotient cut
      // toward zero, or one further from zero when the fraction rounds up.
      const Wide q = quotient;
      cycle.Run("{dec}");
      // A quotient equal to either limit is left uncompared; further out the display must be an
      // Error.
      if (q > kMax || q < kMin) {
        EXPECT_EQ(cycle.Line(), "Error");
      } else if (q != kMax && q != kMin) {
        std::string shown = WithoutGrouping(cycle.Line());
        shown = shown.substr(0, shown.find('.'));
        // The display omits the zero before the point, so ".333" leaves an empty text and "-.5" a
        // lone minus. Both must become "0" to match WideText(0).
        if (shown.empty() || shown == "-") shown += "0";
        if (shown == "-0") shown = "0";
        const Wide away = q + (fNegativeQuotient ? -1 : 1);
        EXPECT_TRUE(shown == WideText(q) || shown == WideText(away)) << cycle.Line();
      }
      continue;
    }
    ++compared;
    // The last operand may have been typed in another base, so decimal is selected before the
    // first comparison. The following loop then shows the same value in the other bases.
    cycle.Run("{dec}");
    EXPECT_EQ(WithoutGrouping(cycle.Line()), WideText(value));
    for (const auto& [token, radix] : {std::pair{"{hex}", 16}, {"{oct}", 8}, {"{bin}", 2}}) {
      cycle.Run(token);
      EXPECT_EQ(WithoutGrouping(cycle.Line()), PatternText(value, radix)) << token;
    }
    if (HasFailure()) break;
  }
  EXPECT_GT(compared, 1000);  // most chains end in a value, not an error
}

}  // namespace
