/*
 * Checks the keys that change the current value at once, with no second operand: square root,
 * reciprocal, complement and the two digit shifts. A row gives the keys, the text then kept in
 * szCurrent and the line shown for it. szCurrent is decimal text in every base, so outside decimal
 * the two differ. A digit after a root starts a new operand, but after a complement or a shift it
 * extends the result, which is why those results are written like typed numbers, without a
 * trailing point.
 */
#include "engine/unary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::ExpectCycles;

// A full binary entry. Being a std::string, it can be joined with the key names around it by "+".
const std::string k32Ones(32, '1');

}  // namespace

// A value above 1 and below 1.00000002 gets the root 1 without further digits. The upper bound is
// exclusive: 1.00000002 itself gives 1.00000001.
TEST(SquareRoot, RootsAndTheForcedWindowAboveOne) {
  // Roots are rounded to eight decimals, so 0.00000000001, whose root is about 0.00000316228,
  // shows .00000316. Zero is left as it stands.
  ExpectCycles({
      {"exact root", "9{sqrt}", {.line = "3.", .szCurrent = "3."}},
      {"eight decimals", "2{sqrt}", {.line = "1.41421356", .szCurrent = "1.41421356"}},
      {"below one loses its leading zero", ".25{sqrt}", {.line = ".5", .szCurrent = ".5"}},
      {"small value", "0.00000000001{sqrt}", {.line = ".00000316", .szCurrent = ".00000316"}},
      {"one", "1{sqrt}", {.line = "1.", .szCurrent = "1."}},
      {"inside the window the root is forced to one",
       "1.00000001{sqrt}",
       {.line = "1.", .szCurrent = "1."}},
      {"the upper bound is outside the window",
       "1.00000002{sqrt}",
       {.line = "1.00000001", .szCurrent = "1.00000001"}},
      {"zero changes nothing", "0.{sqrt}", {.line = "0.", .szCurrent = "0."}},
      {"a new operand starts after the root", "9{sqrt}1", {.line = "1", .szCurrent = "1"}},
  });
}

// The root of a negative value fails before anything is written, so "-4.50" keeps its last zero. A
// failed two-operand key differs here: it rewrites 2.50 as 2.5.
TEST(SquareRoot, NegativeValueIsAnErrorThatKeepsItsText) {
  // A base switch does not count as the next key and leaves the error standing. The second {sign}
  // clears it and still does its work, turning -4 into 4.
  ExpectCycles({
      {"negative", "4{sign}{sqrt}", {.line = "Error", .fError = true, .szCurrent = "-4"}},
      {"the text is not normalised",
       "4.50{sign}{sqrt}",
       {.line = "Error", .fError = true, .szCurrent = "-4.50"}},
      {"a base switch keeps the error",
       "4{sign}{sqrt}{hex}",
       {.line = "Error", .fError = true, .szCurrent = "-4"}},
      {"the next key clears it", "4{sign}{sqrt}{sign}", {.line = "4", .szCurrent = "4"}},
  });
}

// Zero is passed over without an error, unlike 7/0= with the division key. The result is not held
// to 999999999 either: the reciprocal of 0.00000000001 is accepted as 100000000000.
TEST(Reciprocal, ResultsZeroAndTinyResults) {
  // 1/300000000 is about 0.0000000033 and rounds to zero at eight decimals. The negative case
  // prints "0." as well, with no sign. A fraction drops its leading zero only when positive: .125
  // but -0.25.
  ExpectCycles({
      {"exact", "8{recip}", {.line = ".125", .szCurrent = ".125"}},
      {"eight decimals", "3{recip}", {.line = ".33333333", .szCurrent = ".33333333"}},
      {"a minus sign keeps the zero", "4{sign}{recip}", {.line = "-0.25", .szCurrent = "-0.25"}},
      {"twice gives the value back", "8{recip}{recip}", {.line = "8.", .szCurrent = "8."}},
      {"below the eighth decimal", "300000000{recip}", {.line = "0.", .szCurrent = "0."}},
      {"a negative result below the eighth decimal loses its sign",
       "300000000{sign}{recip}",
       {.line = "0.", .szCurrent = "0."}},
      {"zero: no change, no error", "0{recip}", {.line = "0", .szCurrent = "0"}},
      {"zero point: no change", "0.{recip}", {.line = "0.", .szCurrent = "0."}},
      {"no range test on the result",
       "0.00000000001{recip}",
       {.line = " 100,000,000,000.", .szCurrent = "100000000000."}},
  });
}

