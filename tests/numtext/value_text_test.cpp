/*
 * Checks the conversions between doubles and number texts: FormatValue writes eight decimals,
 * ReadValue parses a text back, and NormalizeValueText trims zeros in place. Tables give input and
 * exact result for each. The last tests cover the cut at the buffer's capacity and a process
 * locale with a decimal comma, which must change neither direction.
 */
#include "numtext/value_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The text lives in the local buffer, so it is copied into a string before the buffer goes out of
// scope.
std::string Format(double x) {
  FormattedValue buffer;
  return std::string(FormatValue(x, buffer));
}

struct FormatCase {
  const char* name;
  double x;
  const char* expected;
};

// Rounding has two steps, first to sixteen significant digits, then to eight decimals.
// 123456789.12345678 has nine integer digits, which leaves seven decimals: .1234568, shown as
// .12345680. 1/512 is exactly 0.001953125, a tie, and goes away from zero to 0.00195313. A minus
// stays on a nonzero value that rounds to zero, but negative zero itself shows none.
const std::vector<FormatCase> kFormatCases = {
    {"zero", 0.0, "0.00000000"},
    {"negative zero has no sign", -0.0, "0.00000000"},
    {"negative rounding to zero keeps its sign", -1e-12, "-0.00000000"},
    {"range bound", 999999999.0, "999999999.00000000"},
    {"display bound", 4294967295.0, "4294967295.00000000"},
    {"one third", 1.0 / 3.0, "0.33333333"},
    {"two thirds rounds up", 2.0 / 3.0, "0.66666667"},
    {"exact tie rounds away from zero", 1.0 / 512.0, "0.00195313"},
    {"negative tie rounds away from zero", -1.0 / 512.0, "-0.00195313"},
    // The nearest double is just below the tie; sixteen digits restore it.
    {"tie below in binary", 0.123456785, "0.12345679"},
    {"digits past sixteen are zeros", 123456789.12345678, "123456789.12345680"},
    {"round up carries into the integer", 9.999999999, "10.00000000"},
    {"carry adds a digit", 999999999.999999999, "1000000000.00000000"},
    {"half of the last decimal", 0.000000005, "0.00000001"},
    {"below half of the last decimal", 0.0000000049, "0.00000000"},
    {"far below the last decimal", 1e-300, "0.00000000"},
    {"large whole value", 1e22, "10000000000000000000000.00000000"},
    {"negative value", -1234.5678, "-1234.56780000"},
    {"negative whole value", -42.0, "-42.00000000"},
    {"largest whole value below 10^15", 999999999999999.0, "999999999999999.00000000"},
    {"whole value of 10^15", 1e15, "1000000000000000.00000000"},
    {"whole value past sixteen digits", 12345678901234567.0, "12345678901234570.00000000"},
};

TEST(FormatValue, RoundsToSixteenDigitsThenHalfAwayAtTheEighthDecimal) {
  for (const FormatCase& c : kFormatCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Format(c.x), c.expected);
  }
}

// No state between calls: each text stays in its own buffer, and the
// longest text of all fits.
TEST(FormatValue, WritesOnlyIntoTheCallersBuffer) {
  FormattedValue first;
  FormattedValue second;
  // Both calls are made before either text is compared; a buffer shared between calls would show
  // the second value in both.
  const std::string_view szFirst = FormatValue(1.5, first);
  const std::string_view szSecond = FormatValue(-2.25, second);
  EXPECT_EQ(szFirst, "1.50000000");
  EXPECT_EQ(szSecond, "-2.25000000");
  const std::string szLowest = Format(-1.7976931348623157e308);
  // The lowest double is the longest text: a minus, 309 integer digits, the point and eight
  // decimals, 319 characters.
  EXPECT_EQ(szLowest.size(), 1 + 309 + 1 + 8u);
  EXPECT_EQ(szLowest.substr(0, 19), "-179769313486231600");  // sixteen digits, then zeros
  EXPECT_EQ(szLowest.substr(szLowest.size() - 9), ".00000000");
}

struct ReadCase {
  const char* text;
  double expected;
};

