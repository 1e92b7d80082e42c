/*
 * Keeps the memory as decimal text in calc.szMemory, with fMemory set while it holds something
 * other than zero. Store, add and subtract each split on the word's fExact: exact words compute on
 * exact values and check the signed range, the others compute in double against kMax. A refused
 * result sets fError and leaves the register as it was.
 */
#include "memory.h"

#include <array>
#include <string_view>

#include "calc_state.h"
#include "exact.h"
#include "numtext/base_convert.h"
#include "numtext/grouping.h"
#include "numtext/value_text.h"

namespace {

constexpr double kMax = 999999999.0;

void StoreMemory(double r) {
  FormattedValue text;
  CopyText(calc.szMemory, FormatValue(r, text));
  calc.fMemory = r != 0.0;
}

// The exact words' memory: the result must lie in the signed range.
void StoreExact(const ExactValue& v) {
  const WordRow& word = CalcWord();
  if (!InWordRange(word, v)) {
    calc.fError = true;
    return;
  }
  WriteRounded(word, v, calc.szMemory);
  // Read back from the rounded text, so a value that rounds to zero counts as an empty memory.
  calc.fMemory = !IsZero(ReadExact(TextOf(calc.szMemory)));
}

}  // namespace

void MemStore() {
  if (CalcWord().fExact) return StoreExact(ReadExact(TextOf(calc.szCurrent)));
  const double v = ReadValue(TextOf(calc.szCurrent));
  // Only the upper bound is tested: a negative value of any size is stored.
  if (v > kMax) {
    calc.fError = true;
    return;
  }
  StoreMemory(v);
}

void MemAdd() {
  if (CalcWord().fExact) {
    return StoreExact(
        ExactAdd(ReadExact(TextOf(calc.szMemory)), ReadExact(TextOf(calc.szCurrent))));
  }
  const double m = ReadValue(TextOf(calc.szMemory));
  const double v = ReadValue(TextOf(calc.szCurrent));
  // Only operands of the same sign can pass the limit, so the room left is compared before adding.
  // With 999999990 in memory the room is 9, and adding 10 fails.
  if ((m > 0 && v > 0 && (kMax - m) < v) || (m < 0 && v < 0 && (-kMax - m) > v)) {
    calc.fError = true;
    return;
  }
  StoreMemory(m + v);
}

void MemSubtract() {
  if (CalcWord().fExact) {
    return StoreExact(
        ExactSubtract(ReadExact(TextOf(calc.szMemory)), ReadExact(TextOf(calc.szCurrent))));
  }
  const double m = ReadValue(TextOf(calc.szMemory));
  const double v = ReadValue(TextOf(calc.szCurrent));
  // Here opposite signs are the risk: with -999999990 in memory, subtracting 10 fails because m +
  // kMax is 9.
  if ((m < 0 && v > 0 && (m + kMax) < v) || (m > 0 && v < 0 && (m - kMax) > v)) {
    calc.fError = true;
    return;
  }
  StoreMemory(m - v);
}

void MemClear() {
  CopyText(calc.szMemory, "0.");
  calc.fMemory = false;
}

// Changes nothing in calc. show is called without a test, so the caller must pass an outlet.
void MemView(MessageOutlet show) {
  const BaseRow& base = BaseRowOf(calc.idBase);
  DisplayText value{};
  if (calc.idBase == IDR_DEC) {
    GroupThousands(TextOf(calc.szMemory), value);
  } else {
    ValueText digits{};
    DecToBase(CalcWord(), base.nRadix, TextOf(calc.szMemory), digits);
    CopyText(value, TextOf(digits));
  }
  // Trimmed like a value text; a grouped text keeps its leading spaces.
  const std::string_view text = TrimValueText(TextOf(value));

  constexpr std::string_view kPrefix = "Value in Memory - ";
  // The parts must fit in 96 characters: 64 binary digits make 18 + 6 + 2 + 64 = 90.
  std::array<char, 96> message{};
  std::size_t len = 0;
  for (std::string_view part : {kPrefix, base.szName, std::string_view(": "), text}) {
    part.copy(message.data() + len, part.size());
    len += part.size();
  }
  // The text points into the local buffer and has no terminator counted in, so the outlet must go
  // by its length and finish with it before returning.
  show("MEMORY", std::string_view(message.data(), len));
}
