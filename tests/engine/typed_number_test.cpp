/*
 * Checks the two sources of a TypedNumber, pasted text and a toggled bit, and then that its keys,
 * sent through the calculator, show the intended value. ParsePastedNumber and ToggledBitNumber
 * return an optional, empty when the input is refused. ExpectNumber compares that result with a
 * Typed, and TypeThrough plays the number into a CalcCycle. The base in calc matters on both ways:
 * it decides how the text or value is turned into keys, and how those keys are then read.
 */
#include "engine/typed_number.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/calc_cycle.h"

namespace {

using kelvora_test::CalcCycle;

// The longest binary entry accepted: a text of 33 digits is refused below.
const std::string k32Ones(32, '1');

// The expected content of a TypedNumber, with its keys as a plain string.
struct Typed {
  Base idBase;
  // True after a prefix, even one that names the current base: 0x10 pasted in hexadecimal still
  // asks for the switch.
  bool fSwitchBase;
  // Kept apart from the keys because the sign is applied after the last digit, as a sign change.
  bool fNegative;
  // Only what is to be typed: grouping marks and needless leading zeros are gone, and hexadecimal
  // letters are in upper case.
  std::string szKeys;
};

void ExpectNumber(const std::optional<TypedNumber>& got, const std::optional<Typed>& want) {
  // ASSERT returns from this helper if only one side has a value, so the lines below never read an
  // empty optional. It leaves the helper alone, and the caller's loop goes on with its next case.
  ASSERT_EQ(got.has_value(), want.has_value());
  if (!want) return;
  EXPECT_EQ(got->idBase, want->idBase);
  EXPECT_EQ(got->fSwitchBase, want->fSwitchBase);
  EXPECT_EQ(got->fNegative, want->fNegative);
  EXPECT_EQ(TextOf(got->szKeys), want->szKeys);
}

// The keys as the shell types them: the base switch, a new operand, each
// key through the cycle, then the sign change.
void TypeThrough(CalcCycle& cycle, const TypedNumber& number) {
  // The base comes first because the digits that follow are read in it: 10 after a switch to
  // hexadecimal is sixteen.
  if (number.fSwitchBase) cycle.SwitchBase(number.idBase);
  // Without this the keys would extend a number still being typed: 42 pasted after 99 would become
  // 9942.
  cycle.Do(CalcOp::NewOperand);
  for (const char ch : TextOf(number.szKeys)) cycle.Press(static_cast<KeyCode>(ch));
  if (number.fNegative) cycle.Press(KEY_SIGN);
}

// idBase is the base in force before the paste. The base inside want may differ from it, as with
// 0x1F pasted in decimal.
struct PasteCase {
  const char* name;
  std::string szText;
  Base idBase;
  std::optional<Typed> want;
};

}  // namespace

TEST(PastedNumber, AcceptedTexts) {
  // A prefix counts only with digits after it. In hexadecimal 0b101 is therefore binary, while 0b
  // alone is the digit B behind a dropped zero. In 0.12345678901 the zero before the point is not
  // among the keys but does count toward the limit: 1 + 11 makes the full twelve.
  const std::vector<PasteCase> cases = {
      {"surrounding blanks and a line end", "  42\r\n", IDR_DEC,
       Typed{IDR_DEC, false, false, "42"}},
      {"plus sign", "+7", IDR_DEC, Typed{IDR_DEC, false, false, "7"}},
      {"minus sign: a sign change after the digits", "-15", IDR_DEC,
       Typed{IDR_DEC, false, true, "15"}},
      {"0x switches to hexadecimal", "0x1F", IDR_DEC, Typed{IDR_HEX, true, false, "1F"}},
      {"prefix and digits of either case", "0XfF", IDR_OCT, Typed{IDR_HEX, true, false, "FF"}},
      {"0o switches to octal", "0o17", IDR_DEC, Typed{IDR_OCT, true, false, "17"}},
      {"0b wins over hexadecimal digits", "0B101", IDR_HEX, Typed{IDR_BIN, true, false, "101"}},
      {"a prefix naming the current base still switches", "0x10", IDR_HEX,
       Typed{IDR_HEX, true, false, "10"}},
      {"sign before the prefix", "-0x10", IDR_DEC, Typed{IDR_HEX, true, true, "10"}},
      {"0b alone is eleven in hexadecimal", "0b", IDR_HEX, Typed{IDR_HEX, false, false, "B"}},
      {"thousands commas of the display", "1,234,567.", IDR_DEC,
       Typed{IDR_DEC, false, false, "1234567."}},
      {"apostrophes of the display", "FFFF'FF00", IDR_HEX,
       Typed{IDR_HEX, false, false, "FFFFFF00"}},
      {"the doubled apostrophe of binary", "1111'1111''1111", IDR_BIN,
       Typed{IDR_BIN, false, false, "111111111111"}},
      {"underscores and blanks between digits", "1_000 000\t0", IDR_DEC,
       Typed{IDR_DEC, false, false, "10000000"}},
      {"a leading point", ".5", IDR_DEC, Typed{IDR_DEC, false, false, ".5"}},
      {"zeros before the first digit are no keys", "000123", IDR_DEC,
       Typed{IDR_DEC, false, false, "123"}},
      {"zero alone is still a key", "000", IDR_DEC, Typed{IDR_DEC, false, false, "0"}},
      {"twelve decimal digits fill the entry", "123456789012", IDR_DEC,
       Typed{IDR_DEC, false, false, "123456789012"}},
      {"the zero before the point counts", "0.12345678901", IDR_DEC,
       Typed{IDR_DEC, false, false, ".12345678901"}},
      {"a sign does not count", "-123,456,789,012", IDR_DEC,
       Typed{IDR_DEC, false, true, "123456789012"}},
      {"eight hexadecimal digits", "0x8000'0000", IDR_DEC, Typed{IDR_HEX, true, false, "80000000"}},
      {"leading zeros do not count", "00000000FF", IDR_HEX, Typed{IDR_HEX, false, false, "FF"}},
      {"thirty-two binary digits", k32Ones, IDR_BIN, Typed{IDR_BIN, false, false, k32Ones}},
      {"eleven octal digits", "77777777777", IDR_OCT, Typed{IDR_OCT, false, false, "77777777777"}},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.szText + "\"");
    ExpectNumber(ParsePastedNumber(c.szText, c.idBase), c.want);
  }
}

