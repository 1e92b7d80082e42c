// What an action did to the calculation, told by the engine as it goes to
// whatever keeps a record of it (the paper tape), as the display outlet is
// told what to show.
#pragma once

#include <cstdint>

#include "calc_state.h"

// A value of the calculation as the state holds it, with the base and the
// word it is shown in.
struct ShownValue {
  ValueText szValue;
  Base idBase = IDR_DEC;
  WordSize idWord = WordSize::Bits32;
};
inline ShownValue Shown(const ValueText& szValue) { return {szValue, calc.idBase, calc.idWord}; }

// The functions that apply to the value shown and give a result at once.
enum class CalcFunction : std::uint8_t { ShiftRight, ShiftLeft, Not, Reciprocal, Sqrt, Negate };

// An outlet overrides what it keeps a record of; the rest goes nowhere.
class ActionOutlet {
 public:
  // All Clear began a new calculation.
  virtual void Cleared() {}
  // An operand went into the calculation, followed by an operator or "="
  // (its key code).
  virtual void Operand(const ShownValue& /*value*/, KeyCode /*op*/) {}
  // A function was applied to the value shown; its result follows.
  virtual void Function(const ShownValue& /*value*/, CalcFunction /*fn*/) {}
  // What "=" or a function gave.
  virtual void Result(const ShownValue& /*value*/) {}
  // An evaluation or a function failed: the display shows "Error".
  virtual void Failed() {}

 protected:
  ~ActionOutlet() = default;
};

// The result of what just ran, or its failure.
inline void TellResult(ActionOutlet* outlet) {
  if (outlet == nullptr) return;
  if (calc.fError) {
    outlet->Failed();
  } else {
    outlet->Result(Shown(calc.szCurrent));
  }
}
