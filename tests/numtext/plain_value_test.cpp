/*
 * Checks that PlainValueText turns a padded, grouped display line back into a bare number: spaces,
 * commas, apostrophes and a trailing point go, and a leading point gets a zero before it. A line
 * without a value, such as an error text or blanks, gives 1 and an empty text.
 */
#include "numtext/plain_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string k32Ones(32, '1');
// Trailing blanks as on a display line; they must not reach the plain text.
const std::string kPad(28, ' ');

struct Case {
  const char* name;
  std::string szLine;
  int result;
  std::string szPlain;
};

}  // namespace

TEST(PlainValueText, WithoutPaddingGroupingOrTrailingPoint) {
  const Case cases[] = {
      {"a result's trailing point goes", "15." + kPad, 0, "15"},
      {"a leading point gets its zero", ".125" + kPad, 0, "0.125"},
      {"and keeps the sign before it", "-.5" + kPad, 0, "-0.5"},
      {"thousands without commas or their field", "  1,234,567." + kPad, 0, "1234567"},
      {"a negative grouped value", "  -12,345.5" + kPad, 0, "-12345.5"},
      {"typed fraction zeros stay as shown", "0.50" + kPad, 0, "0.50"},
      {"zero after a result", "0." + kPad, 0, "0"},
      {"negative zero keeps the sign it shows", "-0." + kPad, 0, "-0"},
      {"a long line with its one space", " -999,999,999.12345678 ", 0, "-999999999.12345678"},
      {"hexadecimal without its apostrophe", "FFFF'FF00" + kPad, 0, "FFFFFF00"},
      {"binary without the doubled apostrophe", "1111'1111'1111'1111''1111'1111'1111'1111 ", 0,
       k32Ones},
      {"octal as shown", "37777777777" + kPad, 0, "37777777777"},
      {"Error shows no value", "Error" + kPad, 1, ""},
      {"nor does Display Error", "Display Error" + kPad, 1, ""},
      {"nor an empty line", "   ", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayText out{};
    // The buffer starts with a character in it, so the cases that expect an empty text pass only
    // if the routine clears it itself.
    out[0] = 'x';
    EXPECT_EQ(PlainValueText(c.szLine, out), c.result);
    EXPECT_EQ(std::string(out.data()), c.szPlain);
  }
}
