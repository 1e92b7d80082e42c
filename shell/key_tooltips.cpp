// Every key and selector of the calculator window tells what it does and
// how to reach it from the keyboard.
#include <algorithm>
#include <array>
#include <string>

#include "key_maps.h"
#include "key_table.h"
#include "key_tips.h"
#include "resources/resources.h"
#include "winlayer/desktop.h"
#include "winlayer/win.h"

namespace {

struct KeyWhat {
  ControlId id;
  std::string_view szWhat;
};

// A new key needs a row here; without one its szWhat stays empty, though its tooltip is still set.
constexpr auto kKeyWhat = std::to_array<KeyWhat>({
    {IDB_HELPMODE, "Help for the next key clicked"},
    {IDB_ALLCLEAR, "Clear all, the memory too"},
    {IDR_DEC, "Decimal"},
    {IDR_BIN, "Binary"},
    {IDR_OCT, "Octal"},
    {IDR_HEX, "Hexadecimal"},
    {IDB_SHR, "Shift the digits right"},
    {IDB_SHL, "Shift the digits left"},
    {IDB_NOT, "Bitwise NOT"},
    {IDB_RECIP, "Reciprocal"},
    {IDB_MEMVIEW, "Show the memory"},
    {IDB_STO, "Store in the memory"},
    {IDB_RCL, "Recall the memory"},
    {IDB_MADD, "Add to the memory"},
    {IDB_DIGIT0, "Digit 0"},
    {IDB_DIGIT0 + 1, "Digit 1"},
    {IDB_DIGIT0 + 2, "Digit 2"},
    {IDB_DIGIT0 + 3, "Digit 3"},
    {IDB_DIGIT0 + 4, "Digit 4"},
    {IDB_DIGIT0 + 5, "Digit 5"},
    {IDB_DIGIT0 + 6, "Digit 6"},
    {IDB_DIGIT0 + 7, "Digit 7"},
    {IDB_DIGIT0 + 8, "Digit 8"},
    {IDB_DIGIT0 + 9, "Digit 9"},
    {IDB_DIGIT0 + 10, "Digit A"},
    {IDB_DIGIT0 + 11, "Digit B"},
    {IDB_DIGIT0 + 12, "Digit C"},
    {IDB_DIGIT0 + 13, "Digit D"},
    {IDB_DIGIT0 + 14, "Digit E"},
    {IDB_DIGIT0 + 15, "Digit F"},
    {IDB_POINT, "Decimal point"},
    {IDB_DIV, "Divide"},
    {IDB_MUL, "Multiply"},
    {IDB_SUB, "Subtract"},
    {IDB_ADD, "Add"},
    {IDB_SQRT, "Square root"},
    {IDB_CE, "Clear the entry"},
    {IDB_EQUALS, "Equals"},
    {IDB_SIGN, "Change the sign"},
    {IDB_XOR, "Bitwise exclusive OR"},
    {IDB_OR, "Bitwise OR"},
    {IDB_AND, "Bitwise AND"},
});

// Gathers the ways to reach one key from the code table, the keypad table and the prefix tables.
// The result holds views into the caller's two strings, so the caller passes them in empty and
// keeps them for as long as it uses the result.
KeyWays WaysOf(ControlId id, std::string& szTyped, std::string& szPrefixChars) {
  KeyWays ways{};
  if (const auto* it = std::ranges::find(kKeyWhat, id, &KeyWhat::id); it != kKeyWhat.end()) {
    ways.szWhat = it->szWhat;
  }
  if (id == IDB_HELPMODE) szTyped = "Hh";
  if (HasKeyCode(id)) {
    const KeyCode code = KeyCodeOf(id);
    szTyped = static_cast<char>(code);
    // For 'B' this gives 'B' - 'A' + 'a' = 'b', so the key is typed by "Bb"; digits and the other
    // codes keep one character.
    if (code >= 'A' && code <= 'F') szTyped += static_cast<char>(code - 'A' + 'a');
    if (const auto* key = std::ranges::find(kKeypadKeys, code, &KeypadKey::code);
        key != kKeypadKeys.end()) {
      ways.usKeypadVk = key->usVk;
    }
    // Keypad 5 has no row in kKeypadKeys, so it needs a flag of its own.
    ways.fKeypad5 = code == '5';
  }
  // Taken only now, since appending could move the characters that a view points to.
  ways.szTyped = szTyped;
  for (const PrefixKey& prefix : kPrefixKeys) {
    for (const PrefixEntry& entry : prefix.entries) {
      if (entry.id != id) continue;
      // One field holds the prefix, so an id must stay under a single prefix. IDB_SQRT matches
      // twice under VK_F5 and collects "Qq".
      ways.usPrefixVk = prefix.usVk;
      szPrefixChars += static_cast<char>(entry.ch);
    }
  }
  ways.szPrefixChars = szPrefixChars;
  return ways;
}

}  // namespace

void SetKeyToolTips(HWND hwnd) {
  // The template must have at least two items, or subspan(2) is out of range.
  for (const DlgItem& item : kCalcTemplate.items.subspan(2)) {
    if (item.szClass != WC_BUTTON) continue;
    std::string szTyped, szPrefixChars;
    const KeyWays ways = WaysOf(item.id, szTyped, szPrefixChars);
    WinSetToolTip(WinWindowFromID(hwnd, item.id), ComposeToolTip(ways));
  }
}
