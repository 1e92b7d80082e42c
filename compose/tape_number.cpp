/*
 * Writes a value in its own base with a prefix, or in plain decimal when the conversion fails. The
 * returned base names the one really written, so a hexadecimal value that cannot be converted
 * comes back marked IDR_DEC.
 */
#include "tape_number.h"

#include "numtext/base_convert.h"
#include "numtext/plain_value.h"

namespace {

std::string_view PrefixOf(Base idBase) {
  switch (idBase) {
    case IDR_HEX:
      return "0x";
    case IDR_OCT:
      return "0o";
    case IDR_BIN:
      return "0b";
    default:
      return {};
  }
}

}  // namespace

TapeNumber ComposeTapeNumber(const ShownValue& value) {
  // The kept left operand of a repeated "=" has its fraction zeros.
  const std::string_view szValue = TrimValueText(TextOf(value.szValue));
  const Base idBase = value.idBase;
  ValueText digits{};
  // Decimal values fail the first test and skip the conversion.
  if (idBase != IDR_DEC &&
      DecToBase(WordRowOf(value.idWord), BaseRowOf(idBase).nRadix, szValue, digits) == 0) {
    return {std::string(PrefixOf(idBase)) + std::string(TextOf(digits)), idBase};
  }
  DisplayText plain{};
  PlainValueText(szValue, plain);
  return {std::string(TextOf(plain)), IDR_DEC};
}
