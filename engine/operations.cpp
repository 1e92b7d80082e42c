#include "operations.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "calc_state.h"
#include "exact.h"
#include "numtext/value_text.h"

namespace {

constexpr double kMax = 999999999.0;
constexpr double kRatio = 1.000000001e-09;

// A bitwise operand must be a whole number in the signed 32-bit range.
std::optional<std::uint32_t> PatternOf(double x) {
  if (!(x >= -2147483648.0 && x <= 2147483647.0) || std::trunc(x) != x) return std::nullopt;
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(x));
}

// The result of L op R, or nothing when the operation fails. The bounds are
// computed in double exactly as the tests read.
std::optional<double> Apply(KeyCode op, double L, double R) {
  switch (op) {
    case '+':
      if ((L > 0 && R > 0 && R > kMax - L) || (L < 0 && R < 0 && R < -kMax - L)) return {};
      return L + R;
    case '-':
      if ((L < 0 && R > 0 && R > L + kMax) || (L > 0 && R < 0 && R < L - kMax)) return {};
      return L - R;
    case '*':
      if (std::fabs(L) > 1.0 && std::fabs(R) > 1.0 && std::fabs(R) > kMax / std::fabs(L)) return {};
      return L * R;
    case '/':
      if (R == 0.0 || std::fabs(R) < std::fabs(L) * kRatio) return {};
      return L / R;
    case KEY_AND:
    case KEY_OR:
    case KEY_XOR: {
      const auto l = PatternOf(L);
      const auto r = PatternOf(R);
      if (!l || !r) return {};
      const std::uint32_t bits = op == KEY_AND ? (*l & *r) : op == KEY_OR ? (*l | *r) : (*l ^ *r);
      return static_cast<double>(bits);
    }
    default:
      return R;
  }
}

bool IsBitwise(KeyCode op) { return op == KEY_AND || op == KEY_OR || op == KEY_XOR; }

// L op R written into szOut; false when the operation fails.
bool Evaluate(const WordRow& word, KeyCode op, std::string_view szLeft, std::string_view szRight,
              ValueText& szOut) {
  if (word.fExact) return ApplyExact(word, op, szLeft, szRight, szOut);
  const auto result = Apply(op, ReadValue(szLeft), ReadValue(szRight));
  if (!result) return false;
  FormattedValue text;
  CopyText(szOut, FormatValue(*result, text));
  return true;
}

}  // namespace

void CalcEvaluate() {
  const KeyCode op = calc.chPendingOp;
  ValueText result{};
  if (!Evaluate(CalcWord(), op, TextOf(calc.szLeft), TextOf(calc.szCurrent), result)) {
    calc.fError = true;
  } else {
    calc.szCurrent = result;
    if (!IsBitwise(op)) calc.szLastOperand = calc.szLeft;
    calc.szLeft = calc.szCurrent;
  }
  NormalizeValueText(calc.szCurrent);
}

void CalcSetOperator(KeyCode op, ActionOutlet* outlet) {
  if (outlet != nullptr) outlet->Operand(Shown(calc.szCurrent), op);
  if (calc.fNewOperand) {
    calc.fNewOperand = false;
    calc.szLeft = calc.szCurrent;
  } else {
    CalcEvaluate();
    // A chain's result is shown, not told; only its failure is.
    if (calc.fError && outlet != nullptr) outlet->Failed();
  }
  calc.chPendingOp = op;
}

void CalcEquals(ActionOutlet* outlet) {
  calc.fEntering = false;
  if (calc.chPendingOp != 0) {
    calc.chLastOp = calc.chPendingOp;
  } else {
    // A repeated "=" runs the last operator again on the operand it kept.
    if (calc.chLastOp != 0 && outlet != nullptr) {
      outlet->Operand(Shown(calc.szLastOperand), calc.chLastOp);
    }
    calc.chPendingOp = calc.chLastOp;
    calc.szLeft = calc.szLastOperand;
  }
  if (outlet != nullptr) outlet->Operand(Shown(calc.szCurrent), '=');
  CalcEvaluate();
  TellResult(outlet);
  calc.chPendingOp = 0;
}
