#include "term_keys.h"

#include <curses.h>

#include "winlayer/code_page.h"
#include "winlayer/virtual_keys.h"

namespace term {

namespace {

inline constexpr unsigned kCtrlC = 0x03;
inline constexpr unsigned kCtrlQ = 0x11;
inline constexpr unsigned kCtrlV = 0x16;

TranslatedKey Virtual(USHORT usVk) {
  return {KeyRoute::Message, static_cast<USHORT>(KC_VIRTUALKEY | KC_SCANCODE), 0, 0, usVk};
}

// Terminals report the keypad without Num Lock as the cursor block, some
// of it under the names of the keypad's corners.
USHORT VirtualKeyOfCode(unsigned code) {
  switch (code) {
    case KEY_HOME:
    case KEY_A1:
      return VK_HOME;
    case KEY_UP:
      return VK_UP;
    case KEY_PPAGE:
    case KEY_A3:
      return VK_PAGEUP;
    case KEY_LEFT:
      return VK_LEFT;
    case KEY_RIGHT:
      return VK_RIGHT;
    case KEY_END:
    case KEY_C1:
      return VK_END;
    case KEY_DOWN:
      return VK_DOWN;
    case KEY_NPAGE:
    case KEY_C3:
      return VK_PAGEDOWN;
    case KEY_IC:
      return VK_INSERT;
    case KEY_DC:
      return VK_DELETE;
    case KEY_ENTER:
      return VK_ENTER;
    default:
      break;
  }
  for (unsigned n = 1; n <= 5; ++n) {
    if (code == static_cast<unsigned>(KEY_F(n))) return static_cast<USHORT>(VK_F1 + (n - 1));
  }
  return 0;
}

TranslatedKey CursesKey(unsigned code) {
  if (code == static_cast<unsigned>(KEY_F(10)) || code == static_cast<unsigned>(kMenuKeyCode)) {
    return {KeyRoute::SystemMenu};
  }
  if (code == KEY_B2) {
    return {KeyRoute::Message, KC_SCANCODE, kKeypad5Scan, kKeypad5CharWord, 0};
  }
  if (code == KEY_BACKSPACE) {
    TranslatedKey key = Virtual(VK_BACKSPACE);
    key.fsFlags |= KC_CHAR;
    key.usChar = 0x08;
    return key;
  }
  if (const USHORT usVk = VirtualKeyOfCode(code); usVk != 0) return Virtual(usVk);
  return {};
}

TranslatedKey Character(unsigned ch) {
  switch (ch) {
    case '\r':
    case '\n':
      return Virtual(VK_ENTER);
    case 0x1B:
      return Virtual(VK_ESC);
    case 0x08:
    case 0x7F: {
      TranslatedKey key = Virtual(VK_BACKSPACE);
      key.fsFlags |= KC_CHAR;
      key.usChar = 0x08;
      return key;
    }
    case '\t': {
      TranslatedKey key = Virtual(VK_TAB);
      key.fsFlags |= KC_CHAR;
      key.usChar = 0x09;
      return key;
    }
    case kCtrlQ:
      return {KeyRoute::Close};
    // Ctrl with a letter types nothing; the event names the letter alone.
    case kCtrlC:
    case kCtrlV:
      return {KeyRoute::Message, static_cast<USHORT>(KC_SCANCODE | KC_CTRL), 0,
              static_cast<USHORT>(ch - 1 + 'a'), 0};
    default:
      break;
  }
  if (ch < 0x20) return {};  // other control keys mean nothing here
  const unsigned char chPage = Cp866FromUnicode(ch);
  if (chPage == 0) return {};
  return {KeyRoute::Message, static_cast<USHORT>(KC_CHAR | KC_SCANCODE), 0, chPage, 0};
}

}  // namespace

TranslatedKey TranslateTermKey(bool fKeyCode, unsigned wch) {
  return fKeyCode ? CursesKey(wch) : Character(wch);
}

}  // namespace term
