/*
 * Checks how the calculator state turns into the main line, the operator indicator and the
 * memory-view key, and how a refresh rewrites the entry text in the current base. The table-driven
 * tests create a CalcCycle, set fields of the global calc directly, refresh and read the result
 * back, so states that are awkward to reach by keys can be set up too. Other tests send key
 * scripts through the same refresh. ComposeDisplay is also called alone on a local state, which
 * separates composing the texts from writing the entry back.
 */
#include "compose/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;
using kelvora_test::ExpectCycles;

// The padding depends on the length of the text before it: up to 19 characters take 28 spaces,
// longer ones take a single space. "   123,456.78901234" has 19 characters and gets 28, while "
// 1,234,567.12345678" has 20 and gets one.
std::string Padded(const std::string& text, std::size_t spaces) {
  return text + std::string(spaces, ' ');
}

const std::string k32Ones(32, '1');
// Eight groups of four digits need seven separators, and the middle one is doubled, so the text is
// 32 + 6 + 2 = 40 characters long.
const std::string kGrouped32Ones = "1111'1111'1111'1111''1111'1111'1111'1111";

}  // namespace

// The state each row gives, then one refresh through the action cycle.
TEST(RenderDisplay, LineAndEntryRewrite) {
  struct Case {
    const char* name;
    Base idBase;
    std::string szCurrent;
    // Set directly rather than by a failed operation, so that the error can be combined with a
    // value the base cannot show, such as 2.5 in hexadecimal.
    bool fError;
    std::string line;  // exact, with its trailing spaces
    std::string szEntry;
  };
  // No row's value would be written as this text, so finding it after the refresh proves that the
  // entry was left alone.
  const std::string kOldEntry = "ABC";
  // In the decimal rows that are grouped, the integer part with its sign is right-aligned in a
  // width of the digit count plus four. 1234567 gives a width of 11, so the nine characters of
  // "1,234,567" get two leading spaces; -1234567890123 already needs 18 against 17 and gets none.
  const std::vector<Case> cases = {
      {"decimal zero", IDR_DEC, "0", false, Padded("0", 28), "0"},
      {"decimal grouped", IDR_DEC, "1234567", false, Padded("  1,234,567", 28), "1234567"},
      {"decimal negative with a fraction", IDR_DEC, "-12345.5", false, Padded("  -12,345.5", 28),
       "-12345.5"},
      {"decimal entry is copied unchanged", IDR_DEC, "0.50", false, Padded("0.50", 28), "0.50"},
      {"decimal with a trailing point", IDR_DEC, "1234.", false, Padded("   1,234.", 28), "1234."},
      {"decimal minus point five", IDR_DEC, "-.5", false, Padded("-.5", 28), "-.5"},
      {"nine digits", IDR_DEC, "999999999", false, Padded("  999,999,999", 28), "999999999"},
      {"22 characters take one space", IDR_DEC, "-999999999.12345678", false,
       Padded(" -999,999,999.12345678", 1), "-999999999.12345678"},
      {"twelve digits negative", IDR_DEC, "-123456789012", false, Padded("-123,456,789,012", 28),
       "-123456789012"},
      {"thirteen digits negative", IDR_DEC, "-1234567890123", false,
       Padded("-1,234,567,890,123", 28), "-1234567890123"},
      {"seventeen digits", IDR_DEC, "12345678901234567", false, Padded("12,345,678,901,234,567", 1),
       "12345678901234567"},
      {"19 characters still take 28 spaces", IDR_DEC, "123456.78901234", false,
       Padded("   123,456.78901234", 28), "123456.78901234"},
      {"20 characters take one space", IDR_DEC, "1234567.12345678", false,
       Padded("  1,234,567.12345678", 1), "1234567.12345678"},
      {"hexadecimal grouped", IDR_HEX, "305419896", false, Padded("1234'5678", 28), "12345678"},
      {"hexadecimal minus one", IDR_HEX, "-1", false, Padded("FFFF'FFFF", 28), "FFFFFFFF"},
      {"hexadecimal of a result with its point", IDR_HEX, "255.", false, Padded("FF", 28), "FF"},
      {"binary five", IDR_BIN, "5", false, Padded("101", 28), "101"},
      {"binary one byte", IDR_BIN, "255", false, Padded("1111'1111", 28), "11111111"},
      {"binary 19 characters", IDR_BIN, "65535", false, Padded("1111'1111'1111'1111", 28),
       "1111111111111111"},
      {"binary past the doubled separator", IDR_BIN, "65536", false,
       Padded("1''0000'0000'0000'0000", 1), "10000000000000000"},
      {"binary minus one is 40 characters", IDR_BIN, "-1", false, Padded(kGrouped32Ones, 1),
       k32Ones},
      {"octal is not grouped", IDR_OCT, "-1", false, Padded("37777777777", 28), "37777777777"},
      {"a fraction cannot be shown in hexadecimal", IDR_HEX, "2.5", false,
       Padded("Display Error", 28), kOldEntry},
      {"beyond 32 bits", IDR_BIN, "4294967296", false, Padded("Display Error", 28), kOldEntry},
      {"below the display range", IDR_OCT, "-2147483648", false, Padded("Display Error", 28),
       kOldEntry},
      {"error in decimal still rewrites the entry", IDR_DEC, "5", true, Padded("Error", 28), "5"},
      {"error in hexadecimal still rewrites the entry", IDR_HEX, "255", true, Padded("Error", 28),
       "FF"},
      {"error over a value that cannot be shown", IDR_HEX, "2.5", true, Padded("Error", 28),
       kOldEntry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": '" + c.szCurrent + "'");
    CalcCycle cycle;
    calc.idBase = c.idBase;
    CopyText(calc.szCurrent, c.szCurrent);
    CopyText(calc.szEntry, kOldEntry);
    calc.fError = c.fError;
    cycle.Refresh();
    EXPECT_EQ(cycle.RawLine(), c.line);
    // 47 is the longest a line can get by the short padding rule, 19 + 28. The longest grouped
    // text here, 40 characters, takes one space and ends at 41.
    EXPECT_LE(cycle.RawLine().size(), 47u);
    EXPECT_EQ(TextOf(calc.szEntry), c.szEntry);
  }
}

