// The paper tape: what was computed in this session, line by line, as a
// desk calculator's roll prints it. It watches the action cycle and never
// changes a result; it lives in memory only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/action.h"
#include "engine/calc_state.h"

struct TapeLine {
  std::string szText;     // in the window's code page
  std::string szNumber;   // the line's number as a paste reads it; empty for none
  Base idBase = IDR_DEC;  // the base szNumber is written in
};

class Tape {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  // Whether the action can add a line: only then is the state before it
  // worth keeping.
  static bool Watches(CalcAction action);
  // The lines an action that ran adds: each operand with the operator that
  // followed it, each result after "=", each function applied, "Error"
  // where an evaluation failed, a rule after All Clear. Chains and repeated
  // "=" appear with the operands the engine used.
  void Observe(const CalcState& before, CalcAction action, const CalcState& after);

  const std::deque<TapeLine>& Lines() const { return lines_; }
  // Every line, each ending in a newline.
  std::string Text() const;
  // Counts every change, so a view redraws only after one.
  std::size_t Generation() const { return generation_; }
  void Clear();

 private:
  void Add(std::string szText, std::string szNumber = {}, Base idBase = IDR_DEC);
  void AddNumber(const CalcState& state, std::string_view szMark);
  void AddResult(const CalcState& after);

  std::deque<TapeLine> lines_;
  std::size_t generation_ = 0;
};
