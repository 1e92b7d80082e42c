// The terminal's keys as the window layer's key events: the same events
// the toolkit backend produces for the same keys, so one keyboard mapping
// serves both.
#pragma once

#include "winlayer/input.h"
#include "winlayer/pm_types.h"

namespace term {

// The key code ncurses gives for the Menu key, which terminals send as
// ESC [ 29 ~.
inline constexpr int kMenuKeyCode = 0x7F00;

// wch is what wget_wch returned: a key code when fKeyCode, else a character.
TranslatedKey TranslateTermKey(bool fKeyCode, unsigned wch);

}  // namespace term
