// The terminal's keys as the window layer's key events: the same events
// the toolkit backend produces for the same keys, so one keyboard mapping
// serves both.
#pragma once

#include "winlayer/pm_types.h"

namespace term {

enum class TermKeyAction {
  Ignore,      // nothing to deliver
  Message,     // a key event for the window with the focus
  SystemMenu,  // F10 or the Menu key
  Close,       // Ctrl+Q
};

struct TermKey {
  TermKeyAction action = TermKeyAction::Ignore;
  USHORT fsFlags = 0;
  UCHAR ucScan = 0;
  USHORT usChar = 0;
  USHORT usVk = 0;
};

// The key code ncurses gives for the Menu key, which terminals send as
// ESC [ 29 ~.
inline constexpr int kMenuKeyCode = 0x7F00;

// wch is what wget_wch returned: a key code when fKeyCode, else a character.
TermKey TranslateTermKey(bool fKeyCode, unsigned wch);

}  // namespace term
