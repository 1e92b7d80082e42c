// Keyboard events of the toolkit as the window layer's key events.
#pragma once

#include <string_view>

#include "winlayer/input.h"
#include "winlayer/pm_types.h"

namespace kelvora::fltk {

struct KeyInput {
  int key = 0;              // the toolkit's key code
  int state = 0;            // its modifier and lock state
  std::string_view szText;  // the UTF-8 text the key types
  unsigned keycode = 0;     // the X key code
  bool fDown = true;
};

TranslatedKey TranslateKey(const KeyInput& input);

}  // namespace kelvora::fltk
