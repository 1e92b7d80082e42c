#include "terminal_keys.h"

#include "winlayer/backend_kit.h"

namespace term {

namespace {

KeyStroke StrokeOf(const KeyPress& press) {
  KeyStroke stroke;
  stroke.key = press.key;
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
