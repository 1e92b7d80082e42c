/*
 * Runs tables of inputs through BaseToDec and DecToBase, checking both the returned status and the
 * text written to the buffer. The first reads digits of a base as a 32-bit pattern and writes it
 * as signed decimal; the second goes from decimal to the digits of a base. Both have the same
 * signature, so one helper serves every table.
 */
#include "numtext/base_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ConvertCase {
  const char* name;  // what the row shows
  // The base of the input for BaseToDec, but of the output for DecToBase.
  int nRadix;
  std::string input;
  std::string expected;
  // 0 for a conversion, 1 when the text is "Display Error".
  int result;
};

using Conversion = int (*)(int, std::string_view, ValueText&);

void ExpectConversions(Conversion convert, const std::vector<ConvertCase>& cases) {
  for (const ConvertCase& c : cases) {
    // Names the row in a failure message, as all rows share the same two checks.
    SCOPED_TRACE(std::string(c.name) + ": base " + std::to_string(c.nRadix) + " '" + c.input + "'");
    ValueText out{};
    out.fill('#');  // a conversion must write its own terminator
    EXPECT_EQ(convert(c.nRadix, c.input, out), c.result);
    EXPECT_EQ(TextOf(out), c.expected);
  }
}

const std::string k32Ones(32, '1');
const std::string kTopBit = "1" + std::string(31, '0');

}  // namespace

// Patterns with the top bit set stand for their value less 2^32: FFFFFF01 is 4294967041, so -255.
TEST(EntryConversion, ReadsA32BitPatternAsSignedDecimal) {
  ExpectConversions(BaseToDec,
                    {
                        {"one byte of ones", 16, "FF", "255", 0},
                        {"all ones is -1", 16, "FFFFFFFF", "-1", 0},
                        {"largest positive", 16, "7FFFFFFF", "2147483647", 0},
                        {"top bit alone is the lowest", 16, "80000000", "-2147483648", 0},
                        {"two's complement of 255", 16, "FFFFFF01", "-255", 0},
                        {"nothing typed is 0", 16, "", "0", 0},
                        {"one byte of ones", 8, "377", "255", 0},
                        {"largest positive", 8, "17777777777", "2147483647", 0},
                        {"top bit alone is the lowest", 8, "20000000000", "-2147483648", 0},
                        {"all ones is -1", 8, "37777777777", "-1", 0},
                        {"a few digits", 2, "101", "5", 0},
                        {"all ones is -1", 2, k32Ones, "-1", 0},
                        {"top bit alone is the lowest", 2, kTopBit, "-2147483648", 0},
                    });
}

// Nothing here is an error: the value is kept modulo 2^32 and a foreign character still takes up a
// digit's place. Octal 40000000000 is 4 * 2^30 = 2^32, so 0. In base 16 "1.8" is 1 * 256 + 0 * 16
// + 8 = 264, and in base 2 "121" reads as 101, so 5. The 33-digit row loses its first 1 and keeps
// 31 ones and a zero, which is -2.
TEST(EntryConversion, WrapsAndCountsForeignCharactersAsZeroDigits) {
  ExpectConversions(BaseToDec,
                    {
                        // The eleventh octal digit has weight 2^30: only its two
                        // low bits count.
                        {"eleventh digit keeps its low bits", 8, "77777777777", "-1", 0},
                        {"eleventh digit's high bit is lost", 8, "40000000000", "0", 0},
                        {"9 is no octal digit: zero", 8, "19", "8", 0},
                        {"ninth digit wraps away", 16, "1FFFFFFFF", "-1", 0},
                        {"33rd digit wraps away", 2, "1" + k32Ones.substr(1) + "0", "-2", 0},
                        {"a sign is a zero digit", 16, "-1A", "26", 0},
                        {"a point is a zero digit", 16, "1.8", "264", 0},
                        {"lower case is no digit", 16, "ff", "0", 0},
                        {"2 is no binary digit: zero", 2, "121", "5", 0},
                    });
}

// Accepts whole values from -2147483647 to 4294967295, with or without a trailing point or zero
// decimals, and writes no leading zeros. Negative values gain 2^32, so -1 and 4294967295 give the
// same digits. The pattern 80000000 comes from 2147483648 only, while BaseToDec turns it into
// -2147483648, so that one pattern does not survive a trip there and back.
TEST(DisplayConversion, WritesThePatternOfWholeValuesInRange) {
  ExpectConversions(DecToBase,
                    {
                        {"255 in upper case", 16, "255", "FF", 0},
                        {"255", 8, "255", "377", 0},
                        {"255", 2, "255", "11111111", 0},
                        {"-1 is all ones", 16, "-1", "FFFFFFFF", 0},
                        {"-1 is all ones", 8, "-1", "37777777777", 0},
                        {"-1 is all ones", 2, "-1", k32Ones, 0},
                        {"highest value", 16, "4294967295", "FFFFFFFF", 0},
                        {"highest value with a point", 8, "4294967295.", "37777777777", 0},
                        {"highest value with zero decimals", 2, "4294967295.00000000", k32Ones, 0},
                        {"lowest value", 16, "-2147483647", "80000001", 0},
                        {"lowest value", 8, "-2147483647", "20000000001", 0},
                        {"lowest value", 2, "-2147483647", "1" + std::string(30, '0') + "1", 0},
                        {"2^31 is the top bit", 16, "2147483648", "80000000", 0},
                        {"2^31 is the top bit", 8, "2147483648", "20000000000", 0},
                        {"2^31 is the top bit", 2, "2147483648", kTopBit, 0},
                        {"two's complement of -255", 16, "-255", "FFFFFF01", 0},
                        {"zero", 16, "0", "0", 0},
                        {"negative zero is 0", 2, "-0.", "0", 0},
                        {"normalised value", 8, "5.", "5", 0},
                        {"empty text is 0", 16, "", "0", 0},
                    });
}

// A failure still fills the buffer, with the error text. Fractions are refused, not rounded or
// cut, and the rows at 4294967296 and -2147483648 lie just one step outside the range at either
// end.
TEST(DisplayConversion, FailsOutsideTheRangeAndForFractions) {
  ExpectConversions(DecToBase,
                    {
                        {"fraction", 16, "2.5", "Display Error", 1},
                        {"fraction below 1", 8, ".5", "Display Error", 1},
                        {"negative fraction", 2, "-2.5", "Display Error", 1},
                        {"half above the highest", 16, "4294967295.5", "Display Error", 1},
                        {"2^32", 16, "4294967296", "Display Error", 1},
                        {"-2^31", 8, "-2147483648", "Display Error", 1},
                        {"-2^31", 2, "-2147483648", "Display Error", 1},
                        {"far above", 16, "99999999999999999999999", "Display Error", 1},
                    });
}
