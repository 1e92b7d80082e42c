// The text of a key's tooltip, composed from its ways in the key table.
#include <array>

#include "key_tooltips.h"
#include "winlayer/pm_messages.h"

namespace {

struct VkName {
  USHORT usVk;
  std::string_view szName;
};

// The cursor block and the keypad with Num Lock off give the same keys.
constexpr std::array<VkName, 15> kVkNames = {{
    {VK_ESC, "Esc"},
    {VK_ENTER, "Enter"},
    {VK_HOME, "Home (keypad 7)"},
    {VK_UP, "Up (keypad 8)"},
    {VK_PAGEUP, "PgUp (keypad 9)"},
    {VK_LEFT, "Left (keypad 4)"},
    {VK_RIGHT, "Right (keypad 6)"},
    {VK_END, "End (keypad 1)"},
    {VK_DOWN, "Down (keypad 2)"},
    {VK_PAGEDOWN, "PgDn (keypad 3)"},
    {VK_INSERT, "Ins (keypad 0)"},
    {VK_DELETE, "Del (keypad .)"},
    {VK_F3, "F3"},
    {VK_F4, "F4"},
    {VK_F5, "F5"},
}};

// A key without an entry gives an empty name, which ComposeToolTip's add then drops.
std::string_view NameOf(USHORT usVk) {
  for (const VkName& name : kVkNames) {
    if (name.usVk == usVk) return name.szName;
  }
  return {};
}

// Printable ASCII only: Enter (0x0D) or a byte above 0x7E has no plain form to show, and a
// negative char fails the first test.
bool IsTypable(char ch) { return ch >= 0x20 && ch <= 0x7E; }

// "Q or q"
std::string Alternatives(std::string_view szChars) {
  std::string out;
  for (const char ch : szChars) {
    // Skipped before the separator is added, so no " or " is left dangling.
    if (!IsTypable(ch)) continue;
    if (!out.empty()) out += " or ";
    out += ch;
  }
  return out;
}

}  // namespace

// Joins the ways with "; " after the description: szWhat "Divide", szWord "DIV", szTyped "/" and
// no other way give "Divide (DIV). Keys: /". With no way at all, the "Keys" part is left out.
std::string ComposeToolTip(const KeyWays& ways) {
  std::string szWays;
  const auto add = [&szWays](std::string_view sz) {
    if (sz.empty()) return;
    if (!szWays.empty()) szWays += "; ";
    szWays += sz;
  };
  add(Alternatives(ways.szTyped));
  add(NameOf(ways.usKeypadVk));
  if (ways.fKeypad5) add("keypad 5");
  const std::string szSecond = Alternatives(ways.szPrefixChars);
  // A two-key way needs both halves; a prefix without a typable second character is not mentioned.
  if (ways.usPrefixVk != 0 && !szSecond.empty()) {
    add(std::string(NameOf(ways.usPrefixVk)) + " then " + szSecond);
  }
  std::string szTip(ways.szWhat);
  if (!ways.szWord.empty()) szTip += " (" + std::string(ways.szWord) + ")";
  if (!szWays.empty()) szTip += ". Keys: " + szWays;
  return szTip;
}
