#include "engine/entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;

struct EntryCase {
  const char* name;
  std::string keys;
  std::string line;  // trailing spaces trimmed
  std::string szEntry;
  std::string szCurrent;
};

void ExpectEntries(const std::vector<EntryCase>& cases) {
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    CalcCycle cycle;
    cycle.Run(c.keys);
    EXPECT_EQ(cycle.Line(), c.line);
    EXPECT_EQ(TextOf(calc.szEntry), c.szEntry);
    EXPECT_EQ(TextOf(calc.szCurrent), c.szCurrent);
    EXPECT_FALSE(calc.fError);
  }
}

const std::string k32Ones(32, '1');
const std::string kAlternating32 = [] {
  std::string bits;
  for (int i = 0; i < 16; ++i) bits += "10";
  return bits;
}();

}  // namespace

TEST(OperandEntry, DecimalDigitsPointAndLoneZero) {
  ExpectEntries({
      {"digits and a point", "12.5", "12.5", "12.5", "12.5"},
      {"a second point changes nothing", "12..5", "12.5", "12.5", "12.5"},
      {"a point first starts from zero", ".5", "0.5", "0.5", "0.5"},
      {"typed fraction zeros stay", "0.50", "0.50", "0.50", "0.50"},
      {"zero after a lone zero stays single", "00", "0", "0", "0"},
      {"a digit replaces the lone zero", "05", "5", "5", "5"},
      {"leading zeros never pile up", "007", "7", "7", "7"},
      {"zero point keeps its zero", "0.7", "0.7", "0.7", "0.7"},
      {"the point reaches the entry through the display", "12.", "12.", "12.", "12."},
      {"decimal refuses hexadecimal digits", "12A", "12", "12", "12"},
      {"a refused digit after a result still starts a new operand", "2+3=A", "0", "0", "0"},
  });
}

TEST(OperandEntry, LimitsPerBase) {
  ExpectEntries({
      {"decimal twelve digits, thirteenth dropped", "1234567890123", " 123,456,789,012",
       "123456789012", "123456789012"},
      {"the leading zero of a fraction counts", "0.123456789012", "0.12345678901", "0.12345678901",
       "0.12345678901"},
      {"the sign does not count as a digit", "123456789012{sign}3", "-123,456,789,012",
       "-123456789012", "-123456789012"},
      {"a point is accepted after twelve digits, no digit after it", "123456789012.3",
       " 123,456,789,012.", "123456789012.", "123456789012."},
      {"hexadecimal digits", "{hex}FF", "FF", "FF", "255"},
      {"lower-case hexadecimal digits", "{hex}ff", "FF", "FF", "255"},
      {"eight hexadecimal digits read as a 32-bit pattern", "{hex}FFFFFFFF", "FFFF'FFFF",
       "FFFFFFFF", "-1"},
      {"the ninth hexadecimal digit is dropped", "{hex}123456789", "1234'5678", "12345678",
       "305419896"},
      {"the lowest pattern cannot be shown but the entry is kept", "{hex}800000001",
       "Display Error", "80000000", "-2147483648"},
      {"octal refuses 8 and 9", "{oct}1892", "12", "12", "10"},
      {"the eleventh octal digit fills the entry", "{oct}123456701234", "12345670123",
       "12345670123", "1402433619"},
      {"eleven sevens wrap to minus one", "{oct}77777777777", "37777777777", "37777777777", "-1"},
      {"binary refuses 2", "{bin}1012", "101", "101", "5"},
      {"32 binary digits fill the entry", "{bin}" + kAlternating32 + "1",
       "1010'1010'1010'1010''1010'1010'1010'1010", kAlternating32, "-1431655766"},
      {"32 binary ones are minus one", "{bin}" + k32Ones + "1",
       "1111'1111'1111'1111''1111'1111'1111'1111", k32Ones, "-1"},
  });
}

