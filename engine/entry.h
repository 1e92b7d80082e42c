// Operand entry: digits, the point and the sign change, in the current base.
#pragma once

#include "calc_state.h"

// code: "0"-"9", "A"-"F", "." or KEY_SIGN.
void CalcEnterChar(KeyCode code);
// A digit the base refuses, or one past the entry limit, is dropped.
void CalcAppendDigit(char digit);
void CalcNegate();
// szCurrent := szEntry read in the current base (a copy in decimal).
void CalcEntryToCurrent();
