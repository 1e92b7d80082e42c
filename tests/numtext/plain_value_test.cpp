#include "numtext/plain_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string k32Ones(32, '1');

struct Case {
  const char* name;
  const char* szValue;
  Base idBase;
  int result;
  const char* szPlain;
};

}  // namespace

TEST(PlainValueText, WithoutGroupingPaddingOrTrailingPoint) {
  const Case cases[] = {
      {"a result's trailing point goes", "15.", IDR_DEC, 0, "15"},
      {"a leading point gets its zero", ".125", IDR_DEC, 0, "0.125"},
      {"and keeps the sign before it", "-.5", IDR_DEC, 0, "-0.5"},
      {"grouped on the display, plain here", "1234567.", IDR_DEC, 0, "1234567"},
      {"typed fraction zeros stay as shown", "0.50", IDR_DEC, 0, "0.50"},
      {"a plain integer is unchanged", "-42", IDR_DEC, 0, "-42"},
      {"zero after a result", "0.", IDR_DEC, 0, "0"},
      {"negative zero keeps the sign it shows", "-0.", IDR_DEC, 0, "-0"},
      {"a long fraction is not cut", "-999999999.12345678", IDR_DEC, 0, "-999999999.12345678"},
      {"hexadecimal without its apostrophe", "-256", IDR_HEX, 0, "FFFFFF00"},
      {"hexadecimal of a result with a point", "255.", IDR_HEX, 0, "FF"},
      {"binary without its separators", "-1", IDR_BIN, 0, k32Ones.c_str()},
      {"octal", "255", IDR_OCT, 0, "377"},
      {"not whole: the base cannot show it", "2.5", IDR_HEX, 1, ""},
      {"outside the 32-bit view", "4294967296", IDR_BIN, 1, ""},
      {"below the view", "-2147483648", IDR_OCT, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayText out{};
    CopyText(out, "stale");
    EXPECT_EQ(PlainValueText(c.szValue, c.idBase, out), c.result);
    EXPECT_EQ(TextOf(out), c.szPlain);
  }
}
