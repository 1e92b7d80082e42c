#include "calc_state.h"

void CalcStart() {
  calc = CalcState{};
  CalcReset();
}

void CalcReset() {
  calc.fEntering = false;
  calc.fError = false;
  calc.fNewOperand = true;
  calc.chPendingOp = 0;
  CopyText(calc.szCurrent, "0");
  CopyText(calc.szEntry, "0");
  // A plain "0", unlike the "0." that clearing the memory stores.
  CopyText(calc.szMemory, "0");
}
