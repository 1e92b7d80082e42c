// Binary operations: left-to-right chains, "=" with its repeat, range tests.
#pragma once

#include "action_outlet.h"
#include "calc_state.h"

// op: "+", "-", "*", "/", KEY_AND, KEY_OR or KEY_XOR. The operands and
// results go to outlet, when there is one.
void CalcSetOperator(KeyCode op, ActionOutlet* outlet = nullptr);
void CalcEquals(ActionOutlet* outlet = nullptr);
// Applies chPendingOp to szLeft and szCurrent; a failure sets fError and
// stores nothing.
void CalcEvaluate();