TEST(PastedNumber, RefusedTextsAreRefusedWhole) {
  // A prefix that has been recognised is final: 0b12 in hexadecimal fails on the 2 and is not
  // reread as the digits B12. Grouping marks need a digit on both sides, which refuses "1,.5" and
  // "123,". With the zero before its point, 0.123456789012 has thirteen digits, one too many.
  const std::vector<PasteCase> cases = {
      {"empty", "", IDR_DEC, std::nullopt},
      {"blanks only", " \t\n", IDR_DEC, std::nullopt},
      {"a sign alone", "-", IDR_DEC, std::nullopt},
      {"a point alone", ".", IDR_DEC, std::nullopt},
      {"a prefix alone is no number in decimal", "0x", IDR_DEC, std::nullopt},
      {"two points", "1.2.3", IDR_DEC, std::nullopt},
      {"a point outside decimal", "1.5", IDR_HEX, std::nullopt},
      {"a point after a prefix", "0x1.8", IDR_DEC, std::nullopt},
      {"a digit the base lacks", "102", IDR_BIN, std::nullopt},
      {"an octal eight", "78", IDR_OCT, std::nullopt},
      {"a hexadecimal digit in decimal", "12A", IDR_DEC, std::nullopt},
      {"the prefix's digits are checked in its base", "0b12", IDR_HEX, std::nullopt},
      {"an exponent", "1e5", IDR_DEC, std::nullopt},
      {"words around a number", "x = 5", IDR_DEC, std::nullopt},
      {"grouping before the first digit", ",123", IDR_DEC, std::nullopt},
      {"grouping after the last digit", "123,", IDR_DEC, std::nullopt},
      {"grouping beside the point", "1,.5", IDR_DEC, std::nullopt},
      {"a blank after the sign", "- 5", IDR_DEC, std::nullopt},
      {"two signs", "--5", IDR_DEC, std::nullopt},
      {"a sign after the digits", "5-", IDR_DEC, std::nullopt},
      {"a prefix after digits", "10x5", IDR_HEX, std::nullopt},
      {"thirteen decimal digits", "1234567890123", IDR_DEC, std::nullopt},
      {"twelve digits after the zero point", "0.123456789012", IDR_DEC, std::nullopt},
      {"nine hexadecimal digits", "1FFFFFFFF", IDR_HEX, std::nullopt},
      {"too long after a prefix", "0x1'0000'0000", IDR_DEC, std::nullopt},
      {"thirty-three binary digits", "1" + std::string(32, '0'), IDR_BIN, std::nullopt},
      {"twelve octal digits", "777777777777", IDR_OCT, std::nullopt},
  };
  for (const PasteCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.szText + "\"");
    ExpectNumber(ParsePastedNumber(c.szText, c.idBase), c.want);
  }
}

