/*
 * Checks the two-operand keys and equals by playing key strings and reading the resulting text and
 * error flag from the shared calc. An operator key first carries out the operator still pending,
 * with the display as right operand, and the result becomes the left operand of the next step;
 * equals finishes the chain and remembers enough to be repeated. Successful results are written
 * with at most eight decimals and keep a trailing point, while a failed evaluation leaves the
 * right operand in szCurrent.
 */
#include "engine/operations.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "numtext/value_text.h"
#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::ExpectCycles;

// 2+3*4= runs as 2 + 3 = 5, then 5 * 4 = 20. In 5+*2= the second operator finds no new operand and
// uses the displayed 5 again: 5 + 5 = 10, then 10 * 2 = 20.
TEST(Evaluation, ChainsLeftToRightWithoutPrecedence) {
  // -1/999999999999 is about -0.000000000001, which rounds to zero at eight decimals but still
  // prints its sign.
  ExpectCycles({
      {"simple sum", "12+3=", {.szCurrent = "15."}},
      {"no precedence", "2+3*4=", {.szCurrent = "20."}},
      {"operator after operator applies the first to the display", "5+*2=", {.szCurrent = "20."}},
      {"zero product becomes the left operand", "5*0+3=", {.szCurrent = "3."}},
      {"equals at start", "=", {.szCurrent = "0."}},
      {"equals normalises a typed operand", "0.50=", {.szCurrent = ".5"}},
      {"one third", "1/3=", {.szCurrent = ".33333333"}},
      {"two thirds", "2/3=", {.szCurrent = ".66666667"}},
      {"zero divided", "0/7=", {.szCurrent = "0."}},
      {"negative result rounding to zero keeps its sign",
       "1{sign}/999999999999=",
       {.szCurrent = "-0."}},
      {"zero times negative", "0*5{sign}=", {.szCurrent = "0."}},
      {"operator after equals evaluates nothing", "2+3=*4=", {.szCurrent = "20."}},
      {"subtraction", "10-3=", {.szCurrent = "7."}},
  });
}

// The display is the right operand of a repeat and the remembered value the left one, which shows
// when the order matters: 10-3= gives 7, the next equals 10 - 7 = 3, the one after 10 - 3 = 7
// again.
TEST(Evaluation, RepeatedEqualsUsesTheLastLeftOperandAndOperator) {
  ExpectCycles({
      {"sum", "2+3==", {.szCurrent = "7."}},
      {"sum again", "2+3===", {.szCurrent = "9."}},
      {"difference", "10-3==", {.szCurrent = "3."}},
      {"difference again", "10-3===", {.szCurrent = "7."}},
      {"product", "2*3===", {.szCurrent = "24."}},
      {"quotient", "12/3==", {.szCurrent = "3."}},
      {"quotient again", "12/3===", {.szCurrent = "4."}},
      {"typed value after equals", "2+3=10=", {.szCurrent = "12."}},
      // A bitwise evaluation leaves the last arithmetic left operand alone:
      // still empty at start, so the repeat is 0 AND 2.
      {"bitwise repeat", "6{and}3==", {.szCurrent = "0."}},
  });
}

// The limit is 999999999, tested only where a result can grow: sums with agreeing signs,
// differences with differing signs, products with a factor of at least one. Operands themselves
// may be larger, so 999999999999 + -1 passes.
TEST(Evaluation, RangeTestsPassAtTheBoundAndFailJustPastIt) {
  // A quotient is judged by its result, not its operands: 1999999999/2 is 999999999.5 and fails,
  // 1000000000/2 is 500000000 and passes.
  ExpectCycles({
      {"sum at bound", "999999998+1=", {.szCurrent = "999999999."}},
      {"sum past bound", "999999999+1=", {.fError = true, .szCurrent = "1"}},
      {"negative sum past bound", "999999999{sign}+1{sign}=", {.fError = true, .szCurrent = "-1"}},
      {"mixed signs never tested", "999999999999+1{sign}=", {.szCurrent = "999999999998."}},
      {"difference past bound", "999999999{sign}-1=", {.fError = true, .szCurrent = "1"}},
      {"difference at bound", "999999998{sign}-1=", {.szCurrent = "-999999999."}},
      {"difference of negative past bound",
       "1-999999999{sign}=",
       {.fError = true, .szCurrent = "-999999999"}},
      {"product past bound", "999999999*2=", {.fError = true, .szCurrent = "2"}},
      {"product at bound", "999999999*1=", {.szCurrent = "999999999."}},
      {"factor below one is never tested", "999999999999*0.5=", {.szCurrent = "499999999999.5"}},
      {"negative product past bound", "999999999{sign}*2=", {.fError = true, .szCurrent = "2"}},
      {"division by zero", "7/0=", {.fError = true, .szCurrent = "0"}},
      {"quotient past bound", "1999999999/2=", {.fError = true, .szCurrent = "2"}},
      {"quotient within bound", "1000000000/2=", {.szCurrent = "500000000."}},
      {"quotient by a tiny divisor", "1/0.000000001=", {.fError = true, .szCurrent = ".000000001"}},
  });
}

