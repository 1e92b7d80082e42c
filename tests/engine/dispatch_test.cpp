/*
 * Checks which codes and typed characters the engine takes, and what each accepted key does to the
 * operands, the pending operator, the memory and the running entry. Codes that must do nothing are
 * tested by comparing a text dump of the whole state before and after. The effects of the other
 * keys are tested with key scripts, where a following digit or equals brings out state that the
 * display alone does not show.
 */
#include "engine/dispatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::ExpectCycles;

// Every field, so that "nothing changed" compares the whole record.
std::string Dump(const CalcState& s) {
  std::string text;
  for (const ValueText* field :
       {&s.szCurrent, &s.szEntry, &s.szLeft, &s.szLastOperand, &s.szMemory}) {
    // The separator keeps the fields apart; without it, characters moving from one field to its
    // neighbour could leave the dump the same.
    text += std::string(TextOf(*field)) + "|";
  }
  text += std::to_string(s.chPendingOp) + "|" + std::to_string(s.chLastOp) + "|";
  text += std::to_string(s.fError) + std::to_string(s.fMemory) + std::to_string(s.fNewOperand) +
          std::to_string(s.fEntering) + "|" + std::to_string(s.idBase);
  return text;
}

bool InKeyTable(unsigned char ch) {
  // Zero is ruled out before the search, so a zero element in the table would not count as a key.
  return ch != 0 && std::find(KeyCodeTable.begin(), KeyCodeTable.end(), ch) != KeyCodeTable.end();
}

}  // namespace

TEST(KeyDispatch, TypedCharactersOutsideTheTableAreRejectedWithoutRefresh) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
  // never end.
  for (int code = 0; code < 256; ++code) {
    const auto ch = static_cast<unsigned char>(code);
    SCOPED_TRACE("character " + std::to_string(code));
    // These are accepted through a mapping: 13 acts as equals, 27 as clear entry, and a to f as
    // the upper-case digits.
    const bool fMapped = ch == 13 || ch == 27 || (ch >= 'a' && ch <= 'f');
    CalcCycle cycle;
    // Leaves a left operand, a pending operator and a half-typed right operand, so that an
    // unwanted change to any of them shows in the dump.
    cycle.Run("12+3");
    cycle.ForgetCalls();
    const std::string before = Dump(calc);
    const bool fAccepted = cycle.Type(ch);
    // Accepted means that the key is known, not that it has an effect: the letters are accepted
    // here although decimal entry refuses them as digits.
    EXPECT_EQ(fAccepted, InKeyTable(ch) || fMapped);
    if (!fAccepted) {
      EXPECT_EQ(Dump(calc), before);
      EXPECT_TRUE(cycle.Window().calls.empty());
    } else {
      // An accepted key refreshes all three controls once, even when it leaves the state alone.
      EXPECT_EQ(cycle.Window().calls.size(), 3u);
    }
  }
}

TEST(KeyDispatch, UnknownAndInertCodesChangeNothing) {
  // Press hands over the code itself, without the check that Type makes. Percent belongs here too,
  // since it is accepted when typed but has no effect.
  for (KeyCode code : {KeyCode{'%'}, KeyCode{'G'}, KeyCode{0}, KeyCode{0x80}, KeyCode{0xFF}}) {
    SCOPED_TRACE("code " + std::to_string(code));
    CalcCycle cycle;
    cycle.Run("12+3");
    const std::string before = Dump(calc);
    cycle.Press(code);
    EXPECT_EQ(Dump(calc), before);
    EXPECT_EQ(cycle.Line(), "3");
  }
}

TEST(KeyDispatch, TypedCharacterMapping) {
  ExpectCycles({
      {"lower-case letters act as upper-case digits", "{hex}abcdef", {.line = "AB'CDEF"}},
      {"carriage return is equals", "2+3{0x0D}", {.line = "5."}},
      {"escape is clear entry", "7+{0x1B}", {.line = "7"}},
      {"percent is accepted and does nothing", "5%3", {.line = "53"}},
      {"typed memory subtract", "5{0xB9}", {.line = "5", .fMemView = true}},
      {"typed memory clear", "5{madd}{0xBC}", {.line = "5"}},
  });
}

TEST(KeyDispatch, TypedMemorySubtractTakesFromTheRegister) {
  CalcCycle cycle;
  cycle.Run("5{0xB9}");
  // The register holds 0 - 5 with all eight decimals, whereas clearing it leaves "0.".
  EXPECT_EQ(TextOf(calc.szMemory), "-5.00000000");
  cycle.Run("{0xBC}");
  EXPECT_EQ(TextOf(calc.szMemory), "0.");
}

