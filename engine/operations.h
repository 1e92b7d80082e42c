// Binary operations: left-to-right chains, "=" with its repeat, range tests.
#pragma once

#include "calc_state.h"

// op: "+", "-", "*", "/", KEY_AND, KEY_OR or KEY_XOR.
void CalcSetOperator(KeyCode op);
void CalcEquals();
// Applies chPendingOp to szLeft and szCurrent; a failure sets fError and
// stores nothing.
void CalcEvaluate();
