/*
 * Turns each WM_CHAR event into a calculator action. CalcChar drops key releases, takes Ctrl+C and
 * Ctrl+V for the clipboard, and splits the rest into typed characters and virtual keys. A prefix
 * key leaves shell.idPrefix and shell.fPrefix set, and the next typed character is then read as
 * the second key of the pair rather than as input. Other typed characters go to the engine and
 * then on to the default processing.
 */
#include "keyboard.h"

#include <algorithm>

#include "base_select.h"
#include "commands.h"
#include "help/calc_help.h"
#include "number_input.h"
#include "resources/key_table.h"
#include "state/shell_state.h"
#include "update_display.h"
#include "winlayer/keypad.h"
#include "winlayer/win.h"

namespace {

MRESULT DefaultKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (SHORT1FROMMP(mp2) == kKeypad5CharWord) {
    RunActionAndDisplay(hwnd, {CalcOp::PressKey, '5'});
    return MRFALSE;
  }
  return WinDefWindowProc(hwnd, WM_CHAR, mp1, mp2);
}

// H acts like a click on "?".
void HelpKey(HWND hwnd) {
  // False here means that help mode was off and is now armed, so the H is shown; with the mode
  // already on, the check itself opens general help.
  if (!HelpModeCheck(hwnd, IDB_HELPMODE)) ShowHelpIndicator(hwnd, "H");
}

bool IsHelpKey(unsigned char ch) {
  return CalcKeyOf(IDB_HELPMODE)->szTyped.find(static_cast<char>(ch)) != std::string_view::npos;
}

// The key that the waiting prefix and the second key name, or nullptr.
const CalcKey* PrefixedKeyOf(unsigned char ch) {
  const auto* prefix = std::ranges::find(kPrefixKeys, shell.idPrefix, &PrefixKey::idPrefix);
  if (prefix == kPrefixKeys.end() || ch == 0) return nullptr;
  for (const CalcKey& key : kCalcKeys) {
    if (key.usPrefixVk == prefix->usVk &&
        key.szPrefixChars.find(static_cast<char>(ch)) != std::string_view::npos) {
      return &key;
    }
  }
  return nullptr;
}

MRESULT PrefixedKey(HWND hwnd, unsigned char ch) {
  // Help mode takes the key and the prefix keeps waiting.
  if (HelpModeCheck(hwnd, ch)) return MRFALSE;
  // Cleared before the lookup, so that a second key that names nothing still ends the sequence.
  shell.fPrefix = false;
  const CalcKey* key = PrefixedKeyOf(ch);
  if (key == nullptr) return MRFALSE;
  if (key->action.op == CalcOp::SelectBase) {
    SelectBase(hwnd, key->id);
  } else {
    DoCommand(hwnd, key->id);
  }
  return MRTRUE;
}

MRESULT CharacterKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const auto ch = static_cast<unsigned char>(SHORT1FROMMP(mp2) & 0xFF);
  // Tested before the help key, so that an h after a prefix is its second key and does not arm
  // help mode.
  if (shell.fPrefix) return PrefixedKey(hwnd, ch);
  if (IsHelpKey(ch)) HelpKey(hwnd);
  RunActionAndDisplay(hwnd, {CalcOp::TypeChar, ch});
  return DefaultKey(hwnd, mp1, mp2);
}

MRESULT VirtualKey(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  // The default processing sees the event as a plain virtual key.
  const MPARAM mp1Virtual = (mp1 & ~MPARAM{0xFFFF}) | KC_VIRTUALKEY;
  const USHORT usVk = SHORT2FROMMP(mp2);
  // Rows without a keypad key hold 0 here, so an event with virtual key 0 must not count as a
  // match.
  if (const auto* key = std::ranges::find(kCalcKeys, usVk, &CalcKey::usKeypadVk);
      usVk != 0 && key != kCalcKeys.end()) {
    RunActionAndDisplay(hwnd, key->action);
    return MRFALSE;
  }
  if (const auto* prefix = std::ranges::find(kPrefixKeys, usVk, &PrefixKey::usVk);
      prefix != kPrefixKeys.end()) {
    // A further prefix key replaces the one that waits.
    shell.idPrefix = prefix->idPrefix;
    shell.fPrefix = true;
    return MRFALSE;
  }
  return DefaultKey(hwnd, mp1Virtual, mp2);
}

// Ctrl with a letter types nothing; the event names the letter alone.
bool IsCtrlLetter(USHORT fsFlags, MPARAM mp2, char chLower) {
  const USHORT usChar = SHORT1FROMMP(mp2);
  // For 'c' this accepts 0x63 and 0x63 - 0x61 + 0x41 = 0x43, so either case of the letter will do.
  return (fsFlags & (KC_CTRL | KC_CHAR)) == KC_CTRL &&
         (usChar == static_cast<unsigned char>(chLower) || usChar == chLower - 'a' + 'A');
}

}  // namespace

MRESULT CalcChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  RunActionAndDisplay(hwnd, {});  // every key event clears the error flag, releases too
  const USHORT fsFlags = SHORT1FROMMP(mp1);
  if ((fsFlags & KC_KEYUP) != 0) return MRFALSE;
  if (IsCtrlLetter(fsFlags, mp2, 'c')) {
    CopyValue(hwnd);
    return MRFALSE;
  }
  if (IsCtrlLetter(fsFlags, mp2, 'v')) {
    PasteValue(hwnd);
    return MRFALSE;
  }
  if ((fsFlags & KC_CHAR) != 0) return CharacterKey(hwnd, mp1, mp2);
  return VirtualKey(hwnd, mp1, mp2);
}