TEST(KeyDispatch, OperatorIndicator) {
  // A failed division keeps the left operand: after 7/0 the plus becomes pending under the error,
  // and 2= then gives 7 + 2 = 9.
  ExpectCycles({
      {"add", "7+", {.line = "7", .indicator = "+"}},
      {"subtract", "7-", {.line = "7", .indicator = "-"}},
      {"multiply", "7*", {.line = "7", .indicator = "*"}},
      {"divide shows the divide key's label", "7/", {.line = "7", .indicator = "/"}},
      {"and", "7{and}", {.line = "7", .indicator = "&"}},
      {"or", "7{or}", {.line = "7", .indicator = "|"}},
      {"xor", "7{xor}", {.line = "7", .indicator = "^"}},
      {"equals clears it", "7+3=", {.line = "10."}},
      {"a failed chain keeps the new operator",
       "7/0+",
       {.line = "Error", .indicator = "+", .fError = true}},
      {"and goes on from the old left operand", "7/0+2=", {.line = "9."}},
      {"at start equals evaluates with no operator", "=", {.line = "0."}},
  });
}

TEST(KeyDispatch, ClearEntryAndAllClear) {
  // The repeat operand is the last left operand, not the right one: 2+3=5= adds 2 to 5 and gives
  // 7. Clear entry resets that operand to zero but keeps the plus, so the same keys with {ce} give
  // 5 + 0 = 5.
  ExpectCycles({
      {"clear entry drops the pending operator", "7+{ce}", {.line = "7"}},
      {"clear entry drops the right operand", "7+3{ce}", {.line = "7"}},
      {"the chain starts again from the left operand", "7+3{ce}+2=", {.line = "9."}},
      {"the left operand comes back normalised", "0.50+{ce}", {.line = ".5"}},
      {"clear entry without an operator shows zero", "5{ce}", {.line = "0"}},
      {"clear entry in hexadecimal", "{hex}FF{ce}", {.line = "0"}},
      {"a digit after clear entry starts a new operand", "12{ce}3", {.line = "3"}},
      {"the repeat operand is reset, the repeat operator kept", "2+3={ce}5=", {.line = "5."}},
      {"without clear entry the repeat uses the last left operand", "2+3=5=", {.line = "7."}},
      {"all clear drops everything", "7+3{ac}", {.line = "0"}},
      {"all clear keeps the repeat operator", "2+3={ac}5=", {.line = "5."}},
      {"all clear clears the memory", "5{sto}{ac}", {.line = "0"}},
  });
}

TEST(KeyDispatch, EntryFlagAfterEachKindOfAction) {
  // Each row ends with a digit that reveals the flag: it is appended while entry goes on and
  // replaces the display once entry has ended. Complement turns 5 into -6, so the 1 makes -61;
  // left shift in decimal turns 12 into 120, so the 3 makes 1203.
  ExpectCycles({
      {"a digit continues after a digit", "51", {.line = "51"}},
      {"the sign keeps entry going", "5{sign}1", {.line = "-51"}},
      {"percent keeps entry going", "5%1", {.line = "51"}},
      {"memory clear keeps entry going", "5{0xBC}1", {.line = "51"}},
      {"memory store keeps entry going", "5{sto}1", {.line = "51", .fMemView = true}},
      {"memory view keeps entry going", "5{mview}1", {.line = "51"}},
      {"reciprocal keeps entry going", "4{recip}5", {.line = ".255"}},
      {"complement keeps entry going", "5{not}1", {.line = "-61"}},
      {"left shift keeps entry going", "12{shl}3", {.line = "   1,203"}},
      {"right shift keeps entry going", "123{shr}4", {.line = "124"}},
      {"a base switch keeps entry going", "5{hex}1", {.line = "51"}},
      {"square root ends entry", "9{sqrt}1", {.line = "1"}},
      {"recall ends entry", "5{rcl}1", {.line = "1"}},
      {"memory add ends entry", "5{madd}1", {.line = "1", .fMemView = true}},
      {"memory subtract ends entry", "5{0xB9}1", {.line = "1", .fMemView = true}},
      {"an operator ends entry", "5+1", {.line = "1", .indicator = "+"}},
      {"equals ends entry", "5=1", {.line = "1"}},
      {"clear entry ends entry", "5{ce}1", {.line = "1"}},
      {"all clear ends entry", "5{ac}1", {.line = "1"}},
  });
}

TEST(KeyDispatch, SignAfterAResultNegatesInPlace) {
  // The sign key changes the result without opening it for entry, so a digit replaces -5 while an
  // operator takes it over, as in -5 + 1 = -4. In the last row clear entry brings back the left
  // operand 2, which gives 2 + 4 = 6.
  ExpectCycles({
      {"the result is negated", "2+3={sign}", {.line = "-5."}},
      {"the next digit starts a new operand", "2+3={sign}7", {.line = "7"}},
      {"the negated result goes on as the left operand", "2+3={sign}+1=", {.line = "-4."}},
      {"clear entry lets the next operator copy the display", "2+3{ce}+4=", {.line = "6."}},
  });
}
