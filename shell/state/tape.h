// The paper tape: what was computed in this session, line by line, as a
// desk calculator's roll prints it. The action cycle tells it what each
// action did; it never changes a result and lives in memory only.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "engine/action_outlet.h"

struct TapeLine {
  std::string szText;     // in the window's code page
  std::string szNumber;   // the line's number as a paste reads it; empty for none
  Base idBase = IDR_DEC;  // the base szNumber is written in
};

// Each operand with the operator that followed it, each result after "=",
// each function applied, "Error" where an evaluation failed, a rule after
// All Clear. Chains and repeated "=" appear with the operands the engine
// used.
class Tape final : public ActionOutlet {
 public:
  static constexpr std::size_t kMaxLines = 1000;

  void Cleared() override;
  void Operand(const ShownValue& value, KeyCode op) override;
  void Function(const ShownValue& value, CalcFunction fn) override;
  void Result(const ShownValue& value) override;
  void Failed() override;

  const std::deque<TapeLine>& Lines() const { return lines_; }
  // Every line, each ending in a newline.
  std::string Text() const;
  // Counts every change, so a view redraws only after one.
  std::size_t Generation() const { return generation_; }
  void Clear();

 private:
  void Add(std::string szText, std::string szNumber = {}, Base idBase = IDR_DEC);
  void AddNumber(const ShownValue& value, std::string_view szBefore, std::string_view szMark);

  std::deque<TapeLine> lines_;
  std::size_t generation_ = 0;
};
