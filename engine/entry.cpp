#include "entry.h"

#include "numtext/base_convert.h"

namespace {

// After "Display Error" in hexadecimal, octal or binary the entry keeps the
// decimal text it had: "1.5", "4294967296", or "5000000000" (octal digits
// only, but the decimal text of a value octal cannot show).
bool IsTextOfBase(const WordRow& word, Base idBase, std::string_view entry) {
  if (idBase == IDR_DEC) return true;
  const BaseRow& row = BaseRowOf(idBase);
  if (entry.empty() || entry.size() > EntryLength(word, idBase)) return false;
  for (const char ch : entry) {
    if (!IsDigitIn(static_cast<KeyCode>(ch), idBase)) return false;
  }
  if (entry != TextOf(calc.szCurrent)) return true;
  ValueText shown{};
  return DecToBase(word, row.nRadix, entry, shown) == 0;
}

}  // namespace

void CalcAppendDigit(char digit) {
  if (!IsDigitIn(static_cast<KeyCode>(digit), calc.idBase)) return;
  const WordRow& word = CalcWord();
  // Extending such a text gave "1055" for 1.5, Hex, 5.
  if (!IsTextOfBase(word, calc.idBase, TextOf(calc.szEntry))) CopyText(calc.szEntry, "0");

  const std::string_view entry = TextOf(calc.szEntry);
  std::size_t limit = EntryLength(word, calc.idBase);
  if (!entry.empty() && entry.front() == '-') ++limit;
  if (entry.find('.') != std::string_view::npos) ++limit;

  std::size_t n = entry.size();
  if (n == limit) return;
  if (entry == "0") n = 0;  // the digit replaces a lone zero
  // A text longer than the limit (a long result written back by the
  // display) is cut to it, and the digit beyond the cut is lost.
  std::size_t end = n + 1 < limit ? n + 1 : limit;
  if (end > word.cchValue) end = word.cchValue;
  calc.szEntry[n] = digit;
  calc.szEntry[end] = '\0';
  CalcEntryToCurrent();
}

void CalcEntryToCurrent() {
  if (calc.idBase == IDR_DEC) {
    calc.szCurrent = calc.szEntry;
  } else {
    BaseToDec(CalcWord(), BaseRowOf(calc.idBase).nRadix, TextOf(calc.szEntry), calc.szCurrent);
  }
}

void CalcNegate() {
  const std::string_view current = TextOf(calc.szCurrent);
  ValueText negated{};
  if (!current.empty() && current.front() == '-') {
    CopyText(negated, current.substr(1));
  } else if (!current.empty() && current.front() == '0' && current.size() <= 2) {
    return;  // "0" and "0." get no sign
  } else if (current.size() >= CalcWord().cchValue) {
    return;  // no room left for the sign
  } else {
    negated[0] = '-';
    current.copy(negated.data() + 1, current.size());
  }
  calc.szCurrent = negated;
}

void CalcEnterChar(KeyCode code) {
  if (code == '.') {
    const std::string_view current = TextOf(calc.szCurrent);
    if (current.find('.') == std::string_view::npos && current.size() < CalcWord().cchValue) {
      calc.szCurrent[current.size()] = '.';
      calc.szCurrent[current.size() + 1] = '\0';
    }
  } else if (code == KEY_SIGN) {
    CalcNegate();
  } else {
    CalcAppendDigit(static_cast<char>(code));
  }
}
