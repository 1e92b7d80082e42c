#include "unary.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "calc_state.h"
#include "entry.h"
#include "exact.h"
#include "numtext/base_convert.h"
#include "numtext/value_text.h"

namespace {

// Stores r, written with eight decimals; a value too small to show becomes
// an unsigned "0.".
void StoreRounded(double r) {
  FormattedValue text;
  CopyText(calc.szCurrent, FormatValue(r, text));
  if (ReadValue(TextOf(calc.szCurrent)) == 0.0) CopyText(calc.szCurrent, "0.");
  NormalizeValueText(calc.szCurrent);
}

// The value in the current base, normalised; false when it cannot be
// written there.
bool ShiftText(ValueText& szText) {
  if (calc.idBase == IDR_DEC) {
    szText = calc.szCurrent;
  } else if (DecToBase(CalcWord(), BaseRowOf(calc.idBase).nRadix, TextOf(calc.szCurrent), szText) !=
             0) {
    return false;
  }
  NormalizeValueText(szText);
  return true;
}

void StoreShifted(const ValueText& szText) {
  calc.szEntry = szText;
  CalcEntryToCurrent();
}

bool HasDigit(std::string_view text) {
  return text.find_first_of("0123456789ABCDEF") != std::string_view::npos;
}

// The exact words' result, rounded; an unsigned "0." when too small to show.
void StoreExactRounded(const ExactValue& v) {
  WriteRounded(CalcWord(), v, calc.szCurrent);
  NormalizeValueText(calc.szCurrent);
}

}  // namespace

void CalcSqrt() {
  if (const WordRow& word = CalcWord(); word.fExact) {
    const ExactValue x = ReadExact(TextOf(calc.szCurrent));
    if (x.fNegative) {
      calc.fError = true;
    } else if (!IsZero(x)) {
      StoreExactRounded(ExactRoot(word, x));
    }
    return;
  }
  const double x = ReadValue(TextOf(calc.szCurrent));
  if (!(x >= 0.0)) {
    calc.fError = true;
    return;
  }
  if (x == 0.0) return;
  // Just above 1 the root is forced to 1 exactly.
  StoreRounded(x > 1.0 && x < 1.00000002 ? 1.0 : std::sqrt(x));
}

void CalcReciprocal() {
  if (const WordRow& word = CalcWord(); word.fExact) {
    const ExactValue x = ReadExact(TextOf(calc.szCurrent));
    if (!IsZero(x)) StoreExactRounded(ExactQuotient(word, ExactFromInt(1), x));
    return;
  }
  const double x = ReadValue(TextOf(calc.szCurrent));
  if (x == 0.0) return;
  StoreRounded(1.0 / x);
}

void CalcNot() {
  // Read modulo 2^n like a C integer of the word's n bits: sign, then digits
  // up to the first other character, so a fraction is cut toward zero.
  const std::string_view text = TextOf(calc.szCurrent);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool fNegative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) fNegative = text[i++] == '-';
  std::uint64_t v = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    v = v * 10u + static_cast<std::uint64_t>(text[i] - '0');
  }
  if (fNegative) v = 0u - v;
  const std::int64_t result = SignedPattern(~v, CalcWord().nBits);
  std::array<char, 24> out{};
  const auto res = std::to_chars(out.data(), out.data() + out.size(), result);
  CopyText(calc.szCurrent,
           std::string_view(out.data(), static_cast<std::size_t>(res.ptr - out.data())));
  NormalizeValueText(calc.szCurrent);
}

void CalcShiftRight() {
  ValueText text{};
  if (!ShiftText(text)) return;
  std::size_t n = TextOf(text).size();
  const std::size_t digits = (n > 0 && text[n - 1] == '.') ? n - 1 : n;
  if (digits < 1) return;
  text[digits - 1] = '\0';
  // ".5" and "-5" would leave a lone point or sign; both read as zero.
  if (!HasDigit(TextOf(text))) CopyText(text, "0");
  StoreShifted(text);
}

void CalcShiftLeft() {
  ValueText text{};
  if (!ShiftText(text)) return;
  const std::string_view view = TextOf(text);
  const std::size_t n = view.size();
  const WordRow& word = CalcWord();
  if ((calc.idBase == IDR_HEX || calc.idBase == IDR_BIN) && n == EntryLength(word, calc.idBase)) {
    return;
  }
  const std::size_t digits = (n > 0 && view.back() == '.') ? n - 1 : n;
  if (digits == 1 && view.front() == '0') return;
  if (calc.idBase == IDR_DEC) {
    const std::size_t signs = view.front() == '-' ? 1 : 0;
    if (view.find('.') == std::string_view::npos || view.back() == '.') {
      // Fifteen integer digits with 32-bit words stay exact in a double.
      if (digits - signs >= word.cchShiftDigits) return;
    }
  }
  if (digits >= word.cchValue) return;
  text[digits] = '0';
  text[digits + 1] = '\0';
  if (calc.idBase == IDR_DEC) NormalizeValueText(text);
  StoreShifted(text);
}
