#include "engine/unary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;

struct UnaryCase {
  const char* name;
  std::string keys;
  std::string line;  // trailing spaces trimmed
  std::string szCurrent;
  bool fError = false;
};

void ExpectUnary(const std::vector<UnaryCase>& cases) {
  for (const UnaryCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    CalcCycle cycle;
    cycle.Run(c.keys);
    EXPECT_EQ(cycle.Line(), c.line);
    EXPECT_EQ(TextOf(calc.szCurrent), c.szCurrent);
    EXPECT_EQ(calc.fError, c.fError);
  }
}

const std::string k32Ones(32, '1');

}  // namespace

TEST(SquareRoot, RootsAndTheForcedWindowAboveOne) {
  ExpectUnary({
      {"exact root", "9{sqrt}", "3.", "3."},
      {"eight decimals", "2{sqrt}", "1.41421356", "1.41421356"},
      {"below one loses its leading zero", ".25{sqrt}", ".5", ".5"},
      {"small value", "0.00000000001{sqrt}", ".00000316", ".00000316"},
      {"one", "1{sqrt}", "1.", "1."},
      {"inside the window the root is forced to one", "1.00000001{sqrt}", "1.", "1."},
      {"the upper bound is outside the window", "1.00000002{sqrt}", "1.00000001", "1.00000001"},
      {"zero changes nothing", "0.{sqrt}", "0.", "0."},
      {"a new operand starts after the root", "9{sqrt}1", "1", "1"},
  });
}

TEST(SquareRoot, NegativeValueIsAnErrorThatKeepsItsText) {
  ExpectUnary({
      {"negative", "4{sign}{sqrt}", "Error", "-4", true},
      {"the text is not normalised", "4.50{sign}{sqrt}", "Error", "-4.50", true},
      {"a base switch keeps the error", "4{sign}{sqrt}{hex}", "Error", "-4", true},
      {"the next key clears it", "4{sign}{sqrt}{sign}", "4", "4"},
  });
}

TEST(Reciprocal, ResultsZeroAndTinyResults) {
  ExpectUnary({
      {"exact", "8{recip}", ".125", ".125"},
      {"eight decimals", "3{recip}", ".33333333", ".33333333"},
      {"a minus sign keeps the zero", "4{sign}{recip}", "-0.25", "-0.25"},
      {"twice gives the value back", "8{recip}{recip}", "8.", "8."},
      {"below the eighth decimal", "300000000{recip}", "0.", "0."},
      {"a negative result below the eighth decimal loses its sign", "300000000{sign}{recip}", "0.",
       "0."},
      {"zero: no change, no error", "0{recip}", "0", "0"},
      {"zero point: no change", "0.{recip}", "0.", "0."},
      {"no range test on the result", "0.00000000001{recip}", " 100,000,000,000.", "100000000000."},
  });
}

TEST(Complement, ReadsTheDecimalValueModulo2To32) {
  ExpectUnary({
      {"five", "5{not}", "-6", "-6"},
      {"zero", "0{not}", "-1", "-1"},
      {"minus one", "1{sign}{not}", "0", "0"},
      {"a fraction is cut toward zero", "2.9{not}", "-3", "-3"},
      {"a negative fraction is cut toward zero", "2.9{sign}{not}", "1", "1"},
      {"below one reads as zero", ".5{not}", "-1", "-1"},
      {"largest signed value", "2147483647{not}", "-2,147,483,648", "-2147483648"},
      {"all ones", "4294967295{not}", "0", "0"},
      {"above the signed range", "3000000000{not}", " 1,294,967,295", "1294967295"},
      {"only the low 32 bits count", "999999999999{not}", "  727,379,968", "727379968"},
      {"a result with its point", "2+3={not}", "-6", "-6"},
      {"shown in hexadecimal", "{hex}F{not}", "FFFF'FFF0", "-16"},
      {"shown in binary", "{bin}101{not}", "1111'1111'1111'1111''1111'1111'1111'1010", "-6"},
      {"digit entry goes on from the result", "5{not}1", "-61", "-61"},
  });
}

