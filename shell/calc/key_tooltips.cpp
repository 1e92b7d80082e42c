// Every key and selector of the calculator window tells what it does and
// how to reach it from the keyboard, and a screen reader its name, as the
// key table says.
#include "key_tooltips.h"

#include <string>

#include "engine/calc_state.h"
#include "resources/key_table.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

// The characters that type the key: its code and the engine's other
// character for it, or the shell's own for a key without a code.
std::string TypedOf(const CalcKey& key) {
  if (key.action.op != CalcOp::PressKey) return std::string(key.szTyped);
  const KeyRow& row = kKeyRows[kRowOfCode[key.action.value]];
  std::string szTyped(1, static_cast<char>(row.code));
  if (row.chAlso != 0) szTyped += static_cast<char>(row.chAlso);
  return szTyped;
}

// The word size when it is not the default, which goes unnamed as it does
// by the display: "64-bit words".
std::string WordOf(const WordRow& word) {
  return word.szLabel.empty() ? std::string() : std::to_string(word.nBits) + "-bit words";
}

}  // namespace

void SetKeyToolTips(HWND hwnd) {
  const std::string szWord = WordOf(CalcWord());
  for (const CalcKey& key : kCalcKeys) {
    if (key.szWhat.empty()) continue;
    const std::string szTyped = TypedOf(key);
    const KeyWays ways{key.szWhat,
                       szTyped,
                       key.usKeypadVk,
                       key.action.op == CalcOp::PressKey && key.action.value == '5',
                       key.usPrefixVk,
                       key.szPrefixChars,
                       key.fWordSized ? std::string_view(szWord) : std::string_view()};
    const HWND hwndKey = WinWindowFromID(hwnd, key.id);
    WinSetToolTip(hwndKey, ComposeToolTip(ways));
    WinSetAccessibleName(hwndKey, key.szSpoken);
  }
}