// The value is cut to a whole number, reduced to its low 32 bits, inverted and written as a signed
// number. For small values this equals -n - 1: 5 gives -6, and -2.9 is cut to -2 and gives 1.
TEST(Complement, ReadsTheDecimalValueModulo2To32) {
  // Traced for 999999999999: the remainder after dividing by 4294967296 is 3567587327, and
  // 4294967295 - 3567587327 = 727379968. 3000000000 needs no reduction and gives 4294967295 -
  // 3000000000 = 1294967295, positive because the top bit was set before the inversion.
  ExpectCycles({
      {"five", "5{not}", {.line = "-6", .szCurrent = "-6"}},
      {"zero", "0{not}", {.line = "-1", .szCurrent = "-1"}},
      {"minus one", "1{sign}{not}", {.line = "0", .szCurrent = "0"}},
      {"a fraction is cut toward zero", "2.9{not}", {.line = "-3", .szCurrent = "-3"}},
      {"a negative fraction is cut toward zero", "2.9{sign}{not}", {.line = "1", .szCurrent = "1"}},
      {"below one reads as zero", ".5{not}", {.line = "-1", .szCurrent = "-1"}},
      {"largest signed value",
       "2147483647{not}",
       {.line = "-2,147,483,648", .szCurrent = "-2147483648"}},
      {"all ones", "4294967295{not}", {.line = "0", .szCurrent = "0"}},
      {"above the signed range",
       "3000000000{not}",
       {.line = " 1,294,967,295", .szCurrent = "1294967295"}},
      {"only the low 32 bits count",
       "999999999999{not}",
       {.line = "  727,379,968", .szCurrent = "727379968"}},
      {"a result with its point", "2+3={not}", {.line = "-6", .szCurrent = "-6"}},
      {"shown in hexadecimal", "{hex}F{not}", {.line = "FFFF'FFF0", .szCurrent = "-16"}},
      {"shown in binary",
       "{bin}101{not}",
       {.line = "1111'1111'1111'1111''1111'1111'1111'1010", .szCurrent = "-6"}},
      {"digit entry goes on from the result", "5{not}1", {.line = "-61", .szCurrent = "-61"}},
  });
}

// In decimal the shift edits the text rather than dividing or multiplying by ten. Right removes
// the last character, and a bare trailing point goes together with the digit before it: "123."
// becomes "12". Left appends a zero in place of such a point, so "12." becomes "120".
TEST(DigitShift, Decimal) {
  // When only a sign, a point or nothing would remain, the right shift writes "0" instead. A left
  // shift does nothing to a number with fraction digits, because an appended zero would not change
  // its value, nor to zero.
  ExpectCycles({
      {"right drops the last fraction digit",
       "123.45{shr}",
       {.line = "123.4", .szCurrent = "123.4"}},
      {"right drops the point with the last digit", "123.{shr}", {.line = "12", .szCurrent = "12"}},
      {"right is not normalised again", "1.05{shr}", {.line = "1.0", .szCurrent = "1.0"}},
      {"right of a one-digit result", "2+3={shr}", {.line = "0", .szCurrent = "0"}},
      {"right of a single digit", "5{shr}", {.line = "0", .szCurrent = "0"}},
      {"right of zero", "0{shr}", {.line = "0", .szCurrent = "0"}},
      {"right of a half leaves zero, not a lone point", ".5{shr}", {.line = "0", .szCurrent = "0"}},
      {"right of a one-digit negative leaves zero, not a lone sign",
       "5{sign}{shr}",
       {.line = "0", .szCurrent = "0"}},
      {"right of a negative", "12{sign}{shr}", {.line = "-1", .szCurrent = "-1"}},
      {"right leaves fraction zeros", "999{recip}{shr}{shr}", {.line = ".00", .szCurrent = ".00"}},
      // Normalising ".00" must keep a digit rather than show a bare point.
      {"fraction zeros normalise to zero",
       "999{recip}{shr}{shr}{madd}",
       {.line = "0.", .szCurrent = "0."}},
      {"negative fraction zeros normalise to zero",
       "999{sign}{recip}{shr}{shr}{madd}",
       {.line = "-0.", .szCurrent = "-0."}},
      {"left appends a zero", "12{shl}", {.line = "120", .szCurrent = "120"}},
      {"left replaces the trailing point", "12.{shl}", {.line = "120", .szCurrent = "120"}},
      {"left of a result", "2+3={shl}", {.line = "50", .szCurrent = "50"}},
      {"left of a fraction changes nothing", "1.5{shl}", {.line = "1.5", .szCurrent = "1.5"}},
      {"left of zero changes nothing", "0.{shl}", {.line = "0.", .szCurrent = "0."}},
      {"left of a negative", "5{sign}{shl}", {.line = "-50", .szCurrent = "-50"}},
      {"digit entry goes on after a left shift",
       "12{shl}3",
       {.line = "   1,203", .szCurrent = "1203"}},
      {"digit entry goes on after a right shift", "123{shr}4", {.line = "124", .szCurrent = "124"}},
  });
}

