#include "dispatch.h"

#include <algorithm>

#include "entry.h"
#include "memory.h"
#include "operations.h"
#include "unary.h"
#include "value_text.h"

namespace {

bool IsEntryCode(KeyCode code) {
  return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F') || code == '.';
}

bool IsOperatorCode(KeyCode code) {
  switch (code) {
    case '+':
    case '-':
    case '*':
    case '/':
    case KEY_AND:
    case KEY_OR:
    case KEY_XOR:
      return true;
    default:
      return false;
  }
}

}  // namespace

bool CalcTypeChar(unsigned char ch) {
  if (ch == 13) ch = '=';
  if (ch == 27) ch = KEY_CE;
  if (ch >= 'a' && ch <= 'f') ch = static_cast<unsigned char>(ch - 'a' + 'A');
  const auto end = KeyCodeTable.end() - 1;  // the terminator never matches
  if (std::find(KeyCodeTable.begin(), end, ch) == end) return false;
  CalcPressKey(ch);
  return true;
}

void CalcPressKey(KeyCode code) {
  if (IsEntryCode(code)) {
    if (!calc.fEntering) {
      CopyText(calc.szEntry, "0");
      CopyText(calc.szCurrent, "0");
    }
    CalcEnterChar(code);
    calc.fEntering = true;
  } else if (IsOperatorCode(code)) {
    CalcSetOperator(code);
    calc.fEntering = false;
  } else {
    switch (code) {
      case KEY_SIGN:
        CalcEnterChar(code);
        break;
      case '=':
        CalcEquals();
        break;
      case KEY_SQRT:
        CalcSqrt();
        calc.fEntering = false;
        break;
      case KEY_MRCL:
        calc.szCurrent = calc.szMemory;
        calc.fEntering = false;
        NormalizeValueText(calc.szCurrent);
        break;
      case KEY_MADD:
        MemAdd();
        calc.fEntering = false;
        NormalizeValueText(calc.szCurrent);
        break;
      case KEY_MSUB:
        MemSubtract();
        calc.fEntering = false;
        NormalizeValueText(calc.szCurrent);
        break;
      case KEY_MCLR:
        MemClear();
        break;
      case KEY_CE:
        CalcClearEntry();
        break;
      default:  // "%" is accepted and does nothing
        break;
    }
  }
}

void CalcClearEntry() {
  calc.fEntering = false;
  calc.fNewOperand = true;
  if (calc.chPendingOp != 0) {
    calc.szCurrent = calc.szLeft;
    NormalizeValueText(calc.szCurrent);
    calc.chPendingOp = 0;
  } else {
    CopyText(calc.szCurrent, "0");
  }
  CopyText(calc.szLastOperand, "0");
  CopyText(calc.szEntry, "0");
  calc.fError = false;
}

void CalcAllClear() {
  calc.fEntering = false;
  calc.fNewOperand = true;
  for (ValueText* text : {&calc.szCurrent, &calc.szEntry, &calc.szLeft, &calc.szLastOperand}) {
    CopyText(*text, "0");
  }
  calc.chPendingOp = 0;
  calc.fError = false;
  MemClear();
}
