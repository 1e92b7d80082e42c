/*
 * Feeds decimal entry texts and an error flag to ComposeAllBases and compares the lines of the
 * view it returns. The tables cover the number bases and the byte views of one 32-bit pattern, and
 * the rest checks the raw bits and the marks above the binary line. Values without such a pattern
 * must give dashes instead.
 */
#include "numtext/all_bases.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value and fError are the input; all after them is the expected view.
struct Case {
  const char* name;
  const char* szValue;
  bool fError;
  const char* szSigned;
  const char* szUnsigned;
  const char* szHex;
  const char* szOct;
  const char* szBin;
  bool fBits;
};

}  // namespace

// A pattern exists for whole values from -2147483647 to 4294967295. Negative ones gain 2^32, so
// -2147483647 becomes 2147483649, or 8000 0001; from 2^31 up the signed line shows the value less
// 2^32. The value -2147483648 is refused, though 2147483648 has the pattern 8000 0000.
TEST(AllBasesPanel, LinesForEveryKindOfValue) {
  const Case cases[] = {
      {"zero", "0", false, "0", "0", "0000 0000", "00000000000",
       "0000 0000 0000 0000 0000 0000 0000 0000", true},
      {"a byte", "255.", false, "255", "255", "0000 00FF", "00000000377",
       "0000 0000 0000 0000 0000 0000 1111 1111", true},
      {"minus one is all ones", "-1", false, "-1", "4294967295", "FFFF FFFF", "37777777777",
       "1111 1111 1111 1111 1111 1111 1111 1111", true},
      {"the same pattern from above", "4294967295", false, "-1", "4294967295", "FFFF FFFF",
       "37777777777", "1111 1111 1111 1111 1111 1111 1111 1111", true},
      {"the lowest value the view holds", "-2147483647", false, "-2147483647", "2147483649",
       "8000 0001", "20000000001", "1000 0000 0000 0000 0000 0000 0000 0001", true},
      {"negative zero", "-0.", false, "0", "0", "0000 0000", "00000000000",
       "0000 0000 0000 0000 0000 0000 0000 0000", true},
      {"not whole: the value itself and dashes", ".5", false, "0.5", "-", "-", "-", "-", false},
      {"below the view", "-2147483648", false, "-2147483648", "-", "-", "-", "-", false},
      {"above the view", "4294967296", false, "4294967296", "-", "-", "-", "-", false},
      {"while Error shows", "255", true, "-", "-", "-", "-", "-", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AllBasesView view = ComposeAllBases(c.szValue, c.fError);
    EXPECT_EQ(TextOf(view.szSigned), c.szSigned);
    EXPECT_EQ(TextOf(view.szUnsigned), c.szUnsigned);
    EXPECT_EQ(TextOf(view.szHex), c.szHex);
    EXPECT_EQ(TextOf(view.szOct), c.szOct);
    EXPECT_EQ(TextOf(view.szBin), c.szBin);
    EXPECT_EQ(view.fBits, c.fBits);
  }
}

TEST(AllBasesPanel, BitsFollowThePattern) {
  EXPECT_EQ(ComposeAllBases("-2", false).ulBits, 0xFFFFFFFEu);
  EXPECT_EQ(ComposeAllBases("2147483648", false).ulBits, 0x80000000u);
  // A fraction leaves the bits at 0, just as the value 0 does; only fBits tells the two apart.
  EXPECT_EQ(ComposeAllBases("2.5", false).ulBits, 0u);
}

// Each number over the binary line stands over the digit of its bit.
TEST(AllBasesPanel, BitMarksStandOverTheirBits) {
  for (const int bit : {31, 23, 15, 7, 0}) {
    SCOPED_TRACE(bit);
    // A power of two sets a single bit, so the only '1' in the line marks its column. With a blank
    // after every four digits, bit 7 is digit 24 from the left, after six blanks: column 30.
    const AllBasesView view = ComposeAllBases(std::to_string(1ull << bit), false);
    const std::string_view szBin = TextOf(view.szBin);
    const std::string szMark = std::to_string(bit);
    const std::size_t column = szBin.find('1');
    ASSERT_EQ(szBin.rfind('1'), column);
    EXPECT_EQ(szBitMarks.substr(column, szMark.size()), szMark);
  }
  // Both are 39 wide: 32 digits and 7 blanks.
  EXPECT_EQ(szBitMarks.size(), TextOf(ComposeAllBases("0", false).szBin).size());
}

// The byte views read the same pattern: its bytes as characters (a middle
// dot, 0xFA in the window's code page, for the rest), the bytes reversed,
// and the bits as an IEEE-754 single.
TEST(AllBasesPanel, ByteViewsOfThePattern) {
  // Characters come highest byte first: 1094861636 is 0x41424344, so "ABCD", and reversed 4443
  // 4241. Codes 0x20 and 0x7E show as themselves, while 0x7F, the top byte of infinity, already
  // shows as the dot.
  struct ByteCase {
    const char* name;
    const char* szValue;
    bool fError;
    const char* szChars;
    const char* szSwapped;
    const char* szFloat;
  };
  const ByteCase cases[] = {
      {"zero", "0", false, "\xFA\xFA\xFA\xFA", "0000 0000", "0"},
      {"one as a single", "1065353216", false, "?\xFA\xFA\xFA", "0000 803F", "1"},
      {"infinity", "2139095040", false, "\xFA\xFA\xFA\xFA", "0000 807F", "Inf"},
      {"minus infinity", "-8388608", false, "\xFA\xFA\xFA\xFA", "0000 80FF", "-Inf"},
      {"a quiet NaN", "2143289344", false, "\xFA\xFA\xFA\xFA", "0000 C07F", "NaN"},
      {"the least subnormal", "1", false, "\xFA\xFA\xFA\xFA", "0100 0000", "1e-45 subnormal"},
      {"the largest subnormal", "8388607", false, "\xFA\xFA\xFA\xFA", "FFFF 7F00",
       "1.1754942e-38 subnormal"},
      {"letters", "1094861636", false, "ABCD", "4443 4241", "12.141422"},
      {"minus one", "-1", false, "\xFA\xFA\xFA\xFA", "FFFF FFFF", "NaN"},
      {"negative zero as a single", "2147483648", false, "\xFA\xFA\xFA\xFA", "0000 0080", "-0"},
      {"a blank and a tilde", "544112128", false, " n~\xFA", "007E 6E20", "2.0201074e-19"},
      {"a fraction has no pattern", "1.5", false, "-", "-", "-"},
      {"while Error shows", "255", true, "-", "-", "-"},
  };
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    const AllBasesView view = ComposeAllBases(c.szValue, c.fError);
    EXPECT_EQ(TextOf(view.szChars), c.szChars);
    EXPECT_EQ(TextOf(view.szSwapped), c.szSwapped);
    EXPECT_EQ(TextOf(view.szFloat), c.szFloat);
  }
}