// Twelve digits are the most that can be typed, and three left shifts bring them to fifteen. A
// further shift is ignored without an error. Only digits count, so neither the minus sign nor a
// trailing point uses up a place.
TEST(DigitShift, DecimalLeftShiftStopsAtFifteenIntegerDigits) {
  // A double holds every whole number of fifteen digits exactly. In the last row equals reads the
  // text as a number and writes it back, and only the trailing point is new.
  ExpectCycles({
      {"three shifts reach fifteen digits",
       "123456789012{shl}{shl}{shl}",
       {.line = "123,456,789,012,000", .szCurrent = "123456789012000"}},
      {"the fourth is refused",
       "123456789012{shl}{shl}{shl}{shl}",
       {.line = "123,456,789,012,000", .szCurrent = "123456789012000"}},
      {"the sign does not count",
       "123456789012{sign}{shl}{shl}{shl}{shl}",
       {.line = "-123,456,789,012,000", .szCurrent = "-123456789012000"}},
      {"nor does a trailing point",
       "123456789012.{shl}{shl}{shl}{shl}",
       {.line = "123,456,789,012,000", .szCurrent = "123456789012000"}},
      {"the value stays exact",
       "123456789012{shl}{shl}{shl}{shl}=",
       {.line = "123,456,789,012,000.", .szCurrent = "123456789012000."}},
  });
}

// Outside decimal a digit is a group of bits: four in hexadecimal, three in octal, one in binary.
// Right shifts fill with zeros, so FFFFFFF0 becomes 0FFFFFFF, which is 268435455, and a negative
// value turns positive.
TEST(DigitShift, OtherBasesShiftThe32BitPattern) {
  // A left shift is refused once the entry is full, at eight hexadecimal or 32 binary digits.
  // Octal goes on at eleven digits and drops the bits pushed out: 37777777777 is FFFFFFFF, shifted
  // by three bits FFFFFFF8, which is -8. A left shift can also set the sign bit, as FFFFFFF does
  // when it becomes FFFFFFF0, or -16.
  ExpectCycles({
      {"hex right", "{hex}ABC{shr}", {.line = "AB", .szCurrent = "171"}},
      {"hex right to nothing", "{hex}F{shr}", {.line = "0", .szCurrent = "0"}},
      {"hex right is logical",
       "{hex}FFFFFFF0{shr}",
       {.line = "FFF'FFFF", .szCurrent = "268435455"}},
      {"hex left", "{hex}ABC{shl}", {.line = "ABC0", .szCurrent = "43968"}},
      {"hex left into the sign bit",
       "{hex}FFFFFFF{shl}",
       {.line = "FFFF'FFF0", .szCurrent = "-16"}},
      {"hex left refused at eight digits",
       "{hex}12345678{shl}",
       {.line = "1234'5678", .szCurrent = "305419896"}},
      {"hex left of zero", "{hex}0{shl}", {.line = "0", .szCurrent = "0"}},
      {"a hex shift writes the entry that digits extend",
       "{hex}ABC{shr}D",
       {.line = "ABD", .szCurrent = "2749"}},
      {"octal left loses the top bits",
       "{oct}37777777777{shl}",
       {.line = "37777777770", .szCurrent = "-8"}},
      {"octal left", "{oct}1{shl}", {.line = "10", .szCurrent = "8"}},
      {"octal right", "{oct}777{shr}", {.line = "77", .szCurrent = "63"}},
      {"octal right is logical",
       "{oct}37777777777{shr}",
       {.line = "3777777777", .szCurrent = "536870911"}},
      {"binary left", "{bin}101{shl}", {.line = "1010", .szCurrent = "10"}},
      {"binary right", "{bin}101{shr}", {.line = "10", .szCurrent = "2"}},
      {"binary left refused at 32 digits",
       "{bin}" + k32Ones + "{shl}",
       {.line = "1111'1111'1111'1111''1111'1111'1111'1111", .szCurrent = "-1"}},
      {"binary right is logical",
       "{bin}" + k32Ones + "{shr}",
       {.line = "111'1111'1111'1111''1111'1111'1111'1111", .szCurrent = "2147483647"}},
  });
}

// A shift outside decimal works on the 32-bit pattern, and a value the base cannot show gives none
// to work on. The key then changes nothing, where a pattern made from 2.5 would have lost the
// fraction.
TEST(DigitShift, ValueThatCannotBeShownIsLeftAlone) {
  // The last row goes back to decimal and finds 2.5 intact: "Display Error" was only the line
  // shown in hexadecimal, not the stored text.
  ExpectCycles({
      {"fraction in hex, left", "2.5{hex}{shl}", {.line = "Display Error", .szCurrent = "2.5"}},
      {"fraction in octal, right", "2.5{oct}{shr}", {.line = "Display Error", .szCurrent = "2.5"}},
      {"fraction in binary, right", "2.5{bin}{shr}", {.line = "Display Error", .szCurrent = "2.5"}},
      {"above the range in hex",
       "4294967296{hex}{shr}",
       {.line = "Display Error", .szCurrent = "4294967296"}},
      {"the lowest pattern in hex",
       "{hex}80000000{shr}",
       {.line = "Display Error", .szCurrent = "-2147483648"}},
      {"shown again in decimal", "2.5{hex}{shl}{dec}", {.line = "2.5", .szCurrent = "2.5"}},
  });
}
