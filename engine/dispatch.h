// The engine's single entry for keys.
#pragma once

#include "action_outlet.h"
#include "calc_state.h"

// True when the character was accepted and dispatched; the caller refreshes
// the display only then. What the key did goes to outlet, when there is one.
bool CalcTypeChar(unsigned char ch, ActionOutlet* outlet = nullptr);
void CalcPressKey(KeyCode code, ActionOutlet* outlet = nullptr);
void CalcClearEntry();
// A number typed in whole (a paste, a toggled bit) starts its own operand,
// as a digit does after an operator.
void CalcNewOperand();
void CalcAllClear();