TEST(DigitShift, Decimal) {
  ExpectUnary({
      {"right drops the last fraction digit", "123.45{shr}", "123.4", "123.4"},
      {"right drops the point with the last digit", "123.{shr}", "12", "12"},
      {"right is not normalised again", "1.05{shr}", "1.0", "1.0"},
      {"right of a one-digit result", "2+3={shr}", "0", "0"},
      {"right of a single digit", "5{shr}", "0", "0"},
      {"right of zero", "0{shr}", "0", "0"},
      {"right of a half leaves zero, not a lone point", ".5{shr}", "0", "0"},
      {"right of a one-digit negative leaves zero, not a lone sign", "5{sign}{shr}", "0", "0"},
      {"right of a negative", "12{sign}{shr}", "-1", "-1"},
      {"right leaves fraction zeros", "999{recip}{shr}{shr}", ".00", ".00"},
      // Normalising ".00" must keep a digit rather than show a bare point.
      {"fraction zeros normalise to zero", "999{recip}{shr}{shr}{madd}", "0.", "0."},
      {"negative fraction zeros normalise to zero", "999{sign}{recip}{shr}{shr}{madd}", "-0.",
       "-0."},
      {"left appends a zero", "12{shl}", "120", "120"},
      {"left replaces the trailing point", "12.{shl}", "120", "120"},
      {"left of a result", "2+3={shl}", "50", "50"},
      {"left of a fraction changes nothing", "1.5{shl}", "1.5", "1.5"},
      {"left of zero changes nothing", "0.{shl}", "0.", "0."},
      {"left of a negative", "5{sign}{shl}", "-50", "-50"},
      {"digit entry goes on after a left shift", "12{shl}3", "   1,203", "1203"},
      {"digit entry goes on after a right shift", "123{shr}4", "124", "124"},
  });
}

TEST(DigitShift, DecimalLeftShiftStopsAtFifteenIntegerDigits) {
  ExpectUnary({
      {"three shifts reach fifteen digits", "123456789012{shl}{shl}{shl}", "123,456,789,012,000",
       "123456789012000"},
      {"the fourth is refused", "123456789012{shl}{shl}{shl}{shl}", "123,456,789,012,000",
       "123456789012000"},
      {"the sign does not count", "123456789012{sign}{shl}{shl}{shl}{shl}", "-123,456,789,012,000",
       "-123456789012000"},
      {"nor does a trailing point", "123456789012.{shl}{shl}{shl}{shl}", "123,456,789,012,000",
       "123456789012000"},
      {"the value stays exact", "123456789012{shl}{shl}{shl}{shl}=", "123,456,789,012,000.",
       "123456789012000."},
  });
}

TEST(DigitShift, OtherBasesShiftThe32BitPattern) {
  ExpectUnary({
      {"hex right", "{hex}ABC{shr}", "AB", "171"},
      {"hex right to nothing", "{hex}F{shr}", "0", "0"},
      {"hex right is logical", "{hex}FFFFFFF0{shr}", "FFF'FFFF", "268435455"},
      {"hex left", "{hex}ABC{shl}", "ABC0", "43968"},
      {"hex left into the sign bit", "{hex}FFFFFFF{shl}", "FFFF'FFF0", "-16"},
      {"hex left refused at eight digits", "{hex}12345678{shl}", "1234'5678", "305419896"},
      {"hex left of zero", "{hex}0{shl}", "0", "0"},
      {"a hex shift writes the entry that digits extend", "{hex}ABC{shr}D", "ABD", "2749"},
      {"octal left loses the top bits", "{oct}37777777777{shl}", "37777777770", "-8"},
      {"octal left", "{oct}1{shl}", "10", "8"},
      {"octal right", "{oct}777{shr}", "77", "63"},
      {"octal right is logical", "{oct}37777777777{shr}", "3777777777", "536870911"},
      {"binary left", "{bin}101{shl}", "1010", "10"},
      {"binary right", "{bin}101{shr}", "10", "2"},
      {"binary left refused at 32 digits", "{bin}" + k32Ones + "{shl}",
       "1111'1111'1111'1111''1111'1111'1111'1111", "-1"},
      {"binary right is logical", "{bin}" + k32Ones + "{shr}",
       "111'1111'1111'1111''1111'1111'1111'1111", "2147483647"},
  });
}

TEST(DigitShift, ValueThatCannotBeShownIsLeftAlone) {
  ExpectUnary({
      {"fraction in hex, left", "2.5{hex}{shl}", "Display Error", "2.5"},
      {"fraction in octal, right", "2.5{oct}{shr}", "Display Error", "2.5"},
      {"fraction in binary, right", "2.5{bin}{shr}", "Display Error", "2.5"},
      {"above the range in hex", "4294967296{hex}{shr}", "Display Error", "4294967296"},
      {"the lowest pattern in hex", "{hex}80000000{shr}", "Display Error", "-2147483648"},
      {"shown again in decimal", "2.5{hex}{shl}{dec}", "2.5", "2.5"},
  });
}
