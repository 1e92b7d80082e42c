/*
 * Turns a typed character or key code into a change of calc, using the key's row to choose the
 * handler. The handlers share fEntering, which decides whether the next digit extends the operand
 * on show or starts a new one. It is separate from fNewOperand, which tells the next operator
 * whether to take the value as its left side or to evaluate first.
 */
#include "dispatch.h"

#include <cstdint>

#include "entry.h"
#include "memory.h"
#include "numtext/value_text.h"
#include "operations.h"
#include "unary.h"

bool CalcTypeChar(unsigned char ch, ActionOutlet* outlet) {
  // Lower-case "a"-"f", carriage return and escape type their keys too.
  const std::uint8_t row = kRowOfTyped[ch];
  // kNoKey is 255, far past the 33 rows, so it must be caught before it is used as an index.
  if (row == kNoKey) return false;
  CalcPressKey(kKeyRows[row].code, outlet);
  return true;
}

void CalcPressKey(KeyCode code, ActionOutlet* outlet) {
  const KeyRow* row = KeyRowOf(code);
  if (row == nullptr) return;
  switch (row->op) {
    case KeyOp::Enter:
      // Both texts restart because digits extend szEntry while the point is appended to szCurrent.
      // After 12 and "+", a 3 gives "3" and not "123".
      if (!calc.fEntering) {
        CopyText(calc.szEntry, "0");
        CopyText(calc.szCurrent, "0");
      }
      CalcEnterChar(code);
      calc.fEntering = true;
      break;
    case KeyOp::Sign: {
      // While digits are typed the sign belongs to the operand; otherwise
      // it is a function of the value shown.
      ActionOutlet* function = calc.fEntering ? nullptr : outlet;
      if (function != nullptr) function->Function(Shown(calc.szCurrent), CalcFunction::Negate);
      CalcEnterChar(code);
      // While digits are typed function is null, and TellResult returns at once.
      TellResult(function);
      break;
    }
    case KeyOp::Operator:
      CalcSetOperator(code, outlet);
      calc.fEntering = false;
      break;
    case KeyOp::Equals:
      CalcEquals(outlet);
      break;
    case KeyOp::Sqrt:
      if (outlet != nullptr) outlet->Function(Shown(calc.szCurrent), CalcFunction::Sqrt);
      CalcSqrt();
      TellResult(outlet);
      calc.fEntering = false;
      break;
    case KeyOp::MemRecall:
      calc.szCurrent = calc.szMemory;
      calc.fEntering = false;
      NormalizeValueText(calc.szCurrent);
      break;
    case KeyOp::MemAdd:
      MemAdd();
      calc.fEntering = false;
      NormalizeValueText(calc.szCurrent);
      break;
    case KeyOp::MemSubtract:
      MemSubtract();
      calc.fEntering = false;
      NormalizeValueText(calc.szCurrent);
      break;
    // fEntering is left as it is, so typing goes on: 12, memory clear, 3 gives 123.
    case KeyOp::MemClear:
      MemClear();
      break;
    case KeyOp::ClearEntry:
      CalcClearEntry();
      break;
    case KeyOp::Nothing:  // "%" is accepted and does nothing
      break;
  }
}

// The value stays on show until the next digit or point replaces it.
void CalcNewOperand() { calc.fEntering = false; }

void CalcClearEntry() {
  calc.fEntering = false;
  calc.fNewOperand = true;
  // With an operator pending, the left operand comes back and the operator is dropped: 12, "+", 5,
  // then clear entry shows 12.
  if (calc.chPendingOp != 0) {
    calc.szCurrent = calc.szLeft;
    NormalizeValueText(calc.szCurrent);
    calc.chPendingOp = 0;
  } else {
    CopyText(calc.szCurrent, "0");
  }
  CopyText(calc.szLastOperand, "0");
  CopyText(calc.szEntry, "0");
  calc.fError = false;
}

// Goes further than CalcClearEntry by dropping the left operand and the memory too; the base and
// word size stay.
void CalcAllClear() {
  calc.fEntering = false;
  calc.fNewOperand = true;
  for (ValueText* text : {&calc.szCurrent, &calc.szEntry, &calc.szLeft, &calc.szLastOperand}) {
    CopyText(*text, "0");
  }
  calc.chPendingOp = 0;
  calc.fError = false;
  MemClear();
}
