#include "terminal_keys.h"

#include "winlayer/backend_kit.h"

namespace term {

namespace {

NamedKey NamedKeyOf(TermKey key) {
  switch (key) {
    case TermKey::Up:
      return NamedKey::Up;
    case TermKey::Down:
      return NamedKey::Down;
    case TermKey::Left:
      return NamedKey::Left;
    case TermKey::Right:
      return NamedKey::Right;
    case TermKey::Home:
      return NamedKey::Home;
    case TermKey::End:
      return NamedKey::End;
    case TermKey::PageUp:
      return NamedKey::PageUp;
    case TermKey::PageDown:
      return NamedKey::PageDown;
    case TermKey::Insert:
      return NamedKey::Insert;
    case TermKey::Delete:
      return NamedKey::Delete;
    case TermKey::Enter:
      return NamedKey::Enter;
    case TermKey::Tab:
      return NamedKey::Tab;
    case TermKey::Backspace:
      return NamedKey::Backspace;
    case TermKey::Escape:
      return NamedKey::Escape;
    case TermKey::Center:
      return NamedKey::Keypad5;
    case TermKey::Menu:
      return NamedKey::Menu;
    case TermKey::Char:
      return NamedKey::Character;
    default:
      return static_cast<NamedKey>(static_cast<int>(NamedKey::F1) +
                                   (static_cast<int>(key) - static_cast<int>(TermKey::F1)));
  }
}

KeyStroke StrokeOf(const KeyPress& press) {
  KeyStroke stroke;
  stroke.key = NamedKeyOf(press.key);
  stroke.fCtrl = (press.mods & kModCtrl) != 0;
  stroke.fAlt = (press.mods & kModAlt) != 0;
  // Terminals differ in what they report held with Menu: it opens the menu
  // with any.
  if (press.key == TermKey::Menu) stroke.fCtrl = stroke.fAlt = false;
  if (press.key != TermKey::Char) return stroke;
  if (press.ch < 0x20) {
    // A control character is Ctrl with its letter, whatever else came with it.
    stroke.fCtrl = true;
    stroke.fAlt = false;
    if (press.ch >= 1 && press.ch <= 26) stroke.chLetter = static_cast<char>(press.ch - 1 + 'a');
    return stroke;
  }
  if (press.ch >= 'a' && press.ch <= 'z') stroke.chLetter = static_cast<char>(press.ch);
  stroke.chTyped = TypedByte(press.ch);
  // A terminal reports characters, not keys: one the code page lacks, typed
  // by itself, is no key at all.
  if (!stroke.chTyped && !stroke.fCtrl && !stroke.fAlt) stroke.key = NamedKey::NoKey;
  return stroke;
}

}  // namespace

TranslatedKey TranslateTermKey(const KeyPress& press) {
  if (press.key == TermKey::Char && press.ch == kCtrlQ) return {KeyRoute::Close};
  return TranslateKeyStroke(StrokeOf(press));
}

}  // namespace term
