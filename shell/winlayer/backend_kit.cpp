/*
 * Turns window styles, colour indexes, icon rows, labels and key strokes into plain values that a
 * backend can draw or deliver. Most of the functions are independent lookups that keep no state
 * and answer unusable input with an empty optional, a zero or NoKey. The key functions belong
 * together: one table pairs named keys with virtual keys and is searched in both directions, and
 * TranslateKeyStroke turns a stroke into a route and the fields of a key message. For files, the
 * folder list from ProgramFolders is meant to be searched in order by FindInFolders.
 */
#include "backend_kit.h"

#include <algorithm>
#include <array>
#include <utility>

#include "code_page.h"
#include "keypad.h"
#include "virtual_keys.h"

std::optional<ControlKind> ControlKindOf(const WindowView& view) {
  if (view.szClass == WC_BUTTON) {
    // The kind is a value within the masked bits, not a flag, so it is compared whole. Any button
    // that is not a radio button counts as a push button.
    return (view.flStyle & BS_KINDMASK) == BS_RADIOBUTTON ? ControlKind::Selector
                                                          : ControlKind::PushButton;
  }
  if (view.szClass == WC_STATIC) {
    switch (view.flStyle & SS_KINDMASK) {
      case SS_GROUPBOX:
        return ControlKind::GroupBox;
      case SS_ICON:
        return ControlKind::Icon;
      default:
        return ControlKind::Text;
    }
  }
  return std::nullopt;
}

std::optional<ULONG> RgbOfColourIndex(LONG lIndex) {
  static constexpr std::array<ULONG, 16> kRgb = {
      0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0x000000,
      0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC};
  // The two named colours are compared before the range check, so they resolve whatever their
  // values are. Index 1 gives 0x0000FF from the table, and index 16 gives nothing.
  if (lIndex == CLR_WHITE) return 0xFFFFFF;
  if (lIndex == CLR_BLACK) return 0x000000;
  if (lIndex >= 0 && lIndex < 16) return kRgb[static_cast<std::size_t>(lIndex)];
  return std::nullopt;
}

std::optional<ULONG> IconPixelRgb(const IconResource& icon, int x, int y) {
  // The declared height and the rows actually present are both checked, since either may be the
  // smaller. The width is treated the same way below.
  if (x < 0 || y < 0 || y >= icon.cy || y >= static_cast<int>(icon.rows.size())) {
    return std::nullopt;
  }
  const std::string_view row = icon.rows[static_cast<std::size_t>(y)];
  if (x >= icon.cx || x >= static_cast<int>(row.size())) return std::nullopt;
  // One hexadecimal digit a pixel names its palette entry.
  const char ch = row[static_cast<std::size_t>(x)];
  // Only 0 to 9 and capital A to F count as digits. Another character leaves the index at -1 and
  // the pixel transparent, as does a digit beyond the palette: 'A' needs at least 11 entries.
  int index = -1;
  if (ch >= '0' && ch <= '9') index = ch - '0';
  if (ch >= 'A' && ch <= 'F') index = ch - 'A' + 10;
  if (index < 0 || static_cast<std::size_t>(index) >= icon.palette.size()) return std::nullopt;
  return icon.palette[static_cast<std::size_t>(index)];
}

MnemonicLabel SplitMnemonic(std::string_view szLabel) {
  MnemonicLabel label;
  label.szText.reserve(szLabel.size());
  for (std::size_t i = 0; i < szLabel.size(); ++i) {
    // Only the first tilde with a character after it is a marker; a later one, or one at the very
    // end, stays in the text. "Mi~nimize" gives "Minimize" with iMnemonic 2.
    if (szLabel[i] == '~' && i + 1 < szLabel.size() && label.iMnemonic < 0) {
      label.iMnemonic = static_cast<int>(label.szText.size());
      continue;
    }
    label.szText += szLabel[i];
  }
  return label;
}

char MnemonicKey(std::string_view szLabel) {
  const MnemonicLabel label = SplitMnemonic(szLabel);
  if (label.iMnemonic < 0) return 0;
  // The index is in range because SplitMnemonic sets it only when another character follows, and
  // that character is then appended at this position.
  const char ch = label.szText[static_cast<std::size_t>(label.iMnemonic)];
  // Only ASCII capitals are lowered; other code page bytes come back unchanged.
  return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
}

std::vector<std::filesystem::path> ProgramFolders(std::string_view szRelDir,
                                                  const std::filesystem::path& installed) {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Without the link the program's own place is unknown, so only the installed folder is left to
  // search.
  if (ec) return {installed};
  const std::filesystem::path here = exe.parent_path();
  return {here, (here / szRelDir).lexically_normal(), installed};
}

std::optional<std::filesystem::path> FindInFolders(std::span<const std::filesystem::path> folders,
                                                   std::string_view szName) {
  for (const std::filesystem::path& folder : folders) {
    // An empty folder joined with the name would give a relative path and so search the current
    // directory.
    if (folder.empty()) continue;
    std::error_code ec;
    std::filesystem::path path = folder / szName;
    // The error_code overload keeps an unreadable folder from throwing; the search just goes on to
    // the next one.
    if (std::filesystem::exists(path, ec)) return path;
  }
  return std::nullopt;
}

