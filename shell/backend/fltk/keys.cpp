#include "keys.h"

#include <FL/Enumerations.H>
#include <FL/fl_utf8.h>

#include "winlayer/code_page.h"
#include "winlayer/keypad.h"

namespace kelvora::fltk {

namespace {

bool IsModifier(int key) {
  return (key >= FL_Shift_L && key <= FL_Alt_R) || key == FL_Num_Lock || key == FL_Scroll_Lock ||
         key == 0xFE03 /* AltGr */;
}

USHORT NamedVirtualKey(int key) {
  switch (key) {
    case FL_Escape:
      return VK_ESC;
    case FL_Enter:
    case FL_KP_Enter:
      return VK_ENTER;
    case FL_Home:
      return VK_HOME;
    case FL_End:
      return VK_END;
    case FL_Page_Up:
      return VK_PAGEUP;
    case FL_Page_Down:
      return VK_PAGEDOWN;
    case FL_Left:
      return VK_LEFT;
    case FL_Right:
      return VK_RIGHT;
    case FL_Up:
      return VK_UP;
    case FL_Down:
      return VK_DOWN;
    case FL_Insert:
      return VK_INSERT;
    case FL_Delete:
      return VK_DELETE;
    default:
      break;
  }
  if (key >= FL_F + 1 && key <= FL_F + 6) return static_cast<USHORT>(VK_F1 + (key - FL_F - 1));
  return 0;
}

unsigned FirstCodePoint(std::string_view sz) {
  if (sz.empty()) return 0;
  int cb = 0;
  const unsigned ucs = fl_utf8decode(sz.data(), sz.data() + sz.size(), &cb);
  // A byte that starts no valid sequence comes back as itself; it types
  // nothing.
  return cb == 1 && static_cast<unsigned char>(sz[0]) >= 0x80 ? 0 : ucs;
}

bool IsKeypadDigit(int key) {
  if (key < FL_KP || key > FL_KP_Last) return false;
  const int ch = key - FL_KP;
  return (ch >= '0' && ch <= '9') || ch == '.';
}

}  // namespace

TranslatedKey TranslateKey(const KeyInput& input) {
  TranslatedKey r;
  const int key = input.key;
  if (IsModifier(key)) return r;
  const bool fCtrlAlt = (input.state & (FL_CTRL | FL_ALT)) != 0;
  if (input.fDown) {
    if (key == FL_F + 4 && (input.state & FL_ALT) != 0) {
      r.route = KeyRoute::Close;
      return r;
    }
    if ((key == FL_F + 10 || key == FL_Menu) && !fCtrlAlt) {
      r.route = KeyRoute::SystemMenu;
      return r;
    }
  }
  r.route = KeyRoute::Message;
  r.ucScan = static_cast<UCHAR>(input.keycode >= 8 && input.keycode < 264 ? input.keycode - 8 : 0);
  const USHORT fsUp = input.fDown ? 0 : KC_KEYUP;
  r.fsFlags = KC_SCANCODE | fsUp;
  if ((input.state & FL_CTRL) != 0) r.fsFlags |= KC_CTRL;

  if (IsKeypadDigit(key) && (input.state & FL_NUM_LOCK) == 0) {
    const char ch = static_cast<char>(key - FL_KP);
    if (ch == '5') {
      r.ucScan = kKeypad5Scan;
      r.usChar = kKeypad5CharWord;
    } else {
      r.fsFlags |= KC_VIRTUALKEY;
      r.usVk = KeypadVk(ch);
    }
    return r;
  }
  if (const USHORT vk = NamedVirtualKey(key); vk != 0) {
    r.fsFlags |= KC_VIRTUALKEY;
    r.usVk = vk;
    return r;
  }
  if (key == FL_BackSpace || key == FL_Tab) {
    r.fsFlags |= KC_VIRTUALKEY;
    r.usVk = key == FL_BackSpace ? VK_BACKSPACE : VK_TAB;
    if (!fCtrlAlt) {
      r.fsFlags |= KC_CHAR;
      r.usChar = key == FL_BackSpace ? 0x08 : 0x09;
    }
    return r;
  }
  // The keypad with Num Lock and its operator keys type like the others.
  unsigned ucs = FirstCodePoint(input.szText);
  if (ucs == 0 && key >= FL_KP && key <= FL_KP_Last) ucs = static_cast<unsigned>(key - FL_KP);
  const unsigned char ch = ucs >= 0x20 ? Cp866FromUnicode(ucs) : 0;
  if (ch != 0 && !fCtrlAlt) {
    r.fsFlags |= KC_CHAR;
    r.usChar = ch;
  } else if ((input.state & (FL_CTRL | FL_ALT)) == FL_CTRL && key >= 'a' && key <= 'z') {
    // Ctrl with a letter types nothing but names its letter (Ctrl+C, Ctrl+V).
    r.usChar = static_cast<USHORT>(key);
  }
  return r;
}

}  // namespace kelvora::fltk
