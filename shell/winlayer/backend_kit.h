// What every backend derives from the layer's view in the same way: the kind
// of a control, the colours, the "~" mnemonic of a label, and the files that
// belong with the program. Toolkit-free; a backend maps the results onto its
// own drawing.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input.h"
#include "window_view.h"

// The controls a backend draws; anything else (frames, menus, clients) is
// not one.
enum class ControlKind { PushButton, Selector, Text, GroupBox, Icon };

std::optional<ControlKind> ControlKindOf(const WindowView& view);

// 0xRRGGBB of a colour index (the 16 standard colours, white and black), or
// nothing for the default and unknown indexes.
std::optional<ULONG> RgbOfColourIndex(LONG lIndex);
// 0xRRGGBB of an icon's pixel, or nothing where it is transparent or
// outside the icon.
std::optional<ULONG> IconPixelRgb(const IconResource& icon, int x, int y);

// A label with its mnemonic marker taken out: "~X" underlines X, the tilde
// itself is not shown. iMnemonic is X's index in szText (a byte offset, so a
// character index in code page 866), or -1.
struct MnemonicLabel {
  std::string szText;
  int iMnemonic = -1;
};
MnemonicLabel SplitMnemonic(std::string_view szLabel);
// The character that chooses the label, lower-cased, or 0.
char MnemonicKey(std::string_view szLabel);

// A text that may break (DT_WORDBREAK) takes a second line when it is wider
// than the cols that fit: 64 binary digits are 82 characters. The first
// line ends after the last group separator that starts within them, the
// widest one first ("''"), so that groups stay whole; the separator may
// hang past the edge, and trailing blanks need no room.
std::string_view FirstTextLine(std::string_view szText, int cols);

// Where a file that belongs with the program is looked for: the program's
// own folder (a build tree), szRelDir beside it (an installed tree, wherever
// it was moved), then the folder it was installed to.
std::vector<std::filesystem::path> ProgramFolders(std::string_view szRelDir,
                                                  const std::filesystem::path& installed);
// The first of those folders that holds szName.
std::optional<std::filesystem::path> FindInFolders(std::span<const std::filesystem::path> folders,
                                                   std::string_view szName);

// The keys whose rules every front end shares: each maps its own key codes
// onto these, and TranslateKeyStroke alone says what they do.
enum class NamedKey : unsigned char {
  Char,  // any key not named below: it types chTyped, if anything
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  Enter,
  Tab,
  Backspace,
  Escape,
  Center,  // the keypad's 5 with Num Lock off (its other keys are the cursor keys)
  Menu,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  NoKey,  // nothing to deliver: a modifier by itself, a character no key types
};

struct KeyStroke {
  NamedKey key = NamedKey::NoKey;
  bool fCtrl = false;
  bool fAlt = false;
  std::optional<unsigned char> chTyped;  // the code page byte the key types
  char chLetter = 0;                     // the letter ('a' to 'z') on the key, or 0
  UCHAR ucScan = 0;                      // the hardware's, where there is one
  bool fDown = true;
};

// The code page byte a typed character gives; none for a control character
// (it comes with Ctrl, which types nothing) or one the code page lacks.
std::optional<unsigned char> TypedByte(char32_t ch);
// The named key of a virtual key, or NamedKey::NoKey.
NamedKey NamedKeyOfVirtualKey(USHORT usVk);
// A key of the keypad with Num Lock off, by the digit or point printed on it.
NamedKey KeypadCursorKey(char chPrinted);

// What a key asks for, and for a message the fields of its key event.
TranslatedKey TranslateKeyStroke(const KeyStroke& stroke);
