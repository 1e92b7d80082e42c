/*
 * Turns one decoded key press into a close request, the system menu, or a key message with flags,
 * scan code, character and virtual key. TranslateTermKey settles the special keys first, hands
 * typed characters to Character and looks the rest up through VirtualKeyOf. No state is kept, so
 * the result depends on the press alone.
 */
#include "term_keys.h"

#include "winlayer/code_page.h"
#include "winlayer/virtual_keys.h"

namespace term {

namespace {

TranslatedKey Message(USHORT fsFlags) { return {KeyRoute::Message, fsFlags, 0, 0, 0}; }

USHORT VirtualKeyOf(TermKey key) {
  switch (key) {
    case TermKey::Up:
      return VK_UP;
    case TermKey::Down:
      return VK_DOWN;
    case TermKey::Left:
      return VK_LEFT;
    case TermKey::Right:
      return VK_RIGHT;
    case TermKey::Home:
      return VK_HOME;
    case TermKey::End:
      return VK_END;
    case TermKey::PageUp:
      return VK_PAGEUP;
    case TermKey::PageDown:
      return VK_PAGEDOWN;
    case TermKey::Insert:
      return VK_INSERT;
    case TermKey::Delete:
      return VK_DELETE;
    case TermKey::Enter:
      return VK_ENTER;
    case TermKey::Escape:
      return VK_ESC;
    case TermKey::F1:
    case TermKey::F2:
    case TermKey::F3:
    case TermKey::F4:
    case TermKey::F5:
    case TermKey::F6:
      // Counts on F1 to F6 being consecutive in both enumerations: F3 gives VK_F1 + 2.
      return static_cast<USHORT>(VK_F1 + (static_cast<int>(key) - static_cast<int>(TermKey::F1)));
    default:
      return 0;
  }
}

TranslatedKey Character(char32_t ch, unsigned mods) {
  if (ch == kCtrlQ) return {KeyRoute::Close};
  const USHORT fsCtrl = (mods & kModCtrl) != 0 ? KC_CTRL : 0;
  // Codes 1 to 26 map back to letters: 0x16 is 22, which gives 'v', the same event the backend's
  // Paste sends. Other control codes carry character 0.
  if (ch < 0x20) {
    // Ctrl with a letter types nothing; the event names the letter alone.
    const USHORT usLetter = ch >= 1 && ch <= 26 ? static_cast<USHORT>(ch - 1 + 'a') : 0;
    return {KeyRoute::Message, static_cast<USHORT>(KC_SCANCODE | KC_CTRL), 0, usLetter, 0};
  }
  // Alt (or Ctrl, from the terminals that report it) with a character types
  // nothing, as in the window.
  if ((mods & (kModAlt | kModCtrl)) != 0) {
    TranslatedKey key = Message(static_cast<USHORT>(KC_SCANCODE | fsCtrl));
    // Only Ctrl without Alt, and with a lowercase letter, names the letter; otherwise usChar stays
    // 0.
    if ((mods & (kModAlt | kModCtrl)) == kModCtrl && ch >= 'a' && ch <= 'z') {
      key.usChar = static_cast<USHORT>(ch);
    }
    return key;
  }
  const unsigned char chPage = Cp866FromUnicode(static_cast<unsigned>(ch));
  // 0 marks a character that code page 866 lacks, so no key message is built for it.
  if (chPage == 0) return {};
  return {KeyRoute::Message, static_cast<USHORT>(KC_CHAR | KC_SCANCODE), 0, chPage, 0};
}

}  // namespace

TranslatedKey TranslateTermKey(const KeyPress& press) {
  const bool fCtrlAlt = (press.mods & (kModCtrl | kModAlt)) != 0;
  const USHORT fsCtrl = (press.mods & kModCtrl) != 0 ? KC_CTRL : 0;
  switch (press.key) {
    case TermKey::Char:
      return Character(press.ch, press.mods);
    case TermKey::Menu:
      return {KeyRoute::SystemMenu};
    case TermKey::F10:
      return fCtrlAlt ? Message(static_cast<USHORT>(KC_SCANCODE | fsCtrl))
                      : TranslatedKey{KeyRoute::SystemMenu};
    case TermKey::F4:
      // Ctrl+F4 without Alt goes on to the virtual key lookup below.
      if ((press.mods & kModAlt) != 0) return {KeyRoute::Close};
      break;
    case TermKey::Center:
      return {KeyRoute::Message, static_cast<USHORT>(KC_SCANCODE | fsCtrl), kKeypad5Scan,
              kKeypad5CharWord, 0};
    case TermKey::Backspace:
    case TermKey::Tab: {
      const bool fBack = press.key == TermKey::Backspace;
      TranslatedKey key = Message(static_cast<USHORT>(KC_SCANCODE | KC_VIRTUALKEY | fsCtrl));
      key.usVk = fBack ? VK_BACKSPACE : VK_TAB;
      // With Ctrl or Alt held the event keeps its virtual key but types no character.
      if (!fCtrlAlt) {
        key.fsFlags |= KC_CHAR;
        key.usChar = fBack ? 0x08 : 0x09;
      }
      return key;
    }
    default:
      break;
  }
  const USHORT usVk = VirtualKeyOf(press.key);
  // A key without a virtual key still goes out, as a bare event with character 0.
  if (usVk == 0) return Message(static_cast<USHORT>(KC_SCANCODE | fsCtrl));
  TranslatedKey key = Message(static_cast<USHORT>(KC_SCANCODE | KC_VIRTUALKEY | fsCtrl));
  key.usVk = usVk;
  return key;
}

}  // namespace term
