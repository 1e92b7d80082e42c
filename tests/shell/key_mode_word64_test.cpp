// 64-bit words through `kelvora --keys`: {word64} and {word32} choose the
// system menu's "64-Bit Words" item when the other size is on.
#include <gtest/gtest.h>

#include <string>

#include "run_kelvora.h"

namespace {

// The display groups binary digits in fours with one apostrophe and in sixteens with two; the
// panel uses plain spaces.
const std::string kOnes64 =
    "1111'1111'1111'1111''1111'1111'1111'1111''1111'1111'1111'1111''1111'1111'1111'1111";
const std::string kBin64 =
    "1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111 1111";

}  // namespace

TEST(KeyModeWord64, SwitchesAndKeepsTheValue) {
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the case fails if the value
  // passes through one. 5000000000 is above 2^32 = 4294967296, so hexadecimal cannot show it once
  // the words are 32 bits.
  ExpectKeys({
      {"exact past 2^53", "{word64}9007199254740993+0=", "9,007,199,254,740,993.\n"},
      {"64 binary digits", "{word64}1{sign}{bin}", kOnes64 + "\n"},
      {"the same token twice changes nothing", "{word64}{word64}{hex}1{sign}",
       "FFFF'FFFF'FFFF'FFFF\n"},
      {"back to 32 bits", "{word64}5000000000{hex}{word32}", "Display Error\n"},
      {"{word32} alone changes nothing", "{word32}999999999+1=", "Error\n"},
      {"a 64-bit literal is taken", "{word64}{paste:0xFFFFFFFFFFFFFFFF}{dec}", "-1\n"},
      {"and beeps with 32-bit words", "12{paste:0xFFFFFFFFFFFFFFFF}", "beep\n12\n"},
  });
}

TEST(KeyModeWord64, ThePanelNamesItsLinesForTheWord) {
  // 3FF0000000000000 is the bit pattern of the double 1. Its bytes reversed end in F03F, and 3F is
  // the character ?; the other bytes are shown as a middle dot. Octal has 22 digits, since 64 is
  // 21 * 3 + 1.
  ExpectKeys({
      {"64-bit lines", "{word64}{panel}1{sign}",
       "Int64: -1\nUInt64: 18446744073709551615\nHex: FFFF FFFF FFFF FFFF\n"
       "Oct: 1777777777777777777777\nBin: " +
           kBin64 +
           "\nChars: \xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\n"
           "Swapped: FFFF FFFF FFFF FFFF\nDouble: NaN\nBits: enabled\n-1\n"},
      {"a double", "{word64}{panel}{hex}3FF0000000000000",
       "Int64: 4607182418800017408\nUInt64: 4607182418800017408\nHex: 3FF0 0000 0000 0000\n"
       "Oct: 0377600000000000000000\nBin: 0011 1111 1111 0000 0000 0000 0000 0000 0000 0000 "
       "0000 0000 0000 0000 0000 0000\nChars: ?\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7\xC2\xB7"
       "\xC2\xB7\nSwapped: 0000 0000 0000 F03F\nDouble: 1\nBits: enabled\n"
       "3FF0'0000'0000'0000\n"},
  });
}
