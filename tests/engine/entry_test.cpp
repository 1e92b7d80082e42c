/*
 * Checks how digits, the point, the sign and backspace build an operand, and where each base stops
 * taking digits. The operand lives in two texts: szCurrent holds the value in decimal, szEntry the
 * digits in the current base. A digit extends szEntry and rebuilds szCurrent from it; the point
 * and the sign change szCurrent, and the refresh then writes the shown text back into szEntry. The
 * next key builds on that text, so most rows check both texts along with the line, and the rows
 * after a "Display Error" cover the case where the refresh could not write it.
 */
#include "engine/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::ExpectCycles;

// Read as a 32-bit two's complement pattern, this is -1.
const std::string k32Ones(32, '1');
// "10" sixteen times is the pattern AAAAAAAA, which as a signed 32-bit number is -1431655766. With
// its top bit set it shows that a full binary entry is read as signed, and its unequal digits
// would betray a lost or shifted one.
const std::string kAlternating32 = [] {
  std::string bits;
  for (int i = 0; i < 16; ++i) bits += "10";
  return bits;
}();

}  // namespace

TEST(OperandEntry, DecimalDigitsPointAndLoneZero) {
  // The last row depends on the order of steps: after a result, a digit key first starts a new
  // operand at "0" and only then checks the digit against the base. The A is refused, but the 5 is
  // already gone. In "12A" entry is still running, so the refusal leaves 12 as it was.
  ExpectCycles({
      {"digits and a point", "12.5", {.line = "12.5", .szCurrent = "12.5", .szEntry = "12.5"}},
      {"a second point changes nothing",
       "12..5",
       {.line = "12.5", .szCurrent = "12.5", .szEntry = "12.5"}},
      {"a point first starts from zero",
       ".5",
       {.line = "0.5", .szCurrent = "0.5", .szEntry = "0.5"}},
      {"typed fraction zeros stay",
       "0.50",
       {.line = "0.50", .szCurrent = "0.50", .szEntry = "0.50"}},
      {"zero after a lone zero stays single",
       "00",
       {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"a digit replaces the lone zero", "05", {.line = "5", .szCurrent = "5", .szEntry = "5"}},
      {"leading zeros never pile up", "007", {.line = "7", .szCurrent = "7", .szEntry = "7"}},
      {"zero point keeps its zero", "0.7", {.line = "0.7", .szCurrent = "0.7", .szEntry = "0.7"}},
      {"the point reaches the entry through the display",
       "12.",
       {.line = "12.", .szCurrent = "12.", .szEntry = "12."}},
      {"decimal refuses hexadecimal digits",
       "12A",
       {.line = "12", .szCurrent = "12", .szEntry = "12"}},
      {"a refused digit after a result still starts a new operand",
       "2+3=A",
       {.line = "0", .szCurrent = "0", .szEntry = "0"}},
  });
}

TEST(OperandEntry, LimitsPerBase) {
  // The limits are 12 digits in decimal, 8 in hexadecimal, 11 in octal and 32 in binary; the sign
  // and the point do not count, a leading zero does. Eleven octal digits carry 33 bits, one more
  // than the value holds, so 77777777777 loses its top bit, becomes -1 and is shown as
  // 37777777777. The pattern 80000000 is below the range that can be shown, so the refresh leaves
  // the typed entry in place, and it still counts as full when a ninth digit comes.
  ExpectCycles({
      {"decimal twelve digits, thirteenth dropped",
       "1234567890123",
       {.line = " 123,456,789,012", .szCurrent = "123456789012", .szEntry = "123456789012"}},
      {"the leading zero of a fraction counts",
       "0.123456789012",
       {.line = "0.12345678901", .szCurrent = "0.12345678901", .szEntry = "0.12345678901"}},
      {"the sign does not count as a digit",
       "123456789012{sign}3",
       {.line = "-123,456,789,012", .szCurrent = "-123456789012", .szEntry = "-123456789012"}},
      {"a point is accepted after twelve digits, no digit after it",
       "123456789012.3",
       {.line = " 123,456,789,012.", .szCurrent = "123456789012.", .szEntry = "123456789012."}},
      {"hexadecimal digits", "{hex}FF", {.line = "FF", .szCurrent = "255", .szEntry = "FF"}},
      {"lower-case hexadecimal digits",
       "{hex}ff",
       {.line = "FF", .szCurrent = "255", .szEntry = "FF"}},
      {"eight hexadecimal digits read as a 32-bit pattern",
       "{hex}FFFFFFFF",
       {.line = "FFFF'FFFF", .szCurrent = "-1", .szEntry = "FFFFFFFF"}},
      {"the ninth hexadecimal digit is dropped",
       "{hex}123456789",
       {.line = "1234'5678", .szCurrent = "305419896", .szEntry = "12345678"}},
      {"the lowest pattern cannot be shown but the entry is kept",
       "{hex}800000001",
       {.line = "Display Error", .szCurrent = "-2147483648", .szEntry = "80000000"}},
      {"octal refuses 8 and 9", "{oct}1892", {.line = "12", .szCurrent = "10", .szEntry = "12"}},
      {"the eleventh octal digit fills the entry",
       "{oct}123456701234",
       {.line = "12345670123", .szCurrent = "1402433619", .szEntry = "12345670123"}},
      {"eleven sevens wrap to minus one",
       "{oct}77777777777",
       {.line = "37777777777", .szCurrent = "-1", .szEntry = "37777777777"}},
      {"binary refuses 2", "{bin}1012", {.line = "101", .szCurrent = "5", .szEntry = "101"}},
      {"32 binary digits fill the entry",
       "{bin}" + kAlternating32 + "1",
       {.line = "1010'1010'1010'1010''1010'1010'1010'1010",
        .szCurrent = "-1431655766",
        .szEntry = kAlternating32}},
      {"32 binary ones are minus one",
       "{bin}" + k32Ones + "1",
       {.line = "1111'1111'1111'1111''1111'1111'1111'1111", .szCurrent = "-1", .szEntry = k32Ones}},
  });
}

TEST(OperandEntry, SignChangeReachesTheEntryThroughTheDisplay) {
  // Zero is recognised by value, so "0." takes no sign either. In hexadecimal the sign turns 5
  // into -5, and the refresh writes the pattern FFFFFFFB back as the entry. That text already has
  // eight digits, so a further 1 is dropped instead of extending the 5 that was typed.
  ExpectCycles({
      {"zero gets no sign", "0{sign}", {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"zero point gets no sign", "0.{sign}", {.line = "0.", .szCurrent = "0.", .szEntry = "0."}},
      {"five becomes minus five", "5{sign}", {.line = "-5", .szCurrent = "-5", .szEntry = "-5"}},
      {"and back", "5{sign}{sign}", {.line = "5", .szCurrent = "5", .szEntry = "5"}},
      {"a digit after the sign extends the signed text",
       "5{sign}3",
       {.line = "-53", .szCurrent = "-53", .szEntry = "-53"}},
      {"a point after the sign",
       "5{sign}.5",
       {.line = "-5.5", .szCurrent = "-5.5", .szEntry = "-5.5"}},
      {"a fraction keeps its zero",
       ".5{sign}",
       {.line = "-0.5", .szCurrent = "-0.5", .szEntry = "-0.5"}},
      {"a result with its point",
       "2+3={sign}",
       {.line = "-5.", .szCurrent = "-5.", .szEntry = "-5."}},
      {"hexadecimal shows the two's complement",
       "{hex}5{sign}",
       {.line = "FFFF'FFFB", .szCurrent = "-5", .szEntry = "FFFFFFFB"}},
      {"after the sign the hexadecimal entry is full",
       "{hex}5{sign}1",
       {.line = "FFFF'FFFB", .szCurrent = "-5", .szEntry = "FFFFFFFB"}},
  });
}

TEST(OperandEntry, PointInOtherBasesTouchesOnlyTheDecimalText) {
  // The point goes into szCurrent, which becomes "15.", while szEntry stays "F". The next digit
  // extends the entry to "F1" and converts it anew, 15 * 16 + 1 = 241, which drops the point. A
  // second point is refused because szCurrent already has one.
  ExpectCycles({
      {"the point stays in the decimal text",
       "{hex}F.",
       {.line = "F", .szCurrent = "15.", .szEntry = "F"}},
      {"the next digit rebuilds the decimal text",
       "{hex}F.1",
       {.line = "F1", .szCurrent = "241", .szEntry = "F1"}},
      {"a second point is still refused",
       "{hex}F..",
       {.line = "F", .szCurrent = "15.", .szEntry = "F"}},
  });
}

TEST(OperandEntry, DigitsExtendWhatTheDisplayWroteBack) {
  // A digit extends the text on show, whichever key produced it. 12 becomes C on the switch to
  // hexadecimal, and a 3 then makes C3, which is 12 * 16 + 3 = 195.
  ExpectCycles({
      {"a reciprocal leaves entry going",
       "4{recip}5",
       {.line = ".255", .szCurrent = ".255", .szEntry = ".255"}},
      {"a base switch carries the value into the new base",
       "12{hex}3",
       {.line = "C3", .szCurrent = "195", .szEntry = "C3"}},
      {"and back to decimal",
       "12{hex}3{dec}",
       {.line = "195", .szCurrent = "195", .szEntry = "195"}},
      {"an operator ends the operand",
       "12+3",
       {.line = "3", .indicator = "+", .szCurrent = "3", .szEntry = "3"}},
  });
}

// After "Display Error" the entry still holds the decimal text, which the
// base cannot read: the digit starts afresh as if the entry were "0".
TEST(OperandEntry, DigitsAfterDisplayErrorStartAfresh) {
  // Looking at the characters and the length would not be enough to spot the leftover text:
  // 5000000000 has only octal digits and fits in eleven places, and 10000000000 would pass as
  // binary. Both must still give way to the new digit, otherwise a decimal text would be read in
  // the wrong base. Once the fresh digit is in, the entry is ordinary again and 5A gives 5 * 16 +
  // 10 = 90.
  ExpectCycles({
      {"a fraction in hexadecimal", "1.5{hex}5", {.line = "5", .szCurrent = "5", .szEntry = "5"}},
      {"a fraction in octal", "1.5{oct}7", {.line = "7", .szCurrent = "7", .szEntry = "7"}},
      {"a fraction in binary", "1.5{bin}1", {.line = "1", .szCurrent = "1", .szEntry = "1"}},
      {"a negative fraction", "1.5{sign}{hex}A", {.line = "A", .szCurrent = "10", .szEntry = "A"}},
      {"beyond 32 bits in hexadecimal",
       "4294967296{hex}5",
       {.line = "5", .szCurrent = "5", .szEntry = "5"}},
      {"beyond 32 bits in octal",
       "4294967296{oct}5",
       {.line = "5", .szCurrent = "5", .szEntry = "5"}},
      {"below the range in hexadecimal",
       "2147483648{sign}{hex}5",
       {.line = "5", .szCurrent = "5", .szEntry = "5"}},
      {"decimal text made only of octal digits",
       "5000000000{oct}1",
       {.line = "1", .szCurrent = "1", .szEntry = "1"}},
      {"decimal text made only of binary digits",
       "10000000000{bin}1",
       {.line = "1", .szCurrent = "1", .szEntry = "1"}},
      {"a zero starts a lone zero", "1.5{hex}0", {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"the entry goes on from the fresh digit",
       "1.5{hex}5A",
       {.line = "5A", .szCurrent = "90", .szEntry = "5A"}},
      {"after a function the decimal text is still unreadable",
       "1.5{hex}{recip}5",
       {.line = "5", .szCurrent = "5", .szEntry = "5"}},
  });
  // A digit the base refuses changes nothing, as for any entry.
  ExpectCycles({
      {"octal refuses 9 after Display Error",
       "1.5{oct}9",
       {.line = "Display Error", .szCurrent = "1.5", .szEntry = "1.5"}},
      {"binary refuses 2 after Display Error",
       "1.5{bin}2",
       {.line = "Display Error", .szCurrent = "1.5", .szEntry = "1.5"}},
  });
}

TEST(OperandEntry, DigitsStillExtendATextOfTheBase) {
  // The counterpart of the fresh start: text that was written in the current base is extended even
  // when the display reports an error. Left shift makes 50 out of 5 in hexadecimal, and the 1
  // makes 501, which is 1281. A typed 80000000 shows "Display Error" but is a readable hexadecimal
  // entry, so it stays and, being full, drops the 1.
  ExpectCycles({
      {"a shown function result",
       "{hex}5{shl}1",
       {.line = "501", .szCurrent = "1281", .szEntry = "501"}},
      {"a full pattern that cannot be shown stays full",
       "{hex}80000000 1",
       {.line = "Display Error", .szCurrent = "-2147483648", .szEntry = "80000000"}},
  });
}

TEST(OperandEntry, OverLongTextIsCutToTheLimitAndTheDigitLost) {
  CalcCycle cycle;
  // A reciprocal leaves entry open and can give more digits than may be typed. 1 / 0.00000081
  // rounded to eight decimals is 1234567.90123457, which has 15 digits against the limit of 12.
  cycle.Run("0.00000081{recip}");
  // The checks below mean nothing unless the text is over the limit, so the test stops here if it
  // is not.
  ASSERT_EQ(TextOf(calc.szCurrent), "1234567.90123457");
  // The line is 20 characters long with its leading spaces, so only one space follows.
  EXPECT_EQ(cycle.RawLine(), "  1,234,567.90123457 ");
  EXPECT_EQ(TextOf(calc.szEntry), "1234567.90123457");

  cycle.Run("5");
  // The new digit cuts the entry to twelve digits, seven before the point and five after it, and
  // is itself lost, since the cut text is already full. szCurrent is rebuilt from the cut text, so
  // the value loses those decimals too.
  EXPECT_EQ(TextOf(calc.szEntry), "1234567.90123");
  EXPECT_EQ(TextOf(calc.szCurrent), "1234567.90123");
  EXPECT_EQ(cycle.Line(), "  1,234,567.90123");

  // Once cut, the entry is full like any typed one.
  cycle.Run("7");
  EXPECT_EQ(TextOf(calc.szCurrent), "1234567.90123");
}

TEST(OperandEntry, NegateAtTheCapacityOfTheText) {
  // With the sign this makes 33 characters, the most the text can hold.
  const std::string k32Digits = "12345678901234567890123456789012";
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  // A sign that does not fit leaves the number as it was; making room by dropping a digit would
  // change its value. Removing a sign needs no room, so it works at full length.
  const std::vector<Case> cases = {
      {"32 characters take the sign", k32Digits, "-" + k32Digits},
      {"33 characters have no room and stay", k32Digits + "3", k32Digits + "3"},
      {"a 33-character negative loses its sign", "-" + k32Digits, k32Digits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalcCycle cycle;
    // Put in directly because typing stops at twelve digits and could not reach this length.
    CopyText(calc.szCurrent, c.before);
    cycle.Run("{sign}");
    EXPECT_EQ(TextOf(calc.szCurrent), c.after);
    EXPECT_EQ(TextOf(calc.szEntry), c.after);
  }
}

TEST(OperandEntry, BackspaceTakesBackTheLastCharacterShown) {
  // One character of the entry goes and the value is rebuilt from the rest; when no digit is left,
  // as with "-" or ".", the operand becomes "0". In hexadecimal a typed point is only in
  // szCurrent, so backspace on 1F. removes the F and the point goes with the rebuild. Unlike a
  // digit, backspace does not cut an over-long entry to the limit: 1234567.90123457 loses just its
  // 7.
  ExpectCycles({
      {"a digit", "123{backspace}", {.line = "12", .szCurrent = "12", .szEntry = "12"}},
      {"the point stays until its turn",
       "1.5{backspace}",
       {.line = "1.", .szCurrent = "1.", .szEntry = "1."}},
      {"then the point",
       "1.5{backspace}{backspace}",
       {.line = "1", .szCurrent = "1", .szEntry = "1"}},
      {"the last digit leaves zero",
       "7{backspace}",
       {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"a lone sign leaves zero",
       "5{sign}{backspace}",
       {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"the sign stays while digits remain",
       "56{sign}{backspace}",
       {.line = "-5", .szCurrent = "-5", .szEntry = "-5"}},
      {"digits typed after it extend the rest",
       "123{backspace}4",
       {.line = "124", .szCurrent = "124", .szEntry = "124"}},
      {"a full entry takes a digit again",
       "123456789012{backspace}3",
       {.line = " 123,456,789,013", .szCurrent = "123456789013", .szEntry = "123456789013"}},
      {"hexadecimal", "{hex}1F{backspace}", {.line = "1", .szCurrent = "1", .szEntry = "1"}},
      {"a full hexadecimal pattern",
       "{hex}FFFFFFFF{backspace}",
       {.line = "FFF'FFFF", .szCurrent = "268435455", .szEntry = "FFFFFFF"}},
      {"binary", "{bin}1101{backspace}", {.line = "110", .szCurrent = "6", .szEntry = "110"}},
      {"octal", "{oct}777{backspace}", {.line = "77", .szCurrent = "63", .szEntry = "77"}},
      {"a point typed in hexadecimal goes with the digit",
       "{hex}1F.{backspace}",
       {.line = "1", .szCurrent = "1", .szEntry = "1"}},
      {"a base switch keeps the operand typed",
       "255{hex}{backspace}",
       {.line = "F", .szCurrent = "15", .szEntry = "F"}},
      {"after a function that leaves digits typed",
       "4{recip}{backspace}",
       {.line = ".2", .szCurrent = ".2", .szEntry = ".2"}},
      {"nothing left but the point",
       "4{recip}{backspace}{backspace}",
       {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"an entry longer than the limit",
       "0.00000081{recip}{backspace}",
       {.line = "  1,234,567.9012345",
        .szCurrent = "1234567.9012345",
        .szEntry = "1234567.9012345"}},
  });
}

TEST(OperandEntry, BackspaceDoesNothingOutsideEntry) {
  // Backspace needs a running entry, which equals, an operator, square root, recall and clear
  // entry all end. A result therefore stays whole: 15. does not even lose its point. Changing the
  // sign of a result does not reopen it either.
  ExpectCycles({
      {"at start", "{backspace}", {.line = "0", .szCurrent = "0", .szEntry = "0"}},
      {"after equals", "12+3={backspace}", {.line = "15.", .szCurrent = "15.", .szEntry = "15."}},
      {"after an operator",
       "12+{backspace}",
       {.line = "12", .indicator = "+", .szCurrent = "12", .szEntry = "12"}},
      {"after the square root",
       "16q{backspace}",
       {.line = "4.", .szCurrent = "4.", .szEntry = "4."}},
      {"after a recall",
       "12{sto}+{rcl}{backspace}",
       {.line = "12.", .indicator = "+", .fMemView = true, .szCurrent = "12.", .szEntry = "12."}},
      {"after a sign change of a result",
       "2+3={sign}{backspace}",
       {.line = "-5.", .szCurrent = "-5.", .szEntry = "-5."}},
      {"after clear entry", "12{ce}{backspace}", {.line = "0", .szCurrent = "0", .szEntry = "0"}},
  });
  // A typed value that hexadecimal cannot show has no digit on show.
  CalcCycle cycle;
  // Entry is still open here, since neither the reciprocal nor the base switch ends it. Backspace
  // holds back for another reason: the entry is still the decimal .25, which is not on show, and
  // shortening it would change the value unseen.
  cycle.Run("4{recip}{hex}{backspace}");
  EXPECT_EQ(cycle.Line(), "Display Error");
  EXPECT_EQ(TextOf(calc.szCurrent), ".25");
}
