#include "numtext/base_convert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Conversion = int (*)(std::string_view, ValueText&);

struct ConvertCase {
  const char* name;
  Conversion convert;
  std::string input;
  std::string expected;
  int result;
};

void ExpectConversions(const std::vector<ConvertCase>& cases) {
  for (const ConvertCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of '" + c.input + "'");
    ValueText out{};
    out.fill('#');  // a conversion must write its own terminator
    EXPECT_EQ(c.convert(c.input, out), c.result);
    EXPECT_EQ(TextOf(out), c.expected);
  }
}

const std::string k32Ones(32, '1');
const std::string kTopBit = "1" + std::string(31, '0');

}  // namespace

TEST(EntryConversion, ReadsA32BitPatternAsSignedDecimal) {
  ExpectConversions({
      {"hex", HexToDec, "FF", "255", 0},
      {"hex", HexToDec, "FFFFFFFF", "-1", 0},
      {"hex", HexToDec, "7FFFFFFF", "2147483647", 0},
      {"hex", HexToDec, "80000000", "-2147483648", 0},
      {"hex", HexToDec, "FFFFFF01", "-255", 0},
      {"hex", HexToDec, "", "0", 0},
      {"oct", OctToDec, "377", "255", 0},
      {"oct", OctToDec, "17777777777", "2147483647", 0},
      {"oct", OctToDec, "20000000000", "-2147483648", 0},
      {"oct", OctToDec, "37777777777", "-1", 0},
      {"bin", BinToDec, "101", "5", 0},
      {"bin", BinToDec, k32Ones, "-1", 0},
      {"bin", BinToDec, kTopBit, "-2147483648", 0},
  });
}

TEST(EntryConversion, WrapsAndCountsForeignCharactersAsZeroDigits) {
  ExpectConversions({
      // The eleventh octal digit has weight 2^30: only its two low bits count.
      {"oct", OctToDec, "77777777777", "-1", 0},
      {"oct", OctToDec, "40000000000", "0", 0},
      {"oct", OctToDec, "19", "8", 0},
      {"hex ninth digit", HexToDec, "1FFFFFFFF", "-1", 0},
      {"bin 33rd digit", BinToDec, "1" + k32Ones.substr(1) + "0", "-2", 0},
      {"hex sign", HexToDec, "-1A", "26", 0},
      {"hex point", HexToDec, "1.8", "264", 0},
      {"hex lower case", HexToDec, "ff", "0", 0},
      {"bin two", BinToDec, "121", "5", 0},
  });
}

TEST(DisplayConversion, WritesThePatternOfWholeValuesInRange) {
  ExpectConversions({
      {"hex", DecToHex, "255", "FF", 0},
      {"oct", DecToOct, "255", "377", 0},
      {"bin", DecToBin, "255", "11111111", 0},
      {"hex", DecToHex, "-1", "FFFFFFFF", 0},
      {"oct", DecToOct, "-1", "37777777777", 0},
      {"bin", DecToBin, "-1", k32Ones, 0},
      {"hex", DecToHex, "4294967295", "FFFFFFFF", 0},
      {"oct", DecToOct, "4294967295.", "37777777777", 0},
      {"bin", DecToBin, "4294967295.00000000", k32Ones, 0},
      {"hex lowest", DecToHex, "-2147483647", "80000001", 0},
      {"oct lowest", DecToOct, "-2147483647", "20000000001", 0},
      {"bin lowest", DecToBin, "-2147483647", "1" + std::string(30, '0') + "1", 0},
      {"hex", DecToHex, "2147483648", "80000000", 0},
      {"oct", DecToOct, "2147483648", "20000000000", 0},
      {"bin", DecToBin, "2147483648", kTopBit, 0},
      {"hex", DecToHex, "-255", "FFFFFF01", 0},
      {"hex zero", DecToHex, "0", "0", 0},
      {"bin negative zero", DecToBin, "-0.", "0", 0},
      {"oct normalised", DecToOct, "5.", "5", 0},
      {"hex empty", DecToHex, "", "0", 0},
  });
}

TEST(DisplayConversion, FailsOutsideTheRangeAndForFractions) {
  ExpectConversions({
      {"hex fraction", DecToHex, "2.5", "Display Error", 1},
      {"oct fraction", DecToOct, ".5", "Display Error", 1},
      {"bin fraction", DecToBin, "-2.5", "Display Error", 1},
      {"hex above", DecToHex, "4294967295.5", "Display Error", 1},
      {"hex above", DecToHex, "4294967296", "Display Error", 1},
      {"oct below", DecToOct, "-2147483648", "Display Error", 1},
      {"bin below", DecToBin, "-2147483648", "Display Error", 1},
      {"hex huge", DecToHex, "99999999999999999999999", "Display Error", 1},
  });
}
