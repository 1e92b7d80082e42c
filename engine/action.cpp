#include "action.h"

#include "calc_state.h"
#include "dispatch.h"
#include "numtext/base_convert.h"
#include "unary.h"

namespace {

// Runs the operation; false when it was not one that changes what is shown.
bool RunOperation(CalcAction action, MessageOutlet pfnShowMessage) {
  switch (action.op) {
    case CalcOp::None:
      return false;
    case CalcOp::Refresh:
      return true;
    case CalcOp::PressKey:
      CalcPressKey(static_cast<KeyCode>(action.value));
      return true;
    case CalcOp::TypeChar:
      return CalcTypeChar(static_cast<unsigned char>(action.value));
    case CalcOp::AllClear:
      CalcAllClear();
      return true;
    case CalcOp::ShiftRight:
      CalcShiftRight();
      return true;
    case CalcOp::ShiftLeft:
      CalcShiftLeft();
      return true;
    case CalcOp::Not:
      CalcNot();
      return true;
    case CalcOp::Reciprocal:
      CalcReciprocal();
      return true;
    case CalcOp::MemStore:
      MemStore();
      return true;
    case CalcOp::MemView:
      if (pfnShowMessage != nullptr) MemView(pfnShowMessage);
      return false;  // the message box is all it shows
    case CalcOp::SelectBase:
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
  }
  return false;
}

}  // namespace

bool CalcRunAction(CalcAction action, MessageOutlet pfnShowMessage) {
  // An error stays on show across a base or word switch until the next key.
  if (action.op != CalcOp::SelectBase && action.op != CalcOp::SelectWord &&
      action.op != CalcOp::Refresh) {
    calc.fError = false;
  }
  if (!RunOperation(action, pfnShowMessage)) return false;
  CalcSyncEntry();
  return true;
}

void CalcSyncEntry() {
  if (calc.idBase == IDR_DEC) {
    calc.szEntry = calc.szCurrent;
    return;
  }
  ValueText digits{};
  if (DecToBase(CalcWord(), BaseRowOf(calc.idBase).nRadix, TextOf(calc.szCurrent), digits) == 0) {
    calc.szEntry = digits;
  }
}