// Blanks, one sign, digits and one point are taken; the first character that does not fit ends the
// number, and what was read so far counts. So 1e5 gives 1, since exponents are not read, and 0x1A
// gives 0. Without any digit the value is 0, as for "- 5", where the blank after the sign already
// stops the reading.
TEST(ReadValue, AcceptsEveryValueTextFormAndStopsAtTheFirstMisfit) {
  const std::vector<ReadCase> cases = {
      {"0", 0.0},
      {"12.", 12.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"-0.5", -0.5},
      {"5.00000000", 5.0},
      {"  -12.25", -12.25},
      {"\t+7", 7.0},
      {"", 0.0},
      {"-", 0.0},
      {".", 0.0},
      {"abc", 0.0},
      {"1e5", 1.0},
      {"1E-3", 1.0},
      {"inf", 0.0},
      {"nan", 0.0},
      {"infinity", 0.0},
      {"0x1A", 0.0},
      {"0x1p3", 0.0},
      {"12.5.3", 12.5},
      {"1,234", 1.0},
      {"- 5", 0.0},
      {"--5", 0.0},
      {"999999999999", 999999999999.0},
      {"0.00000000001", 1e-11},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    EXPECT_EQ(ReadValue(c.text), c.expected);
  }
}

// Negative zero compares equal to zero, so only the sign bit can tell them apart.
TEST(ReadValue, KeepsTheSignOfNegativeZero) {
  EXPECT_TRUE(std::signbit(ReadValue("-0.")));
  EXPECT_FALSE(std::signbit(ReadValue("0.")));
}

struct NormalizeCase {
  const char* before;
  const char* after;
};

// Zeros at the end go only after a point, so 100 stays while 12.00000000 becomes "12." and keeps
// its point. The zero before the point goes from a positive fraction but stays in a negative one:
// ".5" against "-0.5". A text with nothing but zeros keeps one digit, so ".00" becomes "0.".
TEST(NormalizeValueText, TrimsLeadingAndFractionZeros) {
  const std::vector<NormalizeCase> cases = {
      {"0.50000000", ".5"},
      {"-0.50000000", "-0.5"},
      {"12.00000000", "12."},
      {"0.00000000", "0."},
      {"-0.00000000", "-0."},
      {"255", "255"},
      {"0", "0"},
      {"007", "7"},
      {"1234.56780000", "1234.5678"},
      {"100", "100"},
      {"-1", "-1"},
      {"0.50", ".5"},
      {"", ""},
      {"-.5", "-.5"},
      {"10.0", "10."},
      {".00", "0."},
      {"-.0", "-0."},
  };
  for (const NormalizeCase& c : cases) {
    SCOPED_TRACE(std::string("'") + c.before + "'");
    ValueText text{};
    CopyText(text, c.before);
    NormalizeValueText(text);
    EXPECT_EQ(TextOf(text), c.after);
  }
}

TEST(ValueText, CopyTextCutsToTheCapacity) {
  ValueText text{};
  CopyText(text, std::string(kValueTextCapacity + 17, '7'));
  EXPECT_EQ(TextOf(text), std::string(kValueTextCapacity, '7'));
}

// A toolkit may switch the process to a locale with a decimal comma; number
// texts must not follow it.
TEST(ValueText, IgnoresADecimalCommaLocale) {
  bool fComma = false;
  // The same locale has different spellings on different systems; setlocale returns null for one
  // that is not installed, and the first that works is used.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      fComma = std::localeconv()->decimal_point[0] == ',';
      break;
    }
  }
  if (!fComma) GTEST_SKIP() << "no locale with a decimal comma is installed";
  EXPECT_EQ(ReadValue("12.5"), 12.5);
  // The comma is a misfit even in this locale, so reading stops after 12.
  EXPECT_EQ(ReadValue("12,5"), 12.0);
  EXPECT_EQ(Format(1.0 / 512.0), "0.00195313");
  EXPECT_EQ(Format(-1234.5), "-1234.50000000");
  // The locale belongs to the whole process, so it is put back for the tests that run after this
  // one.
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
