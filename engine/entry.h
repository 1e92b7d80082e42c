// Operand entry: digits, the point and the sign change, in the current base.
#pragma once

#include "calc_state.h"

// code: "0"-"9", "A"-"F", "." or KEY_SIGN.
void CalcEnterChar(KeyCode code);
// A digit the base refuses, or one past the entry limit, is dropped.
void CalcAppendDigit(char digit);
void CalcNegate();
// While digits are typed, drops the entry's last character as shown ("1.5"
// gives "1.", "1F" gives "1"); a text left without a digit is "0". Does
// nothing when no operand is being typed.
void CalcBackspace();
// szCurrent := szEntry read in the current base (a copy in decimal).
void CalcEntryToCurrent();
