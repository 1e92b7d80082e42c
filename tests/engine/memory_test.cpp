/*
 * Plays key strings into the calculator and checks the memory register: its text, its flag, the
 * errors it raises and the message that shows its value. The state lives in the shared calc, which
 * the keys change and the checks read. Table tests hand their rows to ExpectCycles; a row gives
 * the keys, the fields expected afterwards and, where the register needs a start value, a
 * MemoryHolds setup. Tests that read the state by hand or in the middle of a sequence drive a
 * CalcCycle themselves.
 */
#include "engine/memory.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::ExpectCycles;

// The register as a row finds it: set by hand, as no key sequence from the
// start reaches the bounds without passing through them.
std::function<void()> MemoryHolds(const char* szMemory, bool fMemory) {
  // The lambda copies the pointer, not the characters, so the text passed in has to outlive the
  // returned function. The string literals in the rows do.
  return [=] {
    CopyText(calc.szMemory, szMemory);
    // Text and flag are written separately and nothing here checks that they agree: an empty
    // register needs "0" or "0." with false, a filled one a nonzero text with true.
    calc.fMemory = fMemory;
  };
}

}  // namespace

// The limit is 999999999, and the signs decide whether add and subtract apply it. Add tests a sum
// whose operands have the same sign: 999999998 + 1 passes, 999999999 + 1 gives Error. With mixed
// signs -999999999 + 5 goes through untested. Subtract, key 0xB9, mirrors this and tests when the
// signs differ. Key 0xBC clears.
TEST(MemoryRegister, StoreAddSubtractAndClear) {
  // A refused key leaves both the text and the flag as they were. The text holds eight decimals,
  // but the flag follows the value before rounding: 0.00000000001 is stored as "0.00000000" with
  // the flag true, while a real zero turns it off.
  ExpectCycles({
      {"store at start",
       "15{sto}",
       {.fMemView = true, .szMemory = "15.00000000", .fMemory = true},
       MemoryHolds("0", false)},
      {"store of zero clears the flag",
       "0.{sto}",
       {.szMemory = "0.00000000", .fMemory = false},
       MemoryHolds("15.00000000", true)},
      {"store at the bound",
       "999999999{sto}",
       {.fMemView = true, .szMemory = "999999999.00000000", .fMemory = true},
       MemoryHolds("0.", false)},
      {"store above the bound is refused",
       "1000000000{sto}",
       {.line = "Error",
        .fMemView = true,
        .fError = true,
        .szMemory = "15.00000000",
        .fMemory = true},
       MemoryHolds("15.00000000", true)},
      {"the value, not the text, sets the flag",
       "0.00000000001{sto}",
       {.fMemView = true, .szMemory = "0.00000000", .fMemory = true},
       MemoryHolds("0.", false)},
      {"store of a large negative value",
       "5000000000{sign}{sto}",
       {.fMemView = true, .szMemory = "-5000000000.00000000", .fMemory = true},
       MemoryHolds("0.", false)},
      {"add up to the bound",
       "1{madd}",
       {.fMemView = true, .szMemory = "999999999.00000000", .fMemory = true},
       MemoryHolds("999999998.00000000", true)},
      {"add past the bound",
       "1{madd}",
       {.line = "Error",
        .fMemView = true,
        .fError = true,
        .szMemory = "999999999.00000000",
        .fMemory = true},
       MemoryHolds("999999999.00000000", true)},
      {"add past the negative bound",
       "1{sign}{madd}",
       {.line = "Error",
        .fMemView = true,
        .fError = true,
        .szMemory = "-999999999.00000000",
        .fMemory = true},
       MemoryHolds("-999999999.00000000", true)},
      {"add with mixed signs is not tested",
       "5{madd}",
       {.fMemView = true, .szMemory = "-999999994.00000000", .fMemory = true},
       MemoryHolds("-999999999.00000000", true)},
      {"add to an empty register is not tested",
       "999999999999{madd}",
       {.fMemView = true, .szMemory = "999999999999.00000000", .fMemory = true},
       MemoryHolds("0.", false)},
      {"add down to zero clears the flag",
       "5{sign}{madd}",
       {.szMemory = "0.00000000", .fMemory = false},
       MemoryHolds("5.00000000", true)},
      {"subtract down to zero",
       "5{0xB9}",
       {.szMemory = "0.00000000", .fMemory = false},
       MemoryHolds("5.00000000", true)},
      {"subtract past the negative bound",
       "1{0xB9}",
       {.line = "Error",
        .fMemView = true,
        .fError = true,
        .szMemory = "-999999999.00000000",
        .fMemory = true},
       MemoryHolds("-999999999.00000000", true)},
      {"subtract past the bound",
       "1{sign}{0xB9}",
       {.line = "Error",
        .fMemView = true,
        .fError = true,
        .szMemory = "999999999.00000000",
        .fMemory = true},
       MemoryHolds("999999999.00000000", true)},
      {"subtract with agreeing signs is not tested",
       "1{sign}{0xB9}",
       {.fMemView = true, .szMemory = "-999999998.00000000", .fMemory = true},
       MemoryHolds("-999999999.00000000", true)},
      {"subtract from an empty register is not tested",
       "999999999999{0xB9}",
       {.fMemView = true, .szMemory = "-999999999999.00000000", .fMemory = true},
       MemoryHolds("0.", false)},
      {"a refused store leaves an empty register empty",
       "1000000000{sto}",
       {.line = "Error", .fError = true, .szMemory = "0", .fMemory = false},
       MemoryHolds("0", false)},
      {"clear", "7{0xBC}", {.szMemory = "0.", .fMemory = false}, MemoryHolds("15.00000000", true)},
  });
}

