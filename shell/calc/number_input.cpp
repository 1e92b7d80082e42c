#include "number_input.h"

#include "base_select.h"
#include "engine/typed_number.h"
#include "numtext/plain_value.h"
#include "resources/ids.h"
#include "state/shell_state.h"
#include "update_display.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

// Key by key through the cycle, as typed: the entry limits and range rules
// apply unchanged.
void TypeNumber(HWND hwnd, const TypedNumber& number) {
  if (number.fSwitchBase) SelectBase(hwnd, number.idBase);
  RunActionAndDisplay(hwnd, {CalcOp::NewOperand, 0});
  for (const char ch : TextOf(number.szKeys)) {
    RunActionAndDisplay(hwnd, {CalcOp::PressKey, static_cast<KeyCode>(ch)});
  }
  if (number.fNegative) RunActionAndDisplay(hwnd, {CalcOp::PressKey, KEY_SIGN});
}

}  // namespace

// What the display shows: an "Error" stays on show after the key release
// that cleared its flag, and nothing is copied from it.
void CopyValue(HWND hwnd) {
  DisplayText szText{};
  if (PlainValueText(WinQueryDlgItemText(hwnd, IDT_DISPLAY), szText) == 0) {
    WinSetClipbrdText(shell.hab, TextOf(szText));
  }
}

void PasteValue(HWND hwnd) {
  const auto number = ParsePastedNumber(WinQueryClipbrdText(shell.hab), calc.idBase, CalcWord());
  if (!number) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    return;
  }
  TypeNumber(hwnd, *number);
}

void TypeInNumber(HWND hwnd, std::string_view szText, Base idBase) {
  auto number = ParsePastedNumber(szText, idBase, CalcWord());
  if (!number) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    return;
  }
  number->fSwitchBase = number->idBase != calc.idBase;
  TypeNumber(hwnd, *number);
}

void ToggleBit(HWND hwnd, int bit) {
  if (const auto number = ToggledBitNumber(TextOf(calc.szCurrent), calc.idBase, bit, CalcWord())) {
    TypeNumber(hwnd, *number);
  }
}
