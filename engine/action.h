// The action cycle: the one way into the engine for a user action. Every
// front end, the tests and the benchmark drive the engine through it.
#pragma once

#include <cstdint>

#include "action_outlet.h"
#include "memory.h"

enum class CalcOp : std::uint8_t {
  None,      // nothing runs; a key release, a menu item or a prefix key
  Refresh,   // nothing runs and fError stays; the display is drawn again
  PressKey,  // value: a KeyCode
  TypeChar,  // value: the character typed
  AllClear,
  ShiftRight,
  ShiftLeft,
  Not,
  Reciprocal,
  MemStore,
  MemView,     // the memory's value goes to the message outlet
  SelectBase,  // value: the base
  NewOperand,  // the next digit starts a new operand, as after an operator
  SelectWord,  // value: the word's bits, 32 or 64; the value is kept as it is
  Backspace,   // the last character typed is taken back
};

struct CalcAction {
  CalcOp op = CalcOp::None;
  std::uint16_t value = 0;
};

// Clears fError unless the action is a base or word switch or a refresh, runs one
// engine operation and brings szEntry in line with the value. True when the
// display is to be drawn: not after None, MemView or a rejected character.
// What the operation did to the calculation goes to outlet, when there is one.
bool CalcRunAction(CalcAction action, MessageOutlet pfnShowMessage = nullptr,
                   ActionOutlet* outlet = nullptr);

// szEntry := szCurrent written in the current base (a copy in decimal), left
// as it was when the base cannot show the value. Digit entry extends this
// text, so it is how a point, a sign change, a base switch or a result
// reaches the digits typed next.
void CalcSyncEntry();