// Store and clear leave the number being typed open, so 5{sto}3 reads 53 and 15{sto}{0xBC}3 reads
// 153. Add and subtract close it, so the 3 in 5{madd}3 begins a new operand.
TEST(MemoryRegister, KeySequences) {
  // The "=" in 15{sto}=1000000000{sto} ends the entry; without it the second number would be typed
  // onto the 15. In 15{sto}{ce}7+{rcl}= the recalled 15 serves as the right operand, giving 7 + 15
  // = 22.
  ExpectCycles({
      {"store leaves the typed text as it is", "0.50{sto}", {.line = "0.50", .fMemView = true}},
      {"digit entry goes on after a store", "5{sto}3", {.line = "53", .fMemView = true}},
      {"add normalises the current value", "0.50{madd}", {.line = ".5", .fMemView = true}},
      {"a new operand starts after add", "5{madd}3", {.line = "3", .fMemView = true}},
      {"a new operand starts after subtract", "5{0xB9}3", {.line = "3", .fMemView = true}},
      {"digit entry goes on after clear", "15{sto}{0xBC}3", {.line = "153"}},
      {"recall at start gives the reset zero", "{rcl}", {.line = "0"}},
      {"recall as a right operand",
       "15{sto}{ce}7+{rcl}",
       {.line = "15.", .indicator = "+", .fMemView = true}},
      {"the recalled value computes", "15{sto}{ce}7+{rcl}=", {.line = "22.", .fMemView = true}},
      {"all clear empties the memory", "15{sto}{ac}{rcl}", {.line = "0."}},
      {"the M key stays enabled while an error shows",
       "15{sto}=1000000000{sto}",
       {.line = "Error", .fMemView = true, .fError = true}},
      {"a base switch keeps a store error",
       "1000000000{sto}{hex}",
       {.line = "Error", .fError = true}},
  });
}

TEST(MemoryRegister, RefusedAddStillNormalisesTheCurrentValue) {
  CalcCycle cycle;
  // Adding 0.50 would make 999999999.5, past the limit, so the register keeps its text. The "="
  // closes the first entry so that 0.50 starts a number of its own.
  cycle.Run("999999999{sto}=0.50{madd}");
  EXPECT_EQ(cycle.Line(), "Error");
  EXPECT_EQ(TextOf(calc.szMemory), "999999999.00000000");
  EXPECT_EQ(TextOf(calc.szCurrent), ".5");
  EXPECT_FALSE(calc.fEntering);
}

TEST(MemoryRegister, ClearLeavesTheErrorFlag) {
  CalcCycle cycle;
  calc.fError = true;
  // Calls the function directly instead of sending key 0xBC, since a key press can clear an error
  // itself and would hide what MemClear does to the flag.
  MemClear();
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(TextOf(calc.szMemory), "0.");
}

