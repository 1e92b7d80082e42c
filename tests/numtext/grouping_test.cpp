/*
 * Checks the two routines that put separators into number texts: GroupThousands with commas and a
 * padded field for decimal values, GroupDigits with apostrophes for digit strings. Two helpers run
 * the routine, expect a result of 0 and hand back the text, so each test only compares strings.
 * Fixed tables hold the notable cases, and a loop over integer lengths derives the expected width
 * from a formula.
 */
#include "numtext/grouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calc_state.h"

namespace {

std::string Thousands(const std::string& value) {
  DisplayText out{};
  out.fill('#');  // the routine must write its own terminator
  EXPECT_EQ(GroupThousands(value, out), 0);
  return std::string(TextOf(out));
}

// Unlike GroupThousands, which gets its input and its output apart, GroupDigits works in place, so
// the text is copied into the buffer first.
std::string Digits(const std::string& text, int n) {
  DisplayText buffer{};
  CopyText(buffer, text);
  EXPECT_EQ(GroupDigits(buffer, n), 0);
  return std::string(TextOf(buffer));
}

struct GroupCase {
  const char* name;
  std::string input;
  std::string expected;
};

}  // namespace

TEST(GroupThousands, FieldAndCommas) {
  const std::vector<GroupCase> cases = {
      {"empty", "", ""},
      {"zero", "0", "0"},
      {"three digits pass unchanged", "123.45", "123.45"},
      {"short negative passes unchanged", "-5", "-5"},
      {"fraction only", ".5", ".5"},
      {"negative fraction only", "-.5", "-.5"},
      {"negative zero", "-0.", "-0."},
      {"three digits with a minus", "-999.99", "-999.99"},
      {"four digits", "1234", "   1,234"},
      {"four digits with a point", "1234.", "   1,234."},
      {"four digits negative", "-1234", "  -1,234"},
      {"six digits negative with a fraction", "-12345.5", "  -12,345.5"},
      {"seven digits", "1234567", "  1,234,567"},
      {"nine digits", "999999999", "  999,999,999"},
      {"nine digits negative with a fraction", "-999999999.12345678", " -999,999,999.12345678"},
      {"ten digits", "1000000000", " 1,000,000,000"},
      {"twelve digits negative", "-123456789012", "-123,456,789,012"},
      {"thirteen digits", "1234567890123", "1,234,567,890,123"},
      {"thirteen digits negative", "-1234567890123", "-1,234,567,890,123"},
      {"seventeen digits", "12345678901234567", "12,345,678,901,234,567"},
      {"the fraction is never grouped", "1234.56789012", "   1,234.56789012"},
      {"thirty-two digits and a sign", "-" + std::string(32, '9'),
       "-99,999,999,999,999,999,999,999,999,999,999"},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": '" + c.input + "'");
    EXPECT_EQ(Thousands(c.input), c.expected);
  }
}

// The field adds four columns, room for three commas and a minus, which is what twelve digits need
// at most. So 1234 becomes 8 wide, with three spaces when positive and two when negative. From
// thirteen digits on there are four commas or more and no padding: 13 digits take 17 columns, or
// 18 with a minus.
TEST(GroupThousands, SignedIntegerPartIsFourWiderUpToTwelveDigits) {
  for (std::size_t digits = 4; digits <= 20; ++digits) {
    for (const bool fNegative : {false, true}) {
      SCOPED_TRACE(std::to_string(digits) + (fNegative ? " digits, negative" : " digits"));
      const std::string integer = (fNegative ? "-" : "") + std::string(digits, '7');
      const std::string grouped = Thousands(integer + ".25");
      // No comma stands before the first digit, hence digits - 1: 12 digits give 3 commas, 13 give
      // 4.
      const std::size_t commas = (digits - 1) / 3;
      const std::size_t width = digits <= 12 ? digits + 4 : digits + commas + (fNegative ? 1 : 0);
      EXPECT_EQ(grouped.size(), width + 3);
      EXPECT_EQ(grouped.substr(grouped.size() - 3), ".25");
      EXPECT_EQ(grouped[grouped.find_first_not_of(" -")], '7');
      EXPECT_EQ(grouped.find("-") != std::string::npos, fNegative);
      if (fNegative) {
        // Padding goes before the minus, never between it and the number.
        EXPECT_NE(grouped[grouped.find('-') + 1], ' ');
      }
    }
  }
}

// Groups are counted from the right, so only the leftmost one may be short.
TEST(GroupDigits, GroupsOfFourWithTheFourthSeparatorDoubled) {
  const std::vector<GroupCase> cases = {
      {"empty", "", ""},
      {"one digit", "F", "F"},
      {"one full group gets no leading separator", "FFFF", "FFFF"},
      {"five digits", "12345", "1'2345"},
      {"eight hexadecimal digits", "12345678", "1234'5678"},
      {"sixteen binary digits", std::string(16, '1'), "1111'1111'1111'1111"},
      {"the seventeenth digit is past a doubled separator", "1" + std::string(16, '0'),
       "1''0000'0000'0000'0000"},
      {"thirty-one binary digits", std::string(31, '1'), "111'1111'1111'1111''1111'1111'1111'1111"},
      {"thirty-two binary digits", std::string(32, '1'),
       "1111'1111'1111'1111''1111'1111'1111'1111"},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": '" + c.input + "'");
    EXPECT_EQ(Digits(c.input, 4), c.expected);
  }
  // 32 digits in groups of four have seven gaps; one of them is doubled, which makes 8 apostrophes
  // and 40 characters.
  EXPECT_EQ(Digits(std::string(32, '1'), 4).size(), 40u);
}

TEST(GroupDigits, GroupSizeIsAnArgument) {
  EXPECT_EQ(Digits("123456", 3), "123'456");
  // The doubling counts separators, not digits: with groups of two it already comes after eight
  // digits.
  EXPECT_EQ(Digits("123456789", 2), "1''23'45'67'89");
}
