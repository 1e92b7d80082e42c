// Functions of the current value: square root, reciprocal, complement and
// the two digit shifts of the value written in the current base.
#pragma once

void CalcSqrt();
void CalcReciprocal();
void CalcNot();
void CalcShiftRight();
void CalcShiftLeft();
