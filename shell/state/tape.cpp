#include "tape.h"

#include "numtext/base_convert.h"
#include "numtext/plain_value.h"
#include "numtext/value_text.h"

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
    case 0:
      return {};
    default:
      return {reinterpret_cast<const char*>(&kKeyRows[kRowOfCode[op]].code), 1};
  }
}

std::string_view PrefixOf(Base idBase) {
  switch (idBase) {
    case IDR_HEX:
      return "0x";
    case IDR_OCT:
      return "0o";
    case IDR_BIN:
      return "0b";
    default:
      return {};
  }
}

// The function an action applies to the value shown, or nothing.
std::string_view FunctionMark(const CalcState& before, CalcAction action, KeyCode code) {
  switch (action.op) {
    case CalcOp::ShiftRight:
      return "SHR";
    case CalcOp::ShiftLeft:
      return "SHL";
    case CalcOp::Not:
      return "NOT";
    case CalcOp::Reciprocal:
      return "1/x";
    default:
      break;
  }
  if (code == KEY_SQRT) return "\xFB";  // the square root sign
  // While digits are typed the sign belongs to the operand.
  if (code == KEY_SIGN && !before.fEntering) return "+/-";
  return {};
}

// The key code a PressKey or an accepted TypeChar ran.
KeyCode CodeOf(CalcAction action) {
  if (action.op == CalcOp::PressKey) return static_cast<KeyCode>(action.value);
  if (action.op != CalcOp::TypeChar || action.value > 0xFF) return 0;
  const std::uint8_t row = kRowOfTyped[action.value];
  return row == kNoKey ? 0 : kKeyRows[row].code;
}

}  // namespace

bool Tape::Watches(CalcAction action) {
  switch (action.op) {
    case CalcOp::AllClear:
    case CalcOp::ShiftRight:
    case CalcOp::ShiftLeft:
    case CalcOp::Not:
    case CalcOp::Reciprocal:
      return true;
    case CalcOp::PressKey:
    case CalcOp::TypeChar: {
      const KeyCode code = CodeOf(action);
      const KeyRow* row = KeyRowOf(code);
      return row != nullptr && (row->op == KeyOp::Operator || row->op == KeyOp::Equals ||
                                row->op == KeyOp::Sqrt || row->op == KeyOp::Sign);
    }
    default:
      return false;
  }
}

void Tape::Observe(const CalcState& before, CalcAction action, const CalcState& after) {
  if (action.op == CalcOp::AllClear) {
    Add(std::string(szRule));
    return;
  }
  const KeyCode code = CodeOf(action);
  if (const std::string_view szMark = FunctionMark(before, action, code); !szMark.empty()) {
    AddNumber(before, szMark);
    AddResult(after);
    return;
  }
  const KeyRow* row = KeyRowOf(code);
  if (row == nullptr) return;
  if (row->op == KeyOp::Operator) {
    AddNumber(before, OperatorMark(code));
    if (after.fError) Add(std::string(szError));
  } else if (row->op == KeyOp::Equals) {
    // A repeated "=" runs the last operator again on the operand it kept.
    if (before.chPendingOp == 0 && before.chLastOp != 0) {
      CalcState left = before;
      left.szCurrent = before.szLastOperand;
      AddNumber(left, OperatorMark(before.chLastOp));
    }
    AddNumber(before, "=");
    AddResult(after);
  }
}

void Tape::AddNumber(const CalcState& state, std::string_view szMark) {
  // The kept left operand of a repeated "=" has its fraction zeros.
  const std::string_view szValue = TrimValueText(TextOf(state.szCurrent));
  std::string szNumber;
  Base idBase = IDR_DEC;
  ValueText digits{};
  if (state.idBase != IDR_DEC &&
      DecToBase(WordRowOf(state.idWord), BaseRowOf(state.idBase).nRadix, szValue, digits) == 0) {
    idBase = state.idBase;
    szNumber = std::string(PrefixOf(idBase)) + std::string(TextOf(digits));
  } else {
    DisplayText plain{};
    PlainValueText(szValue, plain);
    szNumber = TextOf(plain);
  }
  std::string szText = szNumber;
  if (!szMark.empty()) (szText += ' ') += szMark;
  Add(std::move(szText), std::move(szNumber), idBase);
}

void Tape::AddResult(const CalcState& after) {
  if (after.fError) {
    Add(std::string(szError));
    return;
  }
  AddNumber(after, {});
  lines_.back().szText.insert(0, "= ");
}

void Tape::Add(std::string szText, std::string szNumber, Base idBase) {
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
  ++generation_;
}