TEST(RenderDisplay, IndicatorFollowsThePendingOperator) {
  struct Case {
    KeyCode chPendingOp;
    const char* indicator;
  };
  // No pending operator gives one space, not an empty text. The bitwise operators have key codes
  // of their own and are mapped to a symbol.
  const std::vector<Case> cases = {
      {0, " "},   {KEY_XOR, "^"}, {KEY_OR, "|"}, {KEY_AND, "&"},
      {'/', "/"}, {'+', "+"},     {'-', "-"},    {'*', "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("indicator ") + c.indicator);
    CalcCycle cycle;
    calc.chPendingOp = c.chPendingOp;
    calc.fError = true;  // still updated under "Error"
    cycle.Refresh();
    EXPECT_EQ(cycle.Indicator(), c.indicator);
  }
}

TEST(RenderDisplay, MemoryKeyFollowsTheFlagAtEveryCall) {
  // One cycle sees the flag go on and off again, so a key that could only be enabled would fail
  // the second check.
  for (const bool fError : {false, true}) {
    SCOPED_TRACE(fError ? "under Error" : "without error");
    CalcCycle cycle;
    calc.fError = fError;
    calc.fMemory = true;
    cycle.Refresh();
    EXPECT_TRUE(cycle.MemEnabled());
    calc.fMemory = false;
    cycle.Refresh();
    EXPECT_FALSE(cycle.MemEnabled());
  }
}

TEST(RenderDisplay, SetsTheThreeControlsInOrder) {
  CalcCycle cycle;
  calc.fMemory = true;
  calc.chPendingOp = '+';
  // Drops the calls recorded so far, so that the count below belongs to one refresh alone.
  cycle.ForgetCalls();
  cycle.Refresh();
  const auto& calls = cycle.Window().calls;
  // An assertion that stops the test, because the indexing below would run past the end of a
  // shorter list.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].part, kelvora_test::DisplayPart::MemoryView);
  EXPECT_TRUE(calls[0].fEnable);
  EXPECT_EQ(calls[1].part, kelvora_test::DisplayPart::Line);
  EXPECT_EQ(calls[1].szText, Padded("0", 28));
  EXPECT_EQ(calls[2].part, kelvora_test::DisplayPart::Indicator);
  EXPECT_EQ(calls[2].szText, "+");
}

TEST(ComposeDisplay, ReadsOnlyTheStateItIsGiven) {
  CalcCycle cycle;  // the global state stays at decimal zero
  CalcState state;
  state.idBase = IDR_HEX;
  CopyText(state.szCurrent, "255");
  state.chPendingOp = KEY_AND;
  state.fMemory = true;
  // The line shows FF, yet the state's own entry stays "0": writing the shown text back is a step
  // of the refresh, not of composing.
  const DisplayView view = ComposeDisplay(state);
  EXPECT_EQ(TextOf(view.szLine), Padded("FF", 28));
  EXPECT_EQ(TextOf(view.szIndicator), "&");
  EXPECT_TRUE(view.fMemView);
  EXPECT_EQ(TextOf(state.szEntry), "0");
  EXPECT_EQ(TextOf(calc.szEntry), "0");

  CopyText(state.szCurrent, "2.5");
  EXPECT_EQ(TextOf(ComposeDisplay(state).szLine), Padded("Display Error", 28));
  EXPECT_EQ(TextOf(state.szEntry), "0");
}

TEST(RenderDisplay, ErrorAndDisplayErrorThroughKeys) {
  // Plain characters are typed and names in braces press a key. The expected line here leaves out
  // the trailing padding that RawLine keeps.
  ExpectCycles({
      {"program start shows zero", "", {.line = "0"}},
      {"a failed operation shows Error", "7/0=", {.line = "Error", .fError = true}},
      {"a base switch does not clear Error", "7/0={hex}", {.line = "Error", .fError = true}},
      {"the next key clears it", "7/0={hex}5", {.line = "5"}},
      {"a value the base cannot show", "2.5{hex}", {.line = "Display Error"}},
      {"shown again once the base can show it", "2.5{hex}{dec}", {.line = "2.5"}},
      {"an operation that makes it whole shows it", "2.5{hex}*2=", {.line = "5"}},
  });
  CalcCycle cycle;
  cycle.Run("2.5{hex}");
  EXPECT_FALSE(calc.fError);  // Display Error is no failure of the engine
}

TEST(RenderDisplay, BaseSwitchRewritesTheEntry) {
  // The runs continue one another on the same state, so the value 12 passes through C, 1100 and 14
  // and must return unchanged.
  CalcCycle cycle;
  cycle.Run("12{hex}");
  EXPECT_EQ(TextOf(calc.szEntry), "C");
  cycle.Run("{bin}");
  EXPECT_EQ(TextOf(calc.szEntry), "1100");
  EXPECT_EQ(cycle.Line(), "1100");
  cycle.Run("{oct}");
  EXPECT_EQ(TextOf(calc.szEntry), "14");
  cycle.Run("{dec}");
  EXPECT_EQ(TextOf(calc.szEntry), "12");
  EXPECT_EQ(cycle.RawLine(), Padded("12", 28));
}