// Operands are read as signed 32-bit values but the result is written unsigned: -2 AND -3 is
// FFFFFFFE AND FFFFFFFD = FFFFFFFC, printed as 4294967292. Such a result lies outside the range
// accepted for an operand.
TEST(Evaluation, BitwiseOperatorsWorkOnSigned32BitOperands) {
  ExpectCycles({
      {"and", "6{and}3=", {.szCurrent = "2."}},
      {"or", "5{or}2=", {.szCurrent = "7."}},
      {"xor of minus one gives the unsigned pattern",
       "1{sign}{xor}0=",
       {.szCurrent = "4294967295."}},
      {"and of negatives", "2{sign}{and}3{sign}=", {.szCurrent = "4294967292."}},
      {"fraction fails", "2.5{and}1=", {.fError = true, .szCurrent = "1"}},
      {"fraction on the right fails", "1{and}2.5=", {.fError = true, .szCurrent = "2.5"}},
      {"unsigned pattern fails", "4294967295{and}1=", {.fError = true, .szCurrent = "1"}},
      {"highest signed value passes", "2147483647{or}0=", {.szCurrent = "2147483647."}},
      {"lowest signed value passes", "2147483648{sign}{and}1=", {.szCurrent = "0."}},
      {"just below the signed range fails",
       "2147483649{sign}{and}1=",
       {.fError = true, .szCurrent = "1"}},
  });
}

TEST(Evaluation, HexadecimalAllOnesIsMinusOneForBitwiseKeys) {
  CalcCycle cycle;
  cycle.Run("{hex}FFFFFFFF{and}F=");
  EXPECT_FALSE(calc.fError);
  // szCurrent stays decimal text in hexadecimal mode, so F reads as "15.". The same all-ones
  // number typed in decimal is refused as an operand.
  EXPECT_EQ(TextOf(calc.szCurrent), "15.");
}

TEST(Evaluation, AFailedOperatorKeepsTheLeftOperandForTheChain) {
  CalcCycle cycle;
  cycle.Run("7/0+");
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "0");
  // The "+" tried 7/0 and failed, so 7 stays on the left while "+" still becomes the pending
  // operator. The 2 typed next therefore gives 7 + 2 = 9.
  EXPECT_EQ(ReadValue(TextOf(calc.szLeft)), 7.0);
  EXPECT_EQ(calc.chPendingOp, '+');
  cycle.Run("2=");
  EXPECT_FALSE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "9.");
}

TEST(Evaluation, AFailedEqualsKeepsItsOperatorForTheRepeat) {
  CalcCycle cycle;
  // "/" after a result evaluates with no operator: the 5 on display
  // becomes the last arithmetic left operand.
  cycle.Run("2+3=7/0=");
  EXPECT_TRUE(calc.fError);
  // Equals empties the pending operator even when it fails; chLastOp and szLastOperand hold what a
  // further equals needs.
  EXPECT_EQ(calc.chPendingOp, 0);
  EXPECT_EQ(calc.chLastOp, '/');
  EXPECT_EQ(ReadValue(TextOf(calc.szLastOperand)), 5.0);
  // The repeat divides that operand by the display, and fails again.
  cycle.Run("=");
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(ReadValue(TextOf(calc.szLeft)), 5.0);
  EXPECT_EQ(TextOf(calc.szCurrent), "0");
}

TEST(Evaluation, AFailureNormalisesTheRightOperand) {
  CalcCycle cycle;
  cycle.Run("999999999*2.50=");
  // 999999999 * 2.5 is past the limit. The right operand stays, rewritten without its trailing
  // zero.
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(TextOf(calc.szCurrent), "2.5");
}

// Every bounded operation tests its operands first, so no trap may fire.
TEST(Evaluation, RaisesNoFloatingPointException) {
  // The exception flags are sticky, so one raised by an earlier test would fail the final check if
  // it were not cleared first.
  feclearexcept(FE_ALL_EXCEPT);
  // From here a listed exception raises SIGFPE at the operation that causes it. FE_INEXACT is left
  // out because ordinary rounding, as in 1/3, raises it.
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
  for (const char* keys :
       {"7/0=", "0/0=", "999999999999*999999999999=", "999999999999{sign}*999999999999=",
        "0.00000000001/999999999999=", "999999999999/0.00000000001=", "2.5{and}1=",
        "999999999999{xor}1=", "999999999999{sign}{or}1=", "999999999999+999999999999=",
        "999999999999{sign}-999999999999=", "1/3====", "7/0==="}) {
    SCOPED_TRACE(keys);
    CalcCycle cycle;
    cycle.Run(keys);
  }
  // The trap setting outlives the test, so it is switched off before other tests run in the same
  // thread.
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(fetestexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW), 0);
}

}  // namespace