TEST(OperandEntry, SignChangeReachesTheEntryThroughTheDisplay) {
  ExpectEntries({
      {"zero gets no sign", "0{sign}", "0", "0", "0"},
      {"zero point gets no sign", "0.{sign}", "0.", "0.", "0."},
      {"five becomes minus five", "5{sign}", "-5", "-5", "-5"},
      {"and back", "5{sign}{sign}", "5", "5", "5"},
      {"a digit after the sign extends the signed text", "5{sign}3", "-53", "-53", "-53"},
      {"a point after the sign", "5{sign}.5", "-5.5", "-5.5", "-5.5"},
      {"a fraction keeps its zero", ".5{sign}", "-0.5", "-0.5", "-0.5"},
      {"a result with its point", "2+3={sign}", "-5.", "-5.", "-5."},
      {"hexadecimal shows the two's complement", "{hex}5{sign}", "FFFF'FFFB", "FFFFFFFB", "-5"},
      {"after the sign the hexadecimal entry is full", "{hex}5{sign}1", "FFFF'FFFB", "FFFFFFFB",
       "-5"},
  });
}

TEST(OperandEntry, PointInOtherBasesTouchesOnlyTheDecimalText) {
  ExpectEntries({
      {"the point stays in the decimal text", "{hex}F.", "F", "F", "15."},
      {"the next digit rebuilds the decimal text", "{hex}F.1", "F1", "F1", "241"},
      {"a second point is still refused", "{hex}F..", "F", "F", "15."},
  });
}

TEST(OperandEntry, DigitsExtendWhatTheDisplayWroteBack) {
  ExpectEntries({
      {"a reciprocal leaves entry going", "4{recip}5", ".255", ".255", ".255"},
      {"a base switch carries the value into the new base", "12{hex}3", "C3", "C3", "195"},
      {"and back to decimal", "12{hex}3{dec}", "195", "195", "195"},
      {"an operator ends the operand", "12+3", "3", "3", "3"},
  });
}

// After "Display Error" the entry still holds the decimal text, which the
// base cannot read: the digit starts afresh as if the entry were "0".
TEST(OperandEntry, DigitsAfterDisplayErrorStartAfresh) {
  ExpectEntries({
      {"a fraction in hexadecimal", "1.5{hex}5", "5", "5", "5"},
      {"a fraction in octal", "1.5{oct}7", "7", "7", "7"},
      {"a fraction in binary", "1.5{bin}1", "1", "1", "1"},
      {"a negative fraction", "1.5{sign}{hex}A", "A", "A", "10"},
      {"beyond 32 bits in hexadecimal", "4294967296{hex}5", "5", "5", "5"},
      {"beyond 32 bits in octal", "4294967296{oct}5", "5", "5", "5"},
      {"below the range in hexadecimal", "2147483648{sign}{hex}5", "5", "5", "5"},
      {"decimal text made only of octal digits", "5000000000{oct}1", "1", "1", "1"},
      {"decimal text made only of binary digits", "10000000000{bin}1", "1", "1", "1"},
      {"a zero starts a lone zero", "1.5{hex}0", "0", "0", "0"},
      {"the entry goes on from the fresh digit", "1.5{hex}5A", "5A", "5A", "90"},
      {"after a function the decimal text is still unreadable", "1.5{hex}{recip}5", "5", "5", "5"},
  });
  // A digit the base refuses changes nothing, as for any entry.
  ExpectEntries({
      {"octal refuses 9 after Display Error", "1.5{oct}9", "Display Error", "1.5", "1.5"},
      {"binary refuses 2 after Display Error", "1.5{bin}2", "Display Error", "1.5", "1.5"},
  });
}

TEST(OperandEntry, DigitsStillExtendATextOfTheBase) {
  ExpectEntries({
      {"a shown function result", "{hex}5{shl}1", "501", "501", "1281"},
      {"a full pattern that cannot be shown stays full", "{hex}80000000 1", "Display Error",
       "80000000", "-2147483648"},
  });
}

