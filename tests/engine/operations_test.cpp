#include "engine/operations.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "engine/action.h"
#include "numtext/value_text.h"

namespace {

// Keys as typed: "~" is the sign key, "&", "|" and "^" the bitwise keys.
void Press(std::string_view keys) {
  for (char ch : keys) {
    KeyCode code = static_cast<KeyCode>(ch);
    if (ch == '~') code = KEY_SIGN;
    if (ch == '&') code = KEY_AND;
    if (ch == '|') code = KEY_OR;
    if (ch == '^') code = KEY_XOR;
    CalcRunAction({CalcOp::PressKey, code});
  }
}

struct SequenceCase {
  const char* name;
  const char* keys;
  const char* current;  // szCurrent after the last key
  bool fError;
};

void ExpectSequences(const std::vector<SequenceCase>& cases) {
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    CalcStart();
    Press(c.keys);
    EXPECT_EQ(TextOf(calc.szCurrent), c.current);
    EXPECT_EQ(calc.fError, c.fError);
  }
}

TEST(Evaluation, ChainsLeftToRightWithoutPrecedence) {
  ExpectSequences({
      {"simple sum", "12+3=", "15.", false},
      {"no precedence", "2+3*4=", "20.", false},
      {"operator after operator applies the first to the display", "5+*2=", "20.", false},
      {"zero product becomes the left operand", "5*0+3=", "3.", false},
      {"equals at start", "=", "0.", false},
      {"equals normalises a typed operand", "0.50=", ".5", false},
      {"one third", "1/3=", ".33333333", false},
      {"two thirds", "2/3=", ".66666667", false},
      {"zero divided", "0/7=", "0.", false},
      {"negative result rounding to zero keeps its sign", "1~/999999999999=", "-0.", false},
      {"zero times negative", "0*5~=", "0.", false},
      {"operator after equals evaluates nothing", "2+3=*4=", "20.", false},
      {"subtraction", "10-3=", "7.", false},
  });
}

TEST(Evaluation, RepeatedEqualsUsesTheLastLeftOperandAndOperator) {
  ExpectSequences({
      {"sum", "2+3==", "7.", false},
      {"sum again", "2+3===", "9.", false},
      {"difference", "10-3==", "3.", false},
      {"difference again", "10-3===", "7.", false},
      {"product", "2*3===", "24.", false},
      {"quotient", "12/3==", "3.", false},
      {"quotient again", "12/3===", "4.", false},
      {"typed value after equals", "2+3=10=", "12.", false},
      // A bitwise evaluation leaves the last arithmetic left operand alone:
      // still empty at start, so the repeat is 0 AND 2.
      {"bitwise repeat", "6&3==", "0.", false},
  });
}

TEST(Evaluation, RangeTestsPassAtTheBoundAndFailJustPastIt) {
  ExpectSequences({
      {"sum at bound", "999999998+1=", "999999999.", false},
      {"sum past bound", "999999999+1=", "1", true},
      {"negative sum past bound", "999999999~+1~=", "-1", true},
      {"mixed signs never tested", "999999999999+1~=", "999999999998.", false},
      {"difference past bound", "999999999~-1=", "1", true},
      {"difference at bound", "999999998~-1=", "-999999999.", false},
      {"difference of negative past bound", "1-999999999~=", "-999999999", true},
      {"product past bound", "999999999*2=", "2", true},
      {"product at bound", "999999999*1=", "999999999.", false},
      {"factor below one is never tested", "999999999999*0.5=", "499999999999.5", false},
      {"negative product past bound", "999999999~*2=", "2", true},
      {"division by zero", "7/0=", "0", true},
      {"quotient past bound", "1999999999/2=", "2", true},
      {"quotient within bound", "1000000000/2=", "500000000.", false},
      {"quotient by a tiny divisor", "1/0.000000001=", ".000000001", true},
  });
}

TEST(Evaluation, BitwiseOperatorsWorkOnSigned32BitOperands) {
  ExpectSequences({
      {"and", "6&3=", "2.", false},
      {"or", "5|2=", "7.", false},
      {"xor of minus one gives the unsigned pattern", "1~^0=", "4294967295.", false},
      {"and of negatives", "2~&3~=", "4294967292.", false},
      {"fraction fails", "2.5&1=", "1", true},
      {"fraction on the right fails", "1&2.5=", "2.5", true},
      {"unsigned pattern fails", "4294967295&1=", "1", true},
      {"highest signed value passes", "2147483647|0=", "2147483647.", false},
      {"lowest signed value passes", "2147483648~&1=", "0.", false},
      {"just below the signed range fails", "2147483649~&1=", "1", true},
  });
}

TEST(Evaluation, HexadecimalAllOnesIsMinusOneForBitwiseKeys) {
  CalcStart();
  calc.idBase = IDR_HEX;
  Press("FFFFFFFF&F=");
  EXPECT_FALSE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "15.");
}

TEST(Evaluation, AFailedOperatorKeepsTheLeftOperandForTheChain) {
  CalcStart();
  Press("7/0+");
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "0");
  EXPECT_EQ(ReadValue(TextOf(calc.szLeft)), 7.0);
  EXPECT_EQ(calc.chPendingOp, '+');
  Press("2=");
  EXPECT_FALSE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "9.");
}

TEST(Evaluation, AFailedEqualsKeepsItsOperatorForTheRepeat) {
  CalcStart();
  // "/" after a result evaluates with no operator: the 5 on display
  // becomes the last arithmetic left operand.
  Press("2+3=7/0=");
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(calc.chPendingOp, 0);
  EXPECT_EQ(calc.chLastOp, '/');
  EXPECT_EQ(ReadValue(TextOf(calc.szLastOperand)), 5.0);
  // The repeat divides that operand by the display, and fails again.
  Press("=");
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(ReadValue(TextOf(calc.szLeft)), 5.0);
  EXPECT_EQ(TextOf(calc.szCurrent), "0");
}

TEST(Evaluation, AFailureNormalisesTheRightOperand) {
  CalcStart();
  Press("999999999*2.50=");
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "2.5");
}

// Every bounded operation tests its operands first, so no trap may fire.
TEST(Evaluation, RaisesNoFloatingPointException) {
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  for (const char* keys :
       {"7/0=", "0/0=", "999999999999*999999999999=", "999999999999~*999999999999=",
        "0.00000000001/999999999999=", "999999999999/0.00000000001=", "2.5&1=", "999999999999^1=",
        "999999999999~|1=", "999999999999+999999999999=", "999999999999~-999999999999=", "1/3====",
        "7/0==="}) {
    SCOPED_TRACE(keys);
    CalcStart();
    Press(keys);
  }
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

}  // namespace
