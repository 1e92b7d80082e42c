#include "plain_value.h"

#include "numtext/base_convert.h"

namespace {

void PlainDecimal(std::string_view szValue, DisplayText& szOut) {
  std::size_t len = 0;
  const auto put = [&](std::string_view sz) {
    for (const char ch : sz) {
      if (len < kDisplayCapacity) szOut[len++] = ch;
    }
  };
  const bool fNegative = szValue.starts_with('-');
  std::string_view digits = fNegative ? szValue.substr(1) : szValue;
  if (digits.ends_with('.')) digits.remove_suffix(1);  // "15." is 15
  if (fNegative) put("-");
  if (digits.empty() || digits.front() == '.') put("0");  // ".125", and "." alone
  put(digits);
  szOut[len] = '\0';
}

}  // namespace

int PlainValueText(std::string_view szValue, Base idBase, DisplayText& szOut) {
  if (idBase == IDR_DEC) {
    PlainDecimal(szValue, szOut);
    return 0;
  }
  ValueText digits{};
  if (DecToBase(idBase, szValue, digits) != 0) {
    szOut[0] = '\0';
    return 1;
  }
  CopyText(szOut, TextOf(digits));
  return 0;
}
