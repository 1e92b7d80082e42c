#include "key_sequence.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>

#include "engine/ids.h"
#include "resources/panel_ids.h"
#include "resources/resources.h"
#include "winlayer/pm_messages.h"

namespace {

struct NamedKey {
  std::string_view szName;
  KeyAction action;
  USHORT value;
};

constexpr NamedKey Button(std::string_view szName, USHORT id) {
  return {szName, KeyAction::ClickKey, id};
}
constexpr NamedKey Virtual(std::string_view szName, USHORT usVk) {
  return {szName, KeyAction::VirtualKey, usVk};
}

constexpr auto kNamedKeys = std::to_array<NamedKey>({
    Button("ac", IDB_ALLCLEAR),
    Button("ce", IDB_CE),
    Button("sign", IDB_SIGN),
    Button("sqrt", IDB_SQRT),
    Button("recip", IDB_RECIP),
    Button("not", IDB_NOT),
    Button("shl", IDB_SHL),
    Button("shr", IDB_SHR),
    Button("and", IDB_AND),
    Button("or", IDB_OR),
    Button("xor", IDB_XOR),
    Button("sto", IDB_STO),
    Button("rcl", IDB_RCL),
    Button("madd", IDB_MADD),
    Button("mview", IDB_MEMVIEW),
    Button("help", IDB_HELPMODE),
    Button("add", IDB_ADD),
    Button("sub", IDB_SUB),
    Button("mul", IDB_MUL),
    Button("div", IDB_DIV),
    Button("eq", IDB_EQUALS),
    Button("point", IDB_POINT),
    Button("d0", IDB_DIGIT0),
    Button("d1", IDB_DIGIT0 + 1),
    Button("d2", IDB_DIGIT0 + 2),
    Button("d3", IDB_DIGIT0 + 3),
    Button("d4", IDB_DIGIT0 + 4),
    Button("d5", IDB_DIGIT0 + 5),
    Button("d6", IDB_DIGIT0 + 6),
    Button("d7", IDB_DIGIT0 + 7),
    Button("d8", IDB_DIGIT0 + 8),
    Button("d9", IDB_DIGIT0 + 9),
    Button("dA", IDB_DIGIT0 + 10),
    Button("dB", IDB_DIGIT0 + 11),
    Button("dC", IDB_DIGIT0 + 12),
    Button("dD", IDB_DIGIT0 + 13),
    Button("dE", IDB_DIGIT0 + 14),
    Button("dF", IDB_DIGIT0 + 15),
    {"dec", KeyAction::ClickBase, IDR_DEC},
    {"bin", KeyAction::ClickBase, IDR_BIN},
    {"oct", KeyAction::ClickBase, IDR_OCT},
    {"hex", KeyAction::ClickBase, IDR_HEX},
    {"about", KeyAction::ChooseMenu, IDM_ABOUT},
    {"helpinfo", KeyAction::ChooseMenu, IDM_HELP},
    {"menucopy", KeyAction::ChooseMenu, IDM_COPY},
    {"top", KeyAction::ChooseMenu, IDM_ONTOP},
    {"panel", KeyAction::ChooseMenu, IDM_ALLBASES},
    {"copy", KeyAction::CtrlLetter, 'c'},
    Virtual("esc", VK_ESC),
    Virtual("enter", VK_ENTER),
    Virtual("home", VK_HOME),
    Virtual("up", VK_UP),
    Virtual("pgup", VK_PAGEUP),
    Virtual("left", VK_LEFT),
    Virtual("right", VK_RIGHT),
    Virtual("end", VK_END),
    Virtual("down", VK_DOWN),
    Virtual("pgdn", VK_PAGEDOWN),
    Virtual("ins", VK_INSERT),
    Virtual("del", VK_DELETE),
    Virtual("f1", VK_F1),
    Virtual("f3", VK_F3),
    Virtual("f4", VK_F4),
    Virtual("f5", VK_F5),
    {"kp5", KeyAction::Keypad5, 0},
});

// A push button of the calculator window, by its template.
bool IsPushButton(unsigned id) {
  return std::ranges::any_of(kCalcTemplate.items, [id](const DlgItem& item) {
    return item.szClass == WC_BUTTON && (item.flStyle & BS_KINDMASK) == BS_PUSHBUTTON &&
           item.id == id;
  });
}

bool IsHexDigit(char ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// "paste:TEXT", "menupaste:TEXT" and "bit:N"; nullopt when szName is none
// of them, otherwise the reason it is wrong (empty for success).
std::optional<std::string> ReadArgument(std::string_view szName, KeyToken& token) {
  for (const auto& [szPrefix, action] : {std::pair{std::string_view("paste:"), KeyAction::PasteKey},
                                         {std::string_view("menupaste:"), KeyAction::PasteMenu}}) {
    if (!szName.starts_with(szPrefix)) continue;
    token.action = action;
    token.value = action == KeyAction::PasteKey ? 'v' : IDM_PASTE;
    token.szArgument = std::string(szName.substr(szPrefix.size()));
    return std::string();
  }
  if (!szName.starts_with("bit:")) return std::nullopt;
  unsigned bit = 0;
  const char* end = szName.data() + szName.size();
  const auto [ptr, ec] = std::from_chars(szName.data() + 4, end, bit);
  if (szName.size() == 4 || ec != std::errc() || ptr != end || bit > 31) {
    return std::string("names no bit from 0 to 31");
  }
  token.action = KeyAction::ClickBit;
  token.value = static_cast<USHORT>(IDB_BIT0 + bit);
  return std::string();
}

// The inside of a brace: a name, #N or 0xHH. An empty reason means success.
std::string ReadName(std::string_view szName, KeyToken& token) {
  if (auto szWhy = ReadArgument(szName, token)) return *szWhy;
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
    if (szName.size() == 1 || ec != std::errc() || ptr != end || !IsPushButton(id)) {
      return "names no push button of the window";
    }
    token.action = KeyAction::ClickKey;
    token.value = static_cast<USHORT>(id);
    return {};
  }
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

ParsedSequence ParseKeySequence(std::string_view szSequence) {
  ParsedSequence parsed;
  for (std::size_t i = 0; i < szSequence.size();) {
    KeyToken token{{}, i + 1, KeyAction::TypeChar, 0, {}};
    const std::string_view rest = szSequence.substr(i);
    std::size_t length = 1;
    std::string szWhy;
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      length = 2;
      token.value = static_cast<unsigned char>(rest[0]);
    } else if (rest[0] == '}') {
      szWhy = "a lone '}' (write '}}' to type it)";
    } else if (rest[0] == '{') {
      const std::size_t close = rest.find_first_of("{}", 1);
      if (close == std::string_view::npos || rest[close] != '}') {
        length = close == std::string_view::npos ? rest.size() : close;
        szWhy = "unclosed brace";
      } else {
        length = close + 1;
        szWhy = ReadName(rest.substr(1, close - 1), token);
      }
    } else {
      token.value = static_cast<unsigned char>(rest[0]);
    }
    token.szText = std::string(rest.substr(0, length));
    if (!szWhy.empty()) {
      parsed.error = SequenceError{i + 1, token.szText, szWhy};
      parsed.tokens.clear();
      return parsed;
    }
    parsed.tokens.push_back(std::move(token));
    i += length;
  }
  return parsed;
}