TEST(OperandEntry, OverLongTextIsCutToTheLimitAndTheDigitLost) {
  CalcCycle cycle;
  cycle.Run("0.00000081{recip}");
  ASSERT_EQ(TextOf(calc.szCurrent), "1234567.90123457");
  EXPECT_EQ(cycle.RawLine(), "  1,234,567.90123457 ");
  EXPECT_EQ(TextOf(calc.szEntry), "1234567.90123457");

  cycle.Run("5");
  EXPECT_EQ(TextOf(calc.szEntry), "1234567.90123");
  EXPECT_EQ(TextOf(calc.szCurrent), "1234567.90123");
  EXPECT_EQ(cycle.Line(), "  1,234,567.90123");

  // Once cut, the entry is full like any typed one.
  cycle.Run("7");
  EXPECT_EQ(TextOf(calc.szCurrent), "1234567.90123");
}

TEST(OperandEntry, NegateAtTheCapacityOfTheText) {
  const std::string k32Digits = "12345678901234567890123456789012";
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"32 characters take the sign", k32Digits, "-" + k32Digits},
      {"33 characters have no room and stay", k32Digits + "3", k32Digits + "3"},
      {"a 33-character negative loses its sign", "-" + k32Digits, k32Digits},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CalcCycle cycle;
    CopyText(calc.szCurrent, c.before);
    cycle.Run("{sign}");
    EXPECT_EQ(TextOf(calc.szCurrent), c.after);
    EXPECT_EQ(TextOf(calc.szEntry), c.after);
  }
}

TEST(OperandEntry, BackspaceTakesBackTheLastCharacterShown) {
  ExpectEntries({
      {"a digit", "123{backspace}", "12", "12", "12"},
      {"the point stays until its turn", "1.5{backspace}", "1.", "1.", "1."},
      {"then the point", "1.5{backspace}{backspace}", "1", "1", "1"},
      {"the last digit leaves zero", "7{backspace}", "0", "0", "0"},
      {"a lone sign leaves zero", "5{sign}{backspace}", "0", "0", "0"},
      {"the sign stays while digits remain", "56{sign}{backspace}", "-5", "-5", "-5"},
      {"digits typed after it extend the rest", "123{backspace}4", "124", "124", "124"},
      {"a full entry takes a digit again", "123456789012{backspace}3", " 123,456,789,013",
       "123456789013", "123456789013"},
      {"hexadecimal", "{hex}1F{backspace}", "1", "1", "1"},
      {"a full hexadecimal pattern", "{hex}FFFFFFFF{backspace}", "FFF'FFFF", "FFFFFFF",
       "268435455"},
      {"binary", "{bin}1101{backspace}", "110", "110", "6"},
      {"octal", "{oct}777{backspace}", "77", "77", "63"},
      {"a point typed in hexadecimal goes with the digit", "{hex}1F.{backspace}", "1", "1", "1"},
      {"a base switch keeps the operand typed", "255{hex}{backspace}", "F", "F", "15"},
      {"after a function that leaves digits typed", "4{recip}{backspace}", ".2", ".2", ".2"},
      {"nothing left but the point", "4{recip}{backspace}{backspace}", "0", "0", "0"},
      {"an entry longer than the limit", "0.00000081{recip}{backspace}", "  1,234,567.9012345",
       "1234567.9012345", "1234567.9012345"},
  });
}

TEST(OperandEntry, BackspaceDoesNothingOutsideEntry) {
  ExpectEntries({
      {"at start", "{backspace}", "0", "0", "0"},
      {"after equals", "12+3={backspace}", "15.", "15.", "15."},
      {"after an operator", "12+{backspace}", "12", "12", "12"},
      {"after the square root", "16q{backspace}", "4.", "4.", "4."},
      {"after a recall", "12{sto}+{rcl}{backspace}", "12.", "12.", "12."},
      {"after a sign change of a result", "2+3={sign}{backspace}", "-5.", "-5.", "-5."},
      {"after clear entry", "12{ce}{backspace}", "0", "0", "0"},
  });
  // A typed value that hexadecimal cannot show has no digit on show.
  CalcCycle cycle;
  cycle.Run("4{recip}{hex}{backspace}");
  EXPECT_EQ(cycle.Line(), "Display Error");
  EXPECT_EQ(TextOf(calc.szCurrent), ".25");
}
