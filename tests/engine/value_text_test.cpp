/*
 * Checks that FormatValue writes eight rounded decimals and keeps the minus of tiny negatives but
 * not of -0.0, and that ReadValue stops before an exponent.
 */
#include "engine/value_text.h"

#include <gtest/gtest.h>

TEST(FormatValue, Smoke) {
  EXPECT_EQ(FormatValue(1.0 / 512), "0.00195313");
  EXPECT_EQ(FormatValue(123456789.12345678), "123456789.12345680");
  EXPECT_EQ(FormatValue(-0.0), "0.00000000");
  EXPECT_EQ(FormatValue(-1e-12), "-0.00000000");
  EXPECT_EQ(FormatValue(4294967295.0), "4294967295.00000000");
  EXPECT_EQ(FormatValue(0.123456785), "0.12345679");
  EXPECT_EQ(ReadValue(".5"), 0.5);
  EXPECT_EQ(ReadValue("5."), 5.0);
  EXPECT_EQ(ReadValue("1e5"), 1.0);
}
