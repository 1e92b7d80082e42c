// The key sequence of `kelvora --keys`: typed characters, {names} of keys,
// selectors, menu items and virtual keys, {0xHH} codes, {{ and }}.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "winlayer/pm_types.h"

namespace keymode {

enum class KeyAction {
  TypeChar,    // value: the character code
  VirtualKey,  // value: the virtual-key code
  Keypad5,     // keypad 5 with Num Lock off
  ClickKey,    // value: a push button id
  ClickBase,   // value: a selector id
  ChooseMenu,  // value: a system-menu item id
  CtrlLetter,  // value: the letter held with Ctrl ("c" copies, "v" pastes)
  PasteKey,    // Ctrl+V with szArgument on the clipboard
  PasteMenu,   // the Paste menu item with szArgument on the clipboard
  ClickBit,    // value: a bit key id of the panel of all bases
  ClickTape,   // value: a row or scroll key id of the tape panel
  PrintTape,   // the tape's lines to the output
  ChooseWord,  // value: 32 or 64; the 64-Bit Words item when the other size is on
};

struct KeyToken {
  std::string szText;    // as written
  std::size_t position;  // of its first character, from 1
  KeyAction action;
  USHORT value;
  std::string szArgument{};  // the text after "paste:" or "menupaste:"
  bool IsKeyboard() const {
    return action == KeyAction::TypeChar || action == KeyAction::VirtualKey ||
           action == KeyAction::Keypad5 || action == KeyAction::CtrlLetter ||
           action == KeyAction::PasteKey;
  }
};

struct SequenceError {
  std::size_t position;
  std::string szToken;
  std::string szWhy;
};

struct ParsedSequence {
  std::vector<KeyToken> tokens;
  std::optional<SequenceError> error;
};

ParsedSequence ParseKeySequence(std::string_view szSequence);

}  // namespace keymode