// Typed through the cycle, the keys give the number pasted, digit for digit:
// the entry drops none of them.
TEST(PastedNumber, KeysTypedThroughTheCycleGiveTheNumber) {
  struct Case {
    const char* name;
    const char* szText;
    const char* szStart;  // keys before the paste
    const char* line;
  };
  // In -0x10 the keys 1 and 0 make sixteen, and the sign change then turns it into the pattern
  // FFFF'FFF0. The last row starts with F typed in hexadecimal; the paste must show 5, not F5.
  const Case cases[] = {
      {"grouped decimal with its point", "1,234,567.", "", "  1,234,567."},
      {"a full decimal entry with a point", "0.12345678901", "", "0.12345678901"},
      {"a full decimal entry with a sign", "-123456789012", "", "-123,456,789,012"},
      {"hexadecimal through its prefix", "-0x10", "", "FFFF'FFF0"},
      {"a full binary entry", "0b1111'1111'1111'1111''1111'1111'1111'1110", "",
       "1111'1111'1111'1111''1111'1111'1111'1110"},
      {"a full octal entry", "0o37777777776", "", "37777777776"},
      {"a new operand, not more digits of the one typed", "42", "99", "42"},
      {"in the other bases too", "0x5", "{hex}F", "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": \"" + c.szText + "\"");
    CalcCycle cycle;
    cycle.Run(c.szStart);
    // Read after the start keys have run, since {hex} among them changes the base the text is
    // parsed in.
    const auto number = ParsePastedNumber(c.szText, calc.idBase);
    // Guards the dereference below. Here ASSERT leaves the whole test, so the remaining cases do
    // not run after a failure.
    ASSERT_TRUE(number.has_value());
    TypeThrough(cycle, *number);
    EXPECT_EQ(cycle.Line(), c.line);
  }
}

TEST(ToggledBit, KeysThatTypeTheToggledValue) {
  struct Case {
    const char* name;
    // Decimal text in every row, also when idBase is another base.
    const char* szValue;
    Base idBase;
    // Counted from 0 for the lowest bit to 31 for the highest; -1 and 32 give no number.
    int bit;
    std::optional<Typed> want;
  };
  // The bit is flipped in the 32-bit pattern of the value: 5 is 101, and flipping bit 1 gives 111,
  // which is 7. In decimal the sign of the input decides how the new pattern reads. From -1,
  // flipping bit 0 gives -2, typed as 2 and a sign change; from 4294967295, the same pattern, it
  // gives 4294967294. The other bases type the pattern itself and need no sign.
  const std::vector<Case> cases = {
      {"sets a bit", "5", IDR_DEC, 1, Typed{IDR_DEC, false, false, "7"}},
      {"clears a bit", "5.", IDR_DEC, 0, Typed{IDR_DEC, false, false, "4"}},
      {"bit 31 of zero is unsigned in decimal", "0", IDR_DEC, 31,
       Typed{IDR_DEC, false, false, "2147483648"}},
      {"a negative value stays signed", "-1", IDR_DEC, 0, Typed{IDR_DEC, false, true, "2"}},
      {"until the sign bit goes", "-1", IDR_DEC, 31, Typed{IDR_DEC, false, false, "2147483647"}},
      {"the same pattern from above stays unsigned", "4294967295", IDR_DEC, 0,
       Typed{IDR_DEC, false, false, "4294967294"}},
      {"hexadecimal types the pattern", "255", IDR_HEX, 8, Typed{IDR_HEX, false, false, "1FF"}},
      {"bit 31 in hexadecimal", "0", IDR_HEX, 31, Typed{IDR_HEX, false, false, "80000000"}},
      {"binary of a negative value", "-1", IDR_BIN, 31,
       Typed{IDR_BIN, false, false, std::string(31, '1')}},
      {"octal", "8", IDR_OCT, 3, Typed{IDR_OCT, false, false, "0"}},
      {"not whole", "2.5", IDR_DEC, 0, std::nullopt},
      {"outside the 32-bit view", "4294967296", IDR_HEX, 0, std::nullopt},
      {"no bit 32", "0", IDR_DEC, 32, std::nullopt},
      {"no bit -1", "0", IDR_DEC, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.szValue + " bit " + std::to_string(c.bit));
    ExpectNumber(ToggledBitNumber(c.szValue, c.idBase, c.bit), c.want);
  }
}

TEST(ToggledBit, TypedThroughTheCycleReplacesTheOperand) {
  CalcCycle cycle;
  cycle.Run("1{sign}");
  // The optional is dereferenced unchecked: -1 is whole and fits in 32 bits, and bit 0 exists.
  TypeThrough(cycle, *ToggledBitNumber(TextOf(calc.szCurrent), calc.idBase, 0));
  EXPECT_EQ(cycle.Line(), "-2");
  cycle.Run("{hex}");
  // -2 is FFFFFFFE, and flipping bit 31 leaves 7FFFFFFE.
  TypeThrough(cycle, *ToggledBitNumber(TextOf(calc.szCurrent), calc.idBase, 31));
  EXPECT_EQ(cycle.Line(), "7FFF'FFFE");
}
