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

class ActionOutlet {
 public:
  // All Clear began a new calculation.
  virtual void Cleared() = 0;
  // An operand went into the calculation, followed by an operator or "="
  // (its key code).
  virtual void Operand(const ShownValue& value, KeyCode op) = 0;
  // A function was applied to the value shown; its result follows.
  virtual void Function(const ShownValue& value, CalcFunction fn) = 0;
  // What "=" or a function gave.
  virtual void Result(const ShownValue& value) = 0;
  // An evaluation or a function failed: the display shows "Error".
  virtual void Failed() = 0;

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