std::string_view FirstTextLine(std::string_view szText, int cols) {
  // For a text of blanks alone find_last_not_of gives npos, and adding 1 wraps it to 0, which
  // leaves an empty view. The result points into the caller's text, which must outlive it.
  szText = szText.substr(0, szText.find_last_not_of(' ') + 1);
  const std::size_t n = static_cast<std::size_t>(std::max(0, cols));
  if (szText.size() <= n) return szText;
  for (const std::string_view szBreak : {"''", "'", " "}) {
    // The search starts at n itself, so a separator may begin right after the last column that
    // fits. "1'234'567" with 5 columns finds the one at 5 and returns "1'234'". A separator at 0
    // is passed over, as the line would hold nothing else.
    const std::size_t i = szText.rfind(szBreak, n);
    if (i != std::string_view::npos && i > 0) return szText.substr(0, i + szBreak.size());
  }
  // With no usable separator the text is cut at the width, so zero or negative cols gives an empty
  // line.
  return szText.substr(0, n);
}

namespace {

// clang-format off
constexpr std::array<std::pair<NamedKey, USHORT>, 20> kVirtualKeys = {{
    {NamedKey::Escape, VK_ESC},       {NamedKey::Enter, VK_ENTER},
    {NamedKey::Tab, VK_TAB},          {NamedKey::Backspace, VK_BACKSPACE},
    {NamedKey::Home, VK_HOME},        {NamedKey::End, VK_END},
    {NamedKey::PageUp, VK_PAGEUP},    {NamedKey::PageDown, VK_PAGEDOWN},
    {NamedKey::Left, VK_LEFT},        {NamedKey::Right, VK_RIGHT},
    {NamedKey::Up, VK_UP},            {NamedKey::Down, VK_DOWN},
    {NamedKey::Insert, VK_INSERT},    {NamedKey::Delete, VK_DELETE},
    {NamedKey::F1, VK_F1},            {NamedKey::F2, VK_F2},
    {NamedKey::F3, VK_F3},            {NamedKey::F4, VK_F4},
    {NamedKey::F5, VK_F5},            {NamedKey::F6, VK_F6},
}};
// clang-format on

USHORT VirtualKeyOf(NamedKey key) {
  // Keys without a row, such as F7, Center and Char, give 0, which TranslateKeyStroke takes as
  // having no virtual key.
  const auto* row = std::ranges::find(kVirtualKeys, key, &std::pair<NamedKey, USHORT>::first);
  return row != kVirtualKeys.end() ? row->second : 0;
}

}  // namespace

std::optional<unsigned char> TypedByte(char32_t ch) {
  const unsigned char chPage = ch >= 0x20 ? Cp866FromUnicode(static_cast<unsigned>(ch)) : 0;
  if (chPage == 0) return std::nullopt;
  return chPage;
}

NamedKey NamedKeyOfVirtualKey(USHORT usVk) {
  const auto* row = std::ranges::find(kVirtualKeys, usVk, &std::pair<NamedKey, USHORT>::second);
  return row != kVirtualKeys.end() ? row->first : NamedKey::NoKey;
}

NamedKey KeypadCursorKey(char chPrinted) {
  // Center has no row in the table, so the 5 must be handled before the lookup.
  return chPrinted == '5' ? NamedKey::Center : NamedKeyOfVirtualKey(KeypadVk(chPrinted));
}

TranslatedKey TranslateKeyStroke(const KeyStroke& stroke) {
  TranslatedKey r;
  if (stroke.key == NamedKey::NoKey) return r;
  const bool fCtrlAlt = stroke.fCtrl || stroke.fAlt;
  if (stroke.fDown) {
    // Only the press closes; the release of Alt+F4 goes on below as an ordinary key-up message.
    // Ctrl is not looked at here, while the system menu keys need both Ctrl and Alt up.
    if (stroke.key == NamedKey::F4 && stroke.fAlt) {
      r.route = KeyRoute::Close;
      return r;
    }
    if ((stroke.key == NamedKey::F10 || stroke.key == NamedKey::Menu) && !fCtrlAlt) {
      r.route = KeyRoute::SystemMenu;
      return r;
    }
  }
  r.route = KeyRoute::Message;
  r.ucScan = stroke.ucScan;
  r.fsFlags = KC_SCANCODE;
  if (!stroke.fDown) r.fsFlags |= KC_KEYUP;
  if (stroke.fCtrl) r.fsFlags |= KC_CTRL;
  if (stroke.key == NamedKey::Center) {
    // No virtual key: only the scan code, in the character word too.
    r.ucScan = kKeypad5Scan;
    r.usChar = kKeypad5CharWord;
    return r;
  }
  // A key with a virtual key returns from this block, so chTyped is ignored for it: Enter sends
  // VK_ENTER without KC_CHAR.
  if (const USHORT usVk = VirtualKeyOf(stroke.key); usVk != 0) {
    r.fsFlags |= KC_VIRTUALKEY;
    r.usVk = usVk;
    // Backspace and Tab type their control characters too, unless Ctrl or
    // Alt is held.
    if ((stroke.key == NamedKey::Backspace || stroke.key == NamedKey::Tab) && !fCtrlAlt) {
      r.fsFlags |= KC_CHAR;
      r.usChar = stroke.key == NamedKey::Backspace ? 0x08 : 0x09;
    }
    return r;
  }
  if (stroke.chTyped && !fCtrlAlt) {
    r.fsFlags |= KC_CHAR;
    // KC_CHAR marks usChar as typed text. The Ctrl branch below fills usChar without that flag, so
    // a receiver must test the flag before it inserts the character.
    r.usChar = *stroke.chTyped;
  } else if (stroke.fCtrl && !stroke.fAlt && stroke.chLetter >= 'a' && stroke.chLetter <= 'z') {
    // Ctrl with a letter types nothing but names its letter (Ctrl+C, Ctrl+V).
    r.usChar = static_cast<USHORT>(stroke.chLetter);
  }
  return r;
}
