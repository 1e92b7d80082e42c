// Keyboard events of the toolkit as the window layer's key events.
#pragma once

#include <string_view>

#include "winlayer/pm_types.h"

namespace kelvora::fltk {

struct KeyInput {
  int key = 0;              // the toolkit's key code
  int state = 0;            // its modifier and lock state
  std::string_view szText;  // the UTF-8 text the key types
  unsigned keycode = 0;     // the X key code
  bool fDown = true;
};

enum class KeyAction {
  Ignore,      // nothing to deliver (a modifier key by itself)
  Message,     // a key event for the window with the focus
  SystemMenu,  // F10 or the Menu key
  Close,       // Alt+F4
};

struct KeyResult {
  KeyAction action = KeyAction::Ignore;
  USHORT fsFlags = 0;
  UCHAR ucScan = 0;
  USHORT usChar = 0;
  USHORT usVk = 0;
};

KeyResult TranslateKey(const KeyInput& input);

}  // namespace kelvora::fltk
