/*
 * Turns what the action cycle reports into lines of text for the tape. Values go through
 * AddNumber, which also keeps the bare number and its base beside the printed text; rules and
 * errors go straight to Add. Both end in Add, which bounds the roll and moves the generation on.
 */
#include "tape.h"

#include "compose/tape_number.h"

namespace {

// A rule across the roll, in the window's code page (box drawing).
constexpr std::string_view szRule = "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4";
constexpr std::string_view szError = "Error";

std::string_view OperatorMark(KeyCode op) {
  switch (op) {
    case KEY_AND:
      return "AND";
    case KEY_OR:
      return "OR";
    case KEY_XOR:
      return "XOR";
    default:
      return {reinterpret_cast<const char*>(&kKeyRows[kRowOfCode[op]].code), 1};
  }
}

std::string_view FunctionMark(CalcFunction fn) {
  switch (fn) {
    case CalcFunction::ShiftRight:
      return "SHR";
    case CalcFunction::ShiftLeft:
      return "SHL";
    case CalcFunction::Not:
      return "NOT";
    case CalcFunction::Reciprocal:
      return "1/x";
    case CalcFunction::Sqrt:
      return "\xFB";  // the square root sign
    case CalcFunction::Negate:
      return "+/-";
  }
  // A value outside the enumeration gets an empty mark, and AddNumber then adds no trailing space.
  return {};
}

}  // namespace

void Tape::Cleared() { Add(std::string(szRule)); }

void Tape::Operand(const ShownValue& value, KeyCode op) { AddNumber(value, {}, OperatorMark(op)); }

void Tape::Function(const ShownValue& value, CalcFunction fn) {
  AddNumber(value, {}, FunctionMark(fn));
}

void Tape::Result(const ShownValue& value) { AddNumber(value, "= ", {}); }

void Tape::Failed() { Add(std::string(szError)); }

void Tape::AddNumber(const ShownValue& value, std::string_view szBefore, std::string_view szMark) {
  TapeNumber number = ComposeTapeNumber(value);
  // A result of 12 prints as "= 12" but keeps "12" as its number.
  std::string szText(szBefore);
  szText += number.szText;
  if (!szMark.empty()) (szText += ' ') += szMark;
  Add(std::move(szText), std::move(number.szText), number.idBase);
}

void Tape::Add(std::string szText, std::string szNumber, Base idBase) {
  // A full roll drops its oldest line and stays at 1000, so its size cannot show a change; the
  // generation can.
  if (lines_.size() == kMaxLines) lines_.pop_front();
  lines_.push_back({std::move(szText), std::move(szNumber), idBase});
  ++generation_;
}

std::string Tape::Text() const {
  std::string szText;
  for (const TapeLine& line : lines_) (szText += line.szText) += '\n';
  return szText;
}

void Tape::Clear() {
  lines_.clear();
  // Counts on instead of restarting at 0, so a view cannot mistake the emptied tape for one it
  // drew before.
  ++generation_;
}
