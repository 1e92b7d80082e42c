/*
 * Cuts a key sequence into tokens, one at each call, and says why a piece of it is wrong.
 * CheckKeySequence walks the whole text with ParseKeyToken, so that a caller can refuse it before
 * anything runs; the session then parses the same text again, token by token, as it plays. What
 * stands inside a brace goes to ReadName, which tries the forms with an argument, the key table,
 * the names listed here, #N and 0xHH in that order. Nothing is kept between calls: the position
 * belongs to the caller.
 */
#include "key_sequence.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "resources/key_table.h"
#include "resources/resources.h"
#include "winlayer/pm_messages.h"

namespace keymode {
namespace {

// The meaning of value depends on action: a menu item id, a virtual-key code, a letter or a word
// size, and 0 where the action needs none.
struct NamedKey {
  std::string_view szName;
  KeyAction action;
  USHORT value;
};

// Names of keyboard keys and menu items; the calculator's keys and base
// selectors are named in the key table.
constexpr auto kNamedKeys = std::to_array<NamedKey>({
    {"about", KeyAction::ChooseMenu, IDM_ABOUT},
    {"helpinfo", KeyAction::ChooseMenu, IDM_HELP},
    {"menucopy", KeyAction::ChooseMenu, IDM_COPY},
    {"top", KeyAction::ChooseMenu, IDM_ONTOP},
    {"panel", KeyAction::ChooseMenu, IDM_ALLBASES},
    {"tapepanel", KeyAction::ChooseMenu, IDM_TAPE},
    {"copytape", KeyAction::ChooseMenu, IDM_COPYTAPE},
    {"word64", KeyAction::ChooseWord, 64},
    {"word32", KeyAction::ChooseWord, 32},
    {"tape", KeyAction::PrintTape, 0},
    {"tapeup", KeyAction::ClickTape, IDB_TAPEUP},
    {"tapedown", KeyAction::ClickTape, IDB_TAPEDOWN},
    {"copy", KeyAction::CtrlLetter, 'c'},
    {"esc", KeyAction::VirtualKey, VK_ESC},
    {"enter", KeyAction::VirtualKey, VK_ENTER},
    {"home", KeyAction::VirtualKey, VK_HOME},
    {"up", KeyAction::VirtualKey, VK_UP},
    {"pgup", KeyAction::VirtualKey, VK_PAGEUP},
    {"left", KeyAction::VirtualKey, VK_LEFT},
    {"right", KeyAction::VirtualKey, VK_RIGHT},
    {"end", KeyAction::VirtualKey, VK_END},
    {"down", KeyAction::VirtualKey, VK_DOWN},
    {"pgdn", KeyAction::VirtualKey, VK_PAGEDOWN},
    {"ins", KeyAction::VirtualKey, VK_INSERT},
    {"del", KeyAction::VirtualKey, VK_DELETE},
    {"f1", KeyAction::VirtualKey, VK_F1},
    {"f3", KeyAction::VirtualKey, VK_F3},
    {"f4", KeyAction::VirtualKey, VK_F4},
    {"f5", KeyAction::VirtualKey, VK_F5},
    {"f6", KeyAction::VirtualKey, VK_F6},
    {"kp5", KeyAction::Keypad5, 0},
    {"backspace", KeyAction::TypeChar, 0x08},  // as the window reports it: the character 8
});

// A calculator key or base selector by its name in the key table.
bool ReadKeyName(std::string_view szName, KeyToken& token) {
  // "{}" gives an empty name, which must not match a table entry without a token; it ends as an
  // unknown key name.
  if (szName.empty()) return false;
  const auto* key = std::ranges::find(kCalcKeys, szName, &CalcKey::szToken);
  if (key == kCalcKeys.end()) return false;
  token.action = key->action.op == CalcOp::SelectBase ? KeyAction::ClickBase : KeyAction::ClickKey;
  token.value = key->id;
  return true;
}

// A push button of the calculator window, by its template.
bool IsPushButton(unsigned id) {
  // The button class also covers check boxes and radio buttons, so the kind bits of the style have
  // to decide too.
  return std::ranges::any_of(kCalcTemplate.items, [id](const DlgItem& item) {
    return item.szClass == WC_BUTTON && (item.flStyle & BS_KINDMASK) == BS_PUSHBUTTON &&
           item.id == id;
  });
}

bool IsHexDigit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// The decimal number that ends szName after its first skip characters, when
// it lies from low to high.
std::optional<unsigned> NumberAfter(std::string_view szName, std::size_t skip, unsigned low,
                                    unsigned high) {
  // For an unsigned, from_chars takes no sign or leading space and reports overflow, and ptr must
  // reach the end. So "bit:63" gives 63, while "bit:", "bit:+5", "bit:5x" and "bit:64" give
  // nothing.
  unsigned n = 0;
  const char* end = szName.data() + szName.size();
  const auto [ptr, ec] = std::from_chars(szName.data() + skip, end, n);
  if (szName.size() == skip || ec != std::errc() || ptr != end || n < low || n > high) return {};
  return n;
}

// "paste:TEXT", "menupaste:TEXT", "bit:N", "tapeline:N" and "tapewheel:N"; nullopt when szName is
// none of them, otherwise the reason it is wrong (empty for success).
std::optional<std::string> ReadArgument(std::string_view szName, KeyToken& token) {
  for (const auto& [szPrefix, action] : {std::pair{std::string_view("paste:"), KeyAction::PasteKey},
                                         {std::string_view("menupaste:"), KeyAction::PasteMenu}}) {
    if (!szName.starts_with(szPrefix)) continue;
    token.action = action;
    token.value = action == KeyAction::PasteKey ? 'v' : IDM_PASTE;
    // The text may be empty, but it can hold no brace, because ParseKeyToken stops at the first
    // one it meets.
    token.szArgument = std::string(szName.substr(szPrefix.size()));
    return std::string();
  }
  if (szName.starts_with("tapeline:")) {
    const auto row = NumberAfter(szName, 9, 1, kTapeRows);
    if (!row) return "names no tape row from 1 to " + std::to_string(kTapeRows);
    token.action = KeyAction::ClickTape;
    // Rows count from 1, so tapeline:1 is IDB_TAPEROW0 itself.
    token.value = static_cast<USHORT>(IDB_TAPEROW0 + *row - 1);
    return std::string();
  }
  if (szName.starts_with("tapewheel:")) {
    // NumberAfter refuses a sign, so the minus is skipped here and put back below. The size test
    // keeps a bare "tapewheel:" from being read past its end.
    const bool fUp = szName.size() > 10 && szName[10] == '-';
    const auto lines = NumberAfter(szName, fUp ? 11 : 10, 1, 999);
    if (!lines) return "names no count of lines from -999 to 999, other than 0";
    token.action = KeyAction::WheelTape;
    // A count of -3 is held as 65533 in the unsigned value; the session's cast to SHORT makes it
    // -3 again.
    token.value = static_cast<USHORT>(fUp ? -static_cast<int>(*lines) : static_cast<int>(*lines));
    return std::string();
  }
  if (!szName.starts_with("bit:")) return std::nullopt;
  const auto bit = NumberAfter(szName, 4, 0, 63);
  if (!bit) return std::string("names no bit from 0 to 63");
  token.action = KeyAction::ClickBit;
  token.value = static_cast<USHORT>(IDB_BIT0 + *bit);
  return std::string();
}

// The inside of a brace: a name, #N or 0xHH. An empty reason means success.
std::string ReadName(std::string_view szName, KeyToken& token) {
  if (auto szWhy = ReadArgument(szName, token)) return *szWhy;
  if (ReadKeyName(szName, token)) return {};
  if (const auto* named = std::ranges::find(kNamedKeys, szName, &NamedKey::szName);
      named != kNamedKeys.end()) {
    token.action = named->action;
    token.value = named->value;
    return {};
  }
  if (szName.starts_with('#')) {
    unsigned id = 0;
    const char* end = szName.data() + szName.size();
    const auto [ptr, ec] = std::from_chars(szName.data() + 1, end, id);
    // The id is checked at full width before it is narrowed, so 65537 cannot pass for button 1.
    if (szName.size() == 1 || ec != std::errc() || ptr != end || !IsPushButton(id)) {
      return "names no push button of the window";
    }
    token.action = KeyAction::ClickKey;
    token.value = static_cast<USHORT>(id);
    return {};
  }
  // Exactly two digits, so the code fits a byte and the conversion below cannot fail: 0x41 gives
  // 65, while 0x4 and 0x041 are unknown names.
  if (szName.size() == 4 && szName.starts_with("0x") && IsHexDigit(szName[2]) &&
      IsHexDigit(szName[3])) {
    unsigned code = 0;
    std::from_chars(szName.data() + 2, szName.data() + 4, code, 16);
    token.action = KeyAction::TypeChar;
    token.value = static_cast<USHORT>(code);
    return {};
  }
  return "unknown key name";
}

}  // namespace

ParsedToken ParseKeyToken(std::string_view szSequence, std::size_t i) {
  // Starts as one typed character without an error. No branch makes the length less than 1, so a
  // caller that adds it moves forward each time. i must lie inside the text, since rest[0] is read
  // below.
  ParsedToken parsed{{{}, i + 1, KeyAction::TypeChar, 0, {}}, 1, std::nullopt};
  KeyToken& token = parsed.token;
  const std::string_view rest = szSequence.substr(i);
  std::string szWhy;
  // Doubled braces are tested first, or "{{" would open a name. A '}' that closes a name is used
  // up with it, so "{esc}}" is the key and then a lone '}' at position 6.
  if (rest.starts_with("{{") || rest.starts_with("}}")) {
    parsed.length = 2;
    // Through unsigned char, or a byte above 0x7F would become a large USHORT where char is
    // signed.
    token.value = static_cast<unsigned char>(rest[0]);
  } else if (rest[0] == '}') {
    szWhy = "a lone '}' (write '}}' to type it)";
  } else if (rest[0] == '{') {
    // Stops at either brace, so a second '{' also leaves the first one unclosed: "{esc{f1}" is
    // reported as "{esc".
    const std::size_t close = rest.find_first_of("{}", 1);
    if (close == std::string_view::npos || rest[close] != '}') {
      parsed.length = close == std::string_view::npos ? rest.size() : close;
      szWhy = "unclosed brace";
    } else {
      parsed.length = close + 1;
      szWhy = ReadName(rest.substr(1, close - 1), token);
    }
  } else {
    token.value = static_cast<unsigned char>(rest[0]);
  }
  token.szText = std::string(rest.substr(0, parsed.length));
  if (!szWhy.empty()) parsed.error = SequenceError{i + 1, token.szText, szWhy};
  return parsed;
}

std::optional<SequenceError> CheckKeySequence(std::string_view szSequence) {
  // Ends at the first error; an empty sequence is valid.
  for (std::size_t i = 0; i < szSequence.size();) {
    ParsedToken parsed = ParseKeyToken(szSequence, i);
    if (parsed.error) return std::move(parsed.error);
    i += parsed.length;
  }
  return std::nullopt;
}

}  // namespace keymode
