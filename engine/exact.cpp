#include "exact.h"

#include <cstdint>
#include <optional>

#include "numtext/base_convert.h"

namespace {

int Decimals(const WordRow& word) { return static_cast<int>(word.cchPrecision); }

// A bitwise operand: whole and inside the signed range, as a pattern.
std::optional<std::uint64_t> PatternOf(const WordRow& word, std::string_view szValue) {
  Int128 whole = 0;
  if (!ReadWholeText(szValue, whole)) {
    // Digits past 38 or a fraction: either way no pattern. A fraction of
    // zeros only ("5.000") reads as whole above.
    return std::nullopt;
  }
  const Int128 half = Int128{1} << (word.nBits - 1);
  if (whole < -half || whole >= half) return std::nullopt;
  return static_cast<std::uint64_t>(whole);
}

}  // namespace

bool InWordRange(const WordRow& word, const ExactValue& v) {
  const Int128 half = Int128{1} << (word.nBits - 1);
  return ExactCompare(v, ExactFromInt(-half)) >= 0 && ExactCompare(v, ExactFromInt(half - 1)) <= 0;
}

void WriteRounded(const WordRow& word, ExactValue v, ValueText& szOut) {
  ExactRound(v, Decimals(word), Decimals(word));
  WriteExact(v, szOut);
}

ExactValue ExactQuotient(const WordRow& word, const ExactValue& a, const ExactValue& b) {
  return ExactDivide(a, b, Decimals(word) + 1);
}

ExactValue ExactRoot(const WordRow& word, const ExactValue& a) {
  return ExactSqrt(a, Decimals(word) + 1);
}

bool ApplyExact(const WordRow& word, KeyCode op, std::string_view szLeft, std::string_view szRight,
                ValueText& szOut) {
  if (op == KEY_AND || op == KEY_OR || op == KEY_XOR) {
    const auto l = PatternOf(word, szLeft);
    const auto r = PatternOf(word, szRight);
    if (!l || !r) return false;
    std::uint64_t bits = op == KEY_AND ? (*l & *r) : op == KEY_OR ? (*l | *r) : (*l ^ *r);
    if (word.nBits < 64) bits &= (std::uint64_t{1} << word.nBits) - 1;
    // Read as unsigned: -1 XOR 0 is 2^n - 1.
    WriteExact(ExactFromInt(Int128{bits}), szOut);
    return true;
  }
  const ExactValue L = ReadExact(szLeft);
  const ExactValue R = ReadExact(szRight);
  ExactValue result;
  switch (op) {
    case '+':
      result = ExactAdd(L, R);
      break;
    case '-':
      result = ExactSubtract(L, R);
      break;
    case '*':
      result = ExactMultiply(L, R);
      break;
    case '/':
      if (IsZero(R)) return false;
      result = ExactQuotient(word, L, R);
      break;
    default:
      // No operation: "=" alone shows the value, rounded as a result.
      WriteRounded(word, R, szOut);
      return true;
  }
  ExactRound(result, Decimals(word), Decimals(word));
  if (!InWordRange(word, result)) return false;
  WriteExact(result, szOut);
  return true;
}
