// The calculator's whole working state.
#pragma once

#include "bases.h"
#include "keys.h"
#include "numtext/value_text.h"

struct CalcState {
  ValueText szCurrent{"0"};
  ValueText szEntry{"0"};
  ValueText szLeft{};
  KeyCode chPendingOp = 0;
  KeyCode chLastOp = 0;
  ValueText szLastOperand{};
  ValueText szMemory{"0"};
  bool fError = false;
  bool fMemory = false;
  Base idBase = IDR_DEC;
  bool fNewOperand = true;
  bool fEntering = false;
  WordSize idWord = WordSize::Bits32;
};

// The single instance, alive for the whole run.
inline CalcState calc;

void CalcReset();

// The row of the word size in use: read once per operation and handed on.
inline const WordRow& CalcWord() { return WordRowOf(calc.idWord); }