TEST(MemoryView, MessageTextPerBase) {
  // szMemory is decimal text in every row; idBase picks only how the message shows it. For 255 in
  // octal, 3*64 + 7*8 + 7 gives 377.
  struct ViewCase {
    const char* name;
    const char* szMemory;
    Base idBase;
    const char* text;
  };
  // Grouped decimals are padded on the left. After the blank that follows the colon, the expected
  // texts fit four blanks, less one for each comma and one for a minus sign: 1,234. gets three
  // more, -5,000,000,000. none. The other bases show the 32-bit pattern, so -1 is FFFFFFFF, and
  // 4294967296, 2 to the 32nd, does not fit.
  const std::vector<ViewCase> cases = {
      {"decimal", "15.00000000", IDR_DEC, "Value in Memory - Decimal: 15."},
      {"hexadecimal", "15.00000000", IDR_HEX, "Value in Memory - Hexadecimal: F"},
      {"binary", "15.00000000", IDR_BIN, "Value in Memory - Binary: 1111"},
      {"octal", "255.00000000", IDR_OCT, "Value in Memory - Octal: 377"},
      {"below one loses its leading zero", "0.50000000", IDR_DEC, "Value in Memory - Decimal: .5"},
      {"a negative fraction keeps its zero", "-0.50000000", IDR_DEC,
       "Value in Memory - Decimal: -0.5"},
      {"a fraction cannot be shown in octal", "0.50000000", IDR_OCT,
       "Value in Memory - Octal: Display Error"},
      {"beyond 32 bits in hexadecimal", "4294967296.00000000", IDR_HEX,
       "Value in Memory - Hexadecimal: Display Error"},
      {"the reset zero", "0", IDR_DEC, "Value in Memory - Decimal: 0"},
      {"the cleared zero", "0.", IDR_DEC, "Value in Memory - Decimal: 0."},
      {"a stored zero", "0.00000000", IDR_DEC, "Value in Memory - Decimal: 0."},
      {"four blanks before the grouped thousands", "1234.00000000", IDR_DEC,
       "Value in Memory - Decimal:    1,234."},
      {"grouped negative with its fraction", "-1234.50000000", IDR_DEC,
       "Value in Memory - Decimal:   -1,234.5"},
      {"trailing integer zeros stay", "1000.00000000", IDR_DEC,
       "Value in Memory - Decimal:    1,000."},
      {"ten digits", "-5000000000.00000000", IDR_DEC, "Value in Memory - Decimal: -5,000,000,000."},
      {"hexadecimal is not grouped", "-1.00000000", IDR_HEX,
       "Value in Memory - Hexadecimal: FFFFFFFF"},
      {"binary is not grouped", "255.00000000", IDR_BIN, "Value in Memory - Binary: 11111111"},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(c.name);
    CalcCycle cycle;
    // fMemory is left alone here: the message is expected to come from the text, whatever the flag
    // says.
    CopyText(calc.szMemory, c.szMemory);
    calc.idBase = c.idBase;
    cycle.Run("{mview}");
    // Exactly one message per case means the list has to start empty with each new cycle. ASSERT
    // leaves the test before index 0 is read from an empty list.
    ASSERT_EQ(CalcCycle::Messages().size(), 1u);
    EXPECT_EQ(CalcCycle::Messages()[0].szCaption, "MEMORY");
    EXPECT_EQ(CalcCycle::Messages()[0].szText, c.text);
    EXPECT_EQ(TextOf(calc.szMemory), c.szMemory);
  }
}

TEST(MemoryView, FromKeysAndWithoutChangingTheCalculation) {
  CalcCycle cycle;
  cycle.Run("1234{sto}{mview}5");
  ASSERT_EQ(CalcCycle::Messages().size(), 1u);
  EXPECT_EQ(CalcCycle::Messages()[0].szText, "Value in Memory - Decimal:    1,234.");
  EXPECT_EQ(cycle.Line(), "   12,345");  // entry went on through the view
  EXPECT_TRUE(cycle.MemEnabled());

  cycle.Run("{0xBC}{mview}");  // the keyboard reaches the view with the M key disabled
  // Messages pile up within one cycle, so the second view is found at index 1.
  ASSERT_EQ(CalcCycle::Messages().size(), 2u);
  EXPECT_EQ(CalcCycle::Messages()[1].szText, "Value in Memory - Decimal: 0.");
  EXPECT_FALSE(cycle.MemEnabled());
}
