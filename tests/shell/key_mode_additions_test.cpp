// The clipboard, the above state and the panel of all bases through
// `kelvora --keys`: {copy} is Ctrl+C and prints what the clipboard got,
// {paste:TEXT} leaves TEXT on the clipboard and presses Ctrl+V.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_kelvora.h"

namespace {

// Binary text of -1 in 32 bits. The parentheses matter: with braces, std::string would take 32 and
// '1' as two characters.
const std::string k32Ones(32, '1');

}  // namespace

// The clipboard line comes before the closing display line, so each row shows both forms of one
// value. 256{sign}{hex} is -256, copied as FFFFFF00 but displayed as FFFF'FF00. In an error state
// there is no clipboard line at all.
TEST(KeyModeClipboard, CopyGivesThePlainValueShown) {
  ExpectKeys({
      {"a result without its trailing point", "12+3={copy}", "clipboard: 15\n15.\n"},
      {"a zero before a leading point", "1/8={copy}", "clipboard: 0.125\n.125\n"},
      {"and after the sign", "1/2={sign}{copy}", "clipboard: -0.5\n-.5\n"},
      {"no grouping", "1234567={copy}", "clipboard: 1234567\n  1,234,567.\n"},
      {"hexadecimal without its apostrophe", "256{sign}{hex}{copy}",
       "clipboard: FFFFFF00\nFFFF'FF00\n"},
      {"binary without its separators", "1{sign}{bin}{copy}",
       "clipboard: " + k32Ones + "\n1111'1111'1111'1111''1111'1111'1111'1111\n"},
      {"octal", "8{oct}{copy}", "clipboard: 10\n10\n"},
      {"nothing while Error shows", "5/0={copy}", "Error\n"},
      {"nor while Display Error shows", "2.5{hex}{copy}", "Display Error\n"},
      {"Ctrl+C types no hexadecimal C", "{hex}1{copy}", "clipboard: 1\n1\n"},
      {"the menu item copies too", "42{menucopy}", "clipboard: 42\n42\n"},
  });
}

// A paste replaces the operand being typed but stays open for more digits: 99, then a pasted 42,
// gives 42, and a following 1 makes 421. A prefix changes the base for good, so 0x1F reads 31
// after {dec}, and 0B101 plus 0o17 is 5+15=20.
TEST(KeyModeClipboard, PasteTypesANewOperand) {
  ExpectKeys({
      {"blanks and grouping ignored, a new right operand", "7+{paste:  1,234 }=", "   1,241.\n"},
      {"a sign", "{paste:-15}", "-15\n"},
      {"a prefix switches the base first", "{paste:0x1F}", "1F\n"},
      {"the base stays switched", "{paste:0x1F}{dec}", "31\n"},
      {"binary and octal prefixes", "{paste:0B101}+{paste:0o17}={dec}", "20.\n"},
      {"the display's own text pastes back", "{hex}{paste:FFFF'FF00}", "FFFF'FF00\n"},
      {"lower-case digits", "{hex}{paste:ff}", "FF\n"},
      {"not more digits of the operand typed", "99{paste:42}", "42\n"},
      {"typing goes on after it", "99{paste:42}1", "421\n"},
      {"a full decimal entry", "{paste:123456789012}", " 123,456,789,012\n"},
      {"range rules as for typed digits", "{paste:0x8000'0000}", "Display Error\n"},
      {"the menu item pastes too", "{menupaste:42}", "42\n"},
  });
}

// A refused paste is all or nothing: the output is "beep" and the operand typed before, with no
// leading digits taken over from texts such as 12abc. Thirteen digits are refused where the twelve
// of the paste test above still fit.
TEST(KeyModeClipboard, ANonNumberChangesNothingAndBeeps) {
  ExpectKeys({
      {"one digit too many", "12{paste:1234567890123}", "beep\n12\n"},
      {"letters after digits", "12{paste:12abc}", "beep\n12\n"},
      {"a point outside decimal", "{hex}FF{paste:1.5}", "beep\nFF\n"},
      {"a digit the base lacks", "{bin}1{paste:12}", "beep\n1\n"},
      {"an empty clipboard", "12{paste:}", "beep\n12\n"},
      {"an exponent", "5{paste:1e5}", "beep\n5\n"},
      {"Ctrl+V types no character", "{hex}{paste:}", "beep\n0\n"},
      {"the menu item refuses alike", "3{menupaste:three}", "beep\n3\n"},
  });
}

// Each press reports the new state on its own line, in key order, ahead of the final display.
TEST(KeyModeAdditions, AlwaysOnTopTurnsOnAndOff) {
  ExpectKeys({
      {"on", "{top}", "top: on\n0\n"},
      {"and off again", "{top}{top}", "top: on\ntop: off\n0\n"},
  });
}

// The panel is printed once, after the last key, so it describes the final value. Bit 8 adds 256
// to 255, giving 511. Bit 31 set on 0 reads as -2147483648 signed and 2147483648 unsigned, and as
// a float it is the sign bit alone, hence -0.
TEST(KeyModeAdditions, PanelOfAllBasesAndItsBits) {
  // The upper 24 bits as six groups; the trailing blank joins them to the low byte in the expected
  // text.
  const std::string kZeros = "0000 0000 0000 0000 0000 0000 ";
  ExpectKeys({
      {"every line of a whole value", "{panel}255",
       "Int32: 255\nUInt32: 255\nHex: 0000 00FF\nOct: 00000000377\nBin: " + kZeros +
           "1111 1111\nChars: \u00B7\u00B7\u00B7\u00B7\nSwapped: FF00 0000\nFloat: 3.57e-43 "
           "subnormal\n"
           "Bits: enabled\n255\n"},
      {"a bit click toggles the bit of the value", "{panel}255{bit:8}",
       "Int32: 511\nUInt32: 511\nHex: 0000 01FF\nOct: 00000000777\nBin: 0000 0000 0000 0000 "
       "0000 0001 1111 1111\nChars: \u00B7\u00B7\u00B7\u00B7\nSwapped: FF01 0000\nFloat: 7.16e-43 "
       "subnormal\n"
       "Bits: enabled\n511\n"},
      {"bit 31 in decimal", "{panel}{bit:31}",
       "Int32: -2147483648\nUInt32: 2147483648\nHex: 8000 0000\nOct: 20000000000\nBin: 1000 "
       "0000 0000 0000 0000 0000 0000 0000\nChars: \u00B7\u00B7\u00B7\u00B7\nSwapped: 0000 "
       "0080\nFloat: -0\n"
       "Bits: enabled\n 2,147,483,648\n"},
      {"a value that is not whole: dashes, no bits", "{panel}2.5{bit:0}",
       "Int32: 2.5\nUInt32: -\nHex: -\nOct: -\nBin: -\nChars: -\nSwapped: -\nFloat: -\n"
       "Bits: disabled\n2.5\n"},
      {"the panel goes again", "{panel}{panel}255", "255\n"},
      {"no bit keys without the panel", "{bit:3}", "0\n"},
  });
}
