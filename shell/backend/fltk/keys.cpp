/*
 * Turns one toolkit key event into a KeyStroke and passes it to TranslateKeyStroke, whose answer
 * is returned unchanged. A key is sorted first as a modifier, then as a keypad digit without Num
 * Lock, and otherwise by its named key and the text it typed. No state is kept between calls.
 */
#include "keys.h"

#include <FL/Enumerations.H>
#include <FL/fl_utf8.h>

#include "winlayer/backend_kit.h"

namespace kelvora::fltk {

namespace {

// The range from Shift to Alt also takes in Ctrl, Caps Lock and Meta.
bool IsModifier(int key) {
  return (key >= FL_Shift_L && key <= FL_Alt_R) || key == FL_Num_Lock || key == FL_Scroll_Lock ||
         key == 0xFE03 /* AltGr */;
}

NamedKey NamedKeyOf(int key) {
  switch (key) {
    case FL_Escape:
      return NamedKey::Escape;
    case FL_Enter:
    case FL_KP_Enter:
      return NamedKey::Enter;
    case FL_Tab:
      return NamedKey::Tab;
    case FL_BackSpace:
      return NamedKey::Backspace;
    case FL_Home:
      return NamedKey::Home;
    case FL_End:
      return NamedKey::End;
    case FL_Page_Up:
      return NamedKey::PageUp;
    case FL_Page_Down:
      return NamedKey::PageDown;
    case FL_Left:
      return NamedKey::Left;
    case FL_Right:
      return NamedKey::Right;
    case FL_Up:
      return NamedKey::Up;
    case FL_Down:
      return NamedKey::Down;
    case FL_Insert:
      return NamedKey::Insert;
    case FL_Delete:
      return NamedKey::Delete;
    case FL_Menu:
      return NamedKey::Menu;
    default:
      break;
  }
  if (key >= FL_F + 1 && key <= FL_F + 12) {
    // Needs F1 to F12 to be consecutive in NamedKey: FL_F + 5 gives F1 + 4.
    return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (key - FL_F - 1));
  }
  return NamedKey::Char;
}

// Only the first character counts; 0 means no usable text.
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
  const int key = input.key;
  KeyStroke stroke;
  stroke.fCtrl = (input.state & FL_CTRL) != 0;
  stroke.fAlt = (input.state & FL_ALT) != 0;
  stroke.fDown = input.fDown;
  // X key codes start at 8, so 38 becomes 30; the upper bound keeps the result within a byte, and
  // anything outside gives 0.
  stroke.ucScan =
      static_cast<UCHAR>(input.keycode >= 8 && input.keycode < 264 ? input.keycode - 8 : 0);
  if (IsModifier(key)) {
    stroke.key = NamedKey::NoKey;
  } else if (IsKeypadDigit(key) && (input.state & FL_NUM_LOCK) == 0) {
    stroke.key = KeypadCursorKey(static_cast<char>(key - FL_KP));
  } else {
    stroke.key = NamedKeyOf(key);
    // The keypad with Num Lock and its operator keys type like the others.
    unsigned ucs = FirstCodePoint(input.szText);
    // A keypad key that brought no text still types: its code less FL_KP is the ASCII character,
    // so FL_KP + '+' gives '+'.
    if (ucs == 0 && key >= FL_KP && key <= FL_KP_Last) ucs = static_cast<unsigned>(key - FL_KP);
    stroke.chTyped = TypedByte(ucs);
    // Kept apart from the text, which under Ctrl is a control character rather than the letter.
    if (key >= 'a' && key <= 'z') stroke.chLetter = static_cast<char>(key);
  }
  return TranslateKeyStroke(stroke);
}

}  // namespace kelvora::fltk
