/*
 * Carries a user action through the engine in a fixed order: reset the error flag, run the one
 * operation the action names, then rewrite the entry text from the resulting value. The operations
 * take their operands from the global calc and leave their results there, so the steps pass
 * nothing to each other but a yes or no on redrawing. The outlet is optional and hears of each
 * function before and after it runs.
 */
#include "action.h"

#include "calc_state.h"
#include "dispatch.h"
#include "entry.h"
#include "numtext/base_convert.h"
#include "unary.h"

namespace {

// A function of the value shown, told with its result.
void ApplyFunction(CalcFunction fn, void (*pfnApply)(), ActionOutlet* outlet) {
  // Told before pfnApply runs, since the function works on calc itself and the operand may be gone
  // afterwards.
  if (outlet != nullptr) outlet->Function(Shown(calc.szCurrent), fn);
  pfnApply();
  TellResult(outlet);
}

// Runs the operation; false when it was not one that changes what is shown.
bool RunOperation(CalcAction action, MessageOutlet pfnShowMessage, ActionOutlet* outlet) {
  switch (action.op) {
    case CalcOp::None:
      return false;
    case CalcOp::Refresh:
      return true;
    case CalcOp::PressKey:
      CalcPressKey(static_cast<KeyCode>(action.value), outlet);
      return true;
    case CalcOp::TypeChar:
      return CalcTypeChar(static_cast<unsigned char>(action.value), outlet);
    case CalcOp::AllClear:
      CalcAllClear();
      if (outlet != nullptr) outlet->Cleared();
      return true;
    case CalcOp::ShiftRight:
      ApplyFunction(CalcFunction::ShiftRight, CalcShiftRight, outlet);
      return true;
    case CalcOp::ShiftLeft:
      ApplyFunction(CalcFunction::ShiftLeft, CalcShiftLeft, outlet);
      return true;
    case CalcOp::Not:
      ApplyFunction(CalcFunction::Not, CalcNot, outlet);
      return true;
    case CalcOp::Reciprocal:
      ApplyFunction(CalcFunction::Reciprocal, CalcReciprocal, outlet);
      return true;
    case CalcOp::MemStore:
      MemStore();
      return true;
    case CalcOp::MemView:
      if (pfnShowMessage != nullptr) MemView(pfnShowMessage);
      return false;  // the message box is all it shows
    case CalcOp::SelectBase:
      // An id outside 109 to 112 leaves the base alone, yet the display is still redrawn.
      if (IsBase(action.value)) calc.idBase = action.value;
      return true;
    case CalcOp::NewOperand:
      CalcNewOperand();
      return true;
    case CalcOp::SelectWord:
      if (action.value == 32 || action.value == 64) {
        calc.idWord = action.value == 64 ? WordSize::Bits64 : WordSize::Bits32;
      }
      return true;
    case CalcOp::Backspace:
      CalcBackspace();
      return true;
  }
  return false;
}

}  // namespace

bool CalcRunAction(CalcAction action, MessageOutlet pfnShowMessage, ActionOutlet* outlet) {
  // An error stays on show across a base or word switch until the next key.
  if (action.op != CalcOp::SelectBase && action.op != CalcOp::SelectWord &&
      action.op != CalcOp::Refresh) {
    // Cleared before the operation runs, so that an error TellResult finds afterwards belongs to
    // this action and not to an earlier one.
    calc.fError = false;
  }
  // On false the sync is skipped and szEntry keeps its text.
  if (!RunOperation(action, pfnShowMessage, outlet)) return false;
  CalcSyncEntry();
  return true;
}

void CalcSyncEntry() {
  if (calc.idBase == IDR_DEC) {
    calc.szEntry = calc.szCurrent;
    return;
  }
  ValueText digits{};
  // Converted into a scratch text, because szEntry may change only when DecToBase returns 0. With
  // 31 typed and the base switched to hexadecimal, szEntry becomes "1F"; typing 2 then gives
  // "1F2", which is read back as 498.
  if (DecToBase(CalcWord(), BaseRowOf(calc.idBase).nRadix, TextOf(calc.szCurrent), digits) == 0) {
    calc.szEntry = digits;
  }
}
