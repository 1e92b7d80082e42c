// The engine's single entry for keys.
#pragma once

#include "calc_state.h"

// True when the character was accepted and dispatched; the caller refreshes
// the display only then.
bool CalcTypeChar(unsigned char ch);
void CalcPressKey(KeyCode code);
void CalcClearEntry();
// A number typed in whole (a paste, a toggled bit) starts its own operand,
// as a digit does after an operator.
void CalcNewOperand();
void CalcAllClear();
