// The bytes a terminal sends, as keys, mouse reports and paste marks. A
// pure function of the bytes and the terminal's own key descriptions, so
// that no sequence it cannot name ever leaks into typing.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "winlayer/backend_kit.h"

namespace term {

// The terminal's keys are the named keys every front end shares; a Char
// press carries its character in KeyPress::ch (a control character for
// Ctrl with a letter).
using TermKey = NamedKey;

inline constexpr unsigned kModShift = 1;
inline constexpr unsigned kModAlt = 2;
inline constexpr unsigned kModCtrl = 4;

struct KeyPress {
  TermKey key = TermKey::Char;
  char32_t ch = 0;
  unsigned mods = 0;
  bool operator==(const KeyPress&) const = default;
};

struct MouseReport {
  int col = 0;  // 0-based cell
  int row = 0;
  int button = 0;  // 0 left, 1 middle, 2 right, 3 release, 64/65 wheel up/down
  bool fPress = true;
  bool operator==(const MouseReport&) const = default;
};

struct TermInput {
  // StringStart: the start of a string a terminal sends (OSC, DCS, APC, PM,
  // SOS: replies to queries, clipboard contents); everything up to its end
  // is dropped.
  enum Kind { Key, Mouse, PasteStart, StringStart, Ignored } kind = Ignored;
  KeyPress key;
  MouseReport mouse;
  bool operator==(const TermInput&) const = default;
};

// A terminal's own key sequences (from its terminfo entry), each with the
// key it names.
using KeyTable = std::vector<std::pair<std::string, KeyPress>>;

// The keys of the terminal description ncurses has set up (setupterm or
// newterm), including ncurses' extended names.
KeyTable TerminfoKeys();

struct Decoded {
  std::size_t cbUsed = 0;  // 0: the bytes so far start something longer
  TermInput input;
};

// The first input in bytes (not empty). fFlush says that nothing more has
// come within the escape delay, so what has come is all there is: a lone
// ESC is Esc, a lone ESC x is Alt+x.
Decoded DecodeInput(std::string_view bytes, const KeyTable& table, bool fFlush, bool fUtf8 = true);

// The closing mark of a bracketed paste.
inline constexpr std::string_view kPasteEnd = "\033[201~";

// The bytes read from the terminal, in whatever pieces they come, as whole
// inputs and pastes. Everything between a paste's marks is its text, key
// sequences and mouse reports included; a terminal's string is dropped up to
// its end (BEL or ST), as it comes, so that nothing of it types and nothing
// of it is kept. A terminal writes Alt+key as one piece, so an ESC that came
// alone and is followed by anything but the start of a sequence is Esc,
// then that key.
class InputStream {
 public:
  explicit InputStream(KeyTable table = {}, bool fUtf8 = true)
      : table_(std::move(table)), fUtf8_(fUtf8) {}
  void Append(std::string_view bytes);
  struct Item {
    enum Kind { Input, Paste } kind = Input;
    TermInput input;
    std::string szPaste;  // the bytes of a Paste
  };
  // The next whole item, if the bytes so far make one.
  bool Next(bool fFlush, Item* pitem);
  // A paste or a terminal's string has begun and its end has not come.
  bool Unfinished() const { return fInPaste_ || fInString_; }
  // Bytes wait that may start a longer sequence.
  bool Pending() const { return iNext_ < szBytes_.size(); }
  // Gives up an unfinished paste or string, so that keys work again.
  void DropUnfinished();

 private:
  KeyTable table_;
  bool fUtf8_ = true;
  std::string szBytes_;  // not yet decoded from iNext_
  std::size_t iNext_ = 0;
  bool fLoneEsc_ = false;  // the ESC at iNext_ came by itself
  bool fInPaste_ = false;
  std::string szPaste_;
  bool fInString_ = false;

  // Drops the bytes of a string up to its end; false while the end has not
  // come.
  bool SkipString();
};

}  // namespace term
