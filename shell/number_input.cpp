#include "number_input.h"

#include "client_display.h"
#include "commands.h"
#include "engine/dispatch.h"
#include "engine/typed_number.h"
#include "numtext/plain_value.h"
#include "shell_state.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

void Press(HWND hwnd, KeyCode code) {
  calc.fError = false;
  CalcPressKey(code);
  UpdateDisplay(hwnd);
}

// Key by key, as typed: the entry limits and range rules apply unchanged.
void TypeNumber(HWND hwnd, const TypedNumber& number) {
  if (number.fSwitchBase) SelectBase(hwnd, number.idBase);
  // A new operand, as a digit after an operator starts one.
  calc.fError = false;
  calc.fEntering = false;
  for (const char ch : TextOf(number.szKeys)) Press(hwnd, static_cast<KeyCode>(ch));
  if (number.fNegative) Press(hwnd, KEY_SIGN);
}

}  // namespace

// What the display shows: an "Error" stays on show after the key release
// that cleared its flag, and nothing is copied from it.
void CopyValue(HWND hwnd) {
  DisplayText szText{};
  if (PlainValueText(WinQueryDlgItemText(hwnd, IDT_DISPLAY), szText) == 0) {
    WinSetClipbrdText(hab, TextOf(szText));
  }
}

void PasteValue(HWND hwnd) {
  const auto number = ParsePastedNumber(WinQueryClipbrdText(hab), calc.idBase);
  if (!number) {
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    return;
  }
  TypeNumber(hwnd, *number);
}

void ToggleBit(HWND hwnd, int bit) {
  if (const auto number = ToggledBitNumber(TextOf(calc.szCurrent), calc.idBase, bit)) {
    TypeNumber(hwnd, *number);
  }
}
