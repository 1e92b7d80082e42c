#include "engine/memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::DisplayCase;
using kelvora_test::ExpectDisplays;

struct RegisterCase {
  const char* name;
  const char* szMemoryBefore;
  bool fMemoryBefore;
  const char* keys;
  const char* szMemoryAfter;
  bool fMemory;
  bool fError;
};

}  // namespace

TEST(MemoryRegister, StoreAddSubtractAndClear) {
  const std::vector<RegisterCase> cases = {
      {"store at start", "0", false, "15{sto}", "15.00000000", true, false},
      {"store of zero clears the flag", "15.00000000", true, "0.{sto}", "0.00000000", false, false},
      {"store at the bound", "0.", false, "999999999{sto}", "999999999.00000000", true, false},
      {"store above the bound is refused", "15.00000000", true, "1000000000{sto}", "15.00000000",
       true, true},
      {"the value, not the text, sets the flag", "0.", false, "0.00000000001{sto}", "0.00000000",
       true, false},
      {"store of a large negative value", "0.", false, "5000000000{sign}{sto}",
       "-5000000000.00000000", true, false},
      {"add up to the bound", "999999998.00000000", true, "1{madd}", "999999999.00000000", true,
       false},
      {"add past the bound", "999999999.00000000", true, "1{madd}", "999999999.00000000", true,
       true},
      {"add past the negative bound", "-999999999.00000000", true, "1{sign}{madd}",
       "-999999999.00000000", true, true},
      {"add with mixed signs is not tested", "-999999999.00000000", true, "5{madd}",
       "-999999994.00000000", true, false},
      {"add to an empty register is not tested", "0.", false, "999999999999{madd}",
       "999999999999.00000000", true, false},
      {"add down to zero clears the flag", "5.00000000", true, "5{sign}{madd}", "0.00000000", false,
       false},
      {"subtract down to zero", "5.00000000", true, "5{0xB9}", "0.00000000", false, false},
      {"subtract past the negative bound", "-999999999.00000000", true, "1{0xB9}",
       "-999999999.00000000", true, true},
      {"subtract past the bound", "999999999.00000000", true, "1{sign}{0xB9}", "999999999.00000000",
       true, true},
      {"subtract with agreeing signs is not tested", "-999999999.00000000", true, "1{sign}{0xB9}",
       "-999999998.00000000", true, false},
      {"subtract from an empty register is not tested", "0.", false, "999999999999{0xB9}",
       "-999999999999.00000000", true, false},
      {"a refused store leaves an empty register empty", "0", false, "1000000000{sto}", "0", false,
       true},
      {"clear", "15.00000000", true, "7{0xBC}", "0.", false, false},
  };
  for (const RegisterCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.keys);
    CalcCycle cycle;
    CopyText(calc.szMemory, c.szMemoryBefore);
    calc.fMemory = c.fMemoryBefore;
    cycle.Run(c.keys);
    EXPECT_EQ(TextOf(calc.szMemory), c.szMemoryAfter);
    EXPECT_EQ(calc.fMemory, c.fMemory);
    EXPECT_EQ(cycle.MemEnabled(), c.fMemory);
    EXPECT_EQ(calc.fError, c.fError);
    EXPECT_EQ(cycle.Line() == "Error", c.fError);
  }
}

TEST(MemoryRegister, KeySequences) {
  ExpectDisplays({
      {"store leaves the typed text as it is", "0.50{sto}", "0.50", " ", true},
      {"digit entry goes on after a store", "5{sto}3", "53", " ", true},
      {"add normalises the current value", "0.50{madd}", ".5", " ", true},
      {"a new operand starts after add", "5{madd}3", "3", " ", true},
      {"a new operand starts after subtract", "5{0xB9}3", "3", " ", true},
      {"digit entry goes on after clear", "15{sto}{0xBC}3", "153"},
      {"recall at start gives the reset zero", "{rcl}", "0"},
      {"recall as a right operand", "15{sto}{ce}7+{rcl}", "15.", "+", true},
      {"the recalled value computes", "15{sto}{ce}7+{rcl}=", "22.", " ", true},
      {"all clear empties the memory", "15{sto}{ac}{rcl}", "0."},
      {"the M key stays enabled while an error shows", "15{sto}=1000000000{sto}", "Error", " ",
       true},
      {"a base switch keeps a store error", "1000000000{sto}{hex}", "Error"},
  });
}

TEST(MemoryRegister, RefusedAddStillNormalisesTheCurrentValue) {
  CalcCycle cycle;
  cycle.Run("999999999{sto}=0.50{madd}");
  EXPECT_EQ(cycle.Line(), "Error");
  EXPECT_EQ(TextOf(calc.szMemory), "999999999.00000000");
  EXPECT_EQ(TextOf(calc.szCurrent), ".5");
  EXPECT_FALSE(calc.fEntering);
}

TEST(MemoryRegister, ClearLeavesTheErrorFlag) {
  CalcCycle cycle;
  calc.fError = true;
  MemClear();
  EXPECT_TRUE(calc.fError);
  EXPECT_EQ(TextOf(calc.szMemory), "0.");
}

TEST(MemoryView, MessageTextPerBase) {
  struct ViewCase {
    const char* name;
    const char* szMemory;
    Base idBase;
    const char* text;
  };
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
    CopyText(calc.szMemory, c.szMemory);
    calc.idBase = c.idBase;
    cycle.Run("{mview}");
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
  ASSERT_EQ(CalcCycle::Messages().size(), 2u);
  EXPECT_EQ(CalcCycle::Messages()[1].szText, "Value in Memory - Decimal: 0.");
  EXPECT_FALSE(cycle.MemEnabled());
}
