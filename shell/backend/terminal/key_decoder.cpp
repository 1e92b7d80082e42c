/*
 * Turns the bytes a terminal sends into keys, mouse events and pasted text. InputStream collects
 * bytes as they arrive, and its Next calls DecodeInput on the unread part until one item is
 * complete. DecodeInput picks a decoder by the first bytes and falls back on the key table for
 * sequences that the common forms do not cover. The decoders share one rule: cbUsed 0 means that
 * more bytes are needed, unless fFlush says to settle for what is there. Pastes and control
 * strings can span many reads, so InputStream keeps their state between calls.
 */
#include "key_decoder.h"

#include <curses.h>

#include <algorithm>
#include <array>
#include <charconv>

#include "winlayer/code_page.h"

namespace term {

namespace {

constexpr char kEsc = '\033';
constexpr char kBel = '\a';
// The bytes that abort a sequence a terminal is sending.
constexpr char kCan = '\x18';
constexpr char kSub = '\x1A';
// ST and the introducers of OSC, DCS, SOS, PM and APC as single bytes, which
// a terminal sends only where the text is not UTF-8 (in UTF-8 they are
// continuation bytes).
constexpr unsigned char kSt8 = 0x9C;
constexpr std::string_view kStringStarts8 = "\x9D\x90\x98\x9E\x9F";
// The second byte of the same introducers after ESC: ] P X ^ _.
constexpr std::string_view kStringStarts = "]PX^_";

TermInput Key(TermKey key, unsigned mods = 0, char32_t ch = 0) {
  TermInput input;
  input.kind = TermInput::Key;
  input.key = {key, ch, mods};
  return input;
}

TermInput Typed(char32_t ch, unsigned mods = 0) { return Key(TermKey::Char, mods, ch); }

// With a cbUsed above 0 this makes InputStream::Next skip the bytes; with 0 it only fills the
// place while more bytes are awaited.
TermInput Ignored() { return {}; }

TermInput StringStart() {
  TermInput input;
  input.kind = TermInput::StringStart;
  return input;
}

// xterm's modifier parameter: 1 + a bit each for Shift, Alt, Ctrl (and Meta,
// taken as Alt).
unsigned ModsOf(int param) {
  if (param < 2) return 0;
  const unsigned bits = static_cast<unsigned>(param - 1);
  // The mask 10 covers both bit 2 (Alt) and bit 8 (Meta). Parameter 5 gives bits 4, which is Ctrl;
  // parameter 4 gives bits 3, Shift and Alt.
  return (bits & 1 ? kModShift : 0) | (bits & 10 ? kModAlt : 0) | (bits & 4 ? kModCtrl : 0);
}

// A control character or one of the keys that send one.
TermInput ControlKey(unsigned char b) {
  switch (b) {
    case '\r':
    case '\n':
      return Key(TermKey::Enter);
    case '\t':
      return Key(TermKey::Tab);
    case 0x08:
    case 0x7F:
      return Key(TermKey::Backspace);
    case 0x1B:
      return Key(TermKey::Escape);
    default:
      // Other control characters stay characters with their own code and no modifier, so Ctrl+A
      // arrives as 1.
      return Typed(b);
  }
}

// The final letter shared by xterm's cursor and function keys, after CSI
// or SS3.
bool LetterKey(char chFinal, TermKey* pkey) {
  switch (chFinal) {
    case 'A':
      *pkey = TermKey::Up;
      return true;
    case 'B':
      *pkey = TermKey::Down;
      return true;
    case 'C':
      *pkey = TermKey::Right;
      return true;
    case 'D':
      *pkey = TermKey::Left;
      return true;
    case 'H':
      *pkey = TermKey::Home;
      return true;
    case 'F':
      *pkey = TermKey::End;
      return true;
    case 'E':
    case 'G':
      *pkey = TermKey::Center;
      return true;
    case 'P':
      *pkey = TermKey::F1;
      return true;
    case 'Q':
      *pkey = TermKey::F2;
      return true;
    case 'R':
      *pkey = TermKey::F3;
      return true;
    case 'S':
      *pkey = TermKey::F4;
      return true;
    default:
      return false;
  }
}

// VT220's ESC [ n ~.
bool TildeKey(int n, TermKey* pkey) {
  switch (n) {
    case 1:
    case 7:
      *pkey = TermKey::Home;
      return true;
    case 2:
      *pkey = TermKey::Insert;
      return true;
    case 3:
      *pkey = TermKey::Delete;
      return true;
    case 4:
    case 8:
      *pkey = TermKey::End;
      return true;
    case 5:
      *pkey = TermKey::PageUp;
      return true;
    case 6:
      *pkey = TermKey::PageDown;
      return true;
    case 29:
      *pkey = TermKey::Menu;
      return true;
    default:
      break;
  }
  // F1..F5 are 11..15, F6..F10 17..21, F11 and F12 23 and 24.
  static constexpr std::array<int, 12> kF = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21, 23, 24};
  // The index is added to F1, so the enumerators F1 to F12 must follow one another: 17 is at index
  // 5 and gives F6.
  for (std::size_t i = 0; i < kF.size(); ++i) {
    if (kF[i] == n) {
      *pkey = static_cast<TermKey>(static_cast<int>(TermKey::F1) + static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// The keypad in application mode: its keys type what they are labelled.
bool KeypadFinal(char chFinal, TermInput* pinput) {
  // The finals p to y stand for the digits 0 to 9 in order, so u is 5.
  if (chFinal >= 'p' && chFinal <= 'y') {
    *pinput = Typed(static_cast<char32_t>('0' + (chFinal - 'p')));
    return true;
  }
  // The two strings pair up by position: k types "+", j types "*". An entry added to one needs its
  // partner in the other.
  static constexpr std::string_view kFinals = "klmjonX";
  static constexpr std::string_view kTyped = "+,-*/.=";
  if (const std::size_t i = kFinals.find(chFinal); i != std::string_view::npos) {
    *pinput = Typed(static_cast<char32_t>(kTyped[i]));
    return true;
  }
  if (chFinal == 'M') {
    *pinput = Key(TermKey::Enter);
    return true;
  }
  return false;
}

// Always returns at least one number, so callers may read the first without a check. Empty or
// unreadable parts count as 0: "1;5" gives 1 and 5, ";5" gives 0 and 5, and an empty text gives a
// single 0.
std::vector<int> Params(std::string_view sz) {
  std::vector<int> params;
  std::size_t start = 0;
  while (start <= sz.size()) {
    const std::size_t end = std::min(sz.find(';', start), sz.size());
    int n = 0;
    const std::string_view part = sz.substr(start, end - start);
    std::from_chars(part.data(), part.data() + part.size(), n);
    params.push_back(n);
    start = end + 1;
  }
  return params;
}

TermInput SgrMouse(std::string_view szParams, char chFinal) {
  // Skips the leading "<". The parameters are button, column and row, counted from 1: "<0;10;5"
  // with the final M is a press of button 0 at x 9, y 4.
  const std::vector<int> p = Params(szParams.substr(1));
  if (p.size() < 3) return Ignored();
  TermInput input;
  input.kind = TermInput::Mouse;
  // Motion reports carry 32; the low bits and the wheel bit name the button.
  input.mouse = {p[1] - 1, p[2] - 1, p[0] & ~(4 | 8 | 16 | 32), chFinal == 'M'};
  if ((p[0] & 32) != 0) return Ignored();
  return input;
}

// ESC [ params final, ESC [ M xyz and ESC [ [ x (the linux console's F1..F5).
Decoded Csi(std::string_view bytes, bool fFlush) {
  if (bytes.size() >= 3 && bytes[2] == 'M') {
    // This older form always has three bytes after the M, whatever their values, so it is measured
    // by length and not by a final letter.
    if (bytes.size() < 6) return {fFlush ? bytes.size() : 0, Ignored()};
    TermInput input;
    input.kind = TermInput::Mouse;
    // Each byte is sent with 32 added, and the coordinates count from 1, so 33 stands for column
    // or row 0.
    const int b = static_cast<unsigned char>(bytes[3]) - 32;
    // Low bits of 3 mean a release, and this form does not say of which button. Otherwise the bits
    // for modifiers and motion are removed, while the wheel's 64 stays.
    const int button = (b & 3) == 3 ? 3 : (b & ~(4 | 8 | 16 | 32));
    input.mouse = {static_cast<unsigned char>(bytes[4]) - 33,
                   static_cast<unsigned char>(bytes[5]) - 33, button, (b & 3) != 3 || b >= 64};
    // Motion is dropped, but its six bytes are still used up so that they are not taken for typed
    // text.
    if ((b & 32) != 0) return {6, Ignored()};
    return {6, input};
  }
  if (bytes.size() >= 3 && bytes[2] == '[') {
    if (bytes.size() < 4) return {fFlush ? 3 : 0u, Ignored()};
    const char ch = bytes[3];
    if (ch >= 'A' && ch <= 'E') {
      // Needs F1 to F5 to be consecutive: the final C is 2 past A and gives F3.
      return {4, Key(static_cast<TermKey>(static_cast<int>(TermKey::F1) + (ch - 'A')))};
    }
    return {4, Ignored()};
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) ++i;
  if (i == bytes.size()) return {fFlush ? bytes.size() : 0, Ignored()};
  // The first byte outside the range of parameters. If it cannot be a final, i and not i + 1 is
  // returned, so that it is decoded afresh; an ESC there starts a new sequence.
  const char chFinal = bytes[i];
  // A control byte breaks the sequence off; what came before it is dropped.
  if (chFinal < 0x40 || chFinal > 0x7E) return {i, Ignored()};
  const std::string_view szParams = bytes.substr(2, i - 2);
  const Decoded ignored{i + 1, Ignored()};
  if (!szParams.empty() && szParams[0] == '<') {
    return chFinal == 'M' || chFinal == 'm' ? Decoded{i + 1, SgrMouse(szParams, chFinal)} : ignored;
  }
  // Parameters that open with "=", ">" or "?" mark private sequences, such as a terminal's
  // replies, and not keys.
  if (!szParams.empty() && (szParams[0] < '0' || szParams[0] > ';')) return ignored;
  if (szParams.find_first_of(" !\"#$%&'()*+,-./") != std::string_view::npos) return ignored;
  const std::vector<int> p = Params(szParams);
  const unsigned mods = p.size() >= 2 ? ModsOf(p[1]) : 0;
  TermKey key{};
  if (chFinal == '~') {
    // The start of a bracketed paste. InputStream::Next then collects the bytes as text instead of
    // decoding them as keys.
    if (p[0] == 200) {
      TermInput input;
      input.kind = TermInput::PasteStart;
      return {i + 1, input};
    }
    return TildeKey(p[0], &key) ? Decoded{i + 1, Key(key, mods)} : ignored;
  }
  if (chFinal == 'Z') return {i + 1, Key(TermKey::Tab, kModShift)};
  if (chFinal == 'u' && p[0] > 0) {
    // CSI code ; mods u, as terminals send keys in their newer modes.
    const auto code = static_cast<unsigned>(p[0]);
    // Codes such as 13 or 27 become named keys through ControlKey, which knows no modifiers, so
    // they are set afterwards. "13;5" is Ctrl with Enter.
    if (code < 0x20 || code == 0x7F) {
      TermInput input = ControlKey(static_cast<unsigned char>(code));
      input.key.mods = mods;
      return {i + 1, input};
    }
    return {i + 1, Typed(code, mods)};
  }
  // Keys have no first parameter or a 1, as in ESC [ 1 ; 5 A for Ctrl+Up. The test keeps a cursor
  // position report such as ESC [ 12 ; 40 R from being read as F3.
  if (LetterKey(chFinal, &key) && (szParams.empty() || p[0] <= 1)) {
    return {i + 1, Key(key, mods)};
  }
  return ignored;
}

// ESC O final, possibly with a modifier before the final.
Decoded Ss3(std::string_view bytes, bool fFlush) {
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= ';') ++i;
  if (i == bytes.size()) {
    if (!fFlush) return {0, Ignored()};
    // With nothing after it, ESC O is Alt with a capital O. If parameters had already begun, it is
    // a broken sequence and is dropped.
    return i == 2 ? Decoded{2, Typed('O', kModAlt)} : Decoded{i, Ignored()};
  }
  const char chFinal = bytes[i];
  if (chFinal < 0x40 || chFinal > 0x7E) return {i, Ignored()};
  const std::vector<int> p = Params(bytes.substr(2, i - 2));
  // The modifier is the last parameter, so ESC O 5 A and ESC O 1 ; 5 A both give Ctrl+Up. Without
  // parameters the value is 0, which means no modifier.
  const unsigned mods = ModsOf(p.back());
  TermInput input;
  if (KeypadFinal(chFinal, &input)) {
    input.key.mods |= mods;
    return {i + 1, input};
  }
  TermKey key{};
  if (LetterKey(chFinal, &key)) return {i + 1, Key(key, mods)};
  return {i + 1, Ignored()};
}

// Decodes one character from the front; bytes must not be empty.
Decoded Character(std::string_view bytes, bool fFlush, bool fUtf8) {
  const auto b = static_cast<unsigned char>(bytes[0]);
  if (b < 0x20 || b == 0x7F) return {1, ControlKey(b)};
  if (b < 0x80) return {1, Typed(b)};
  if (!fUtf8) {
    if (kStringStarts8.find(static_cast<char>(b)) != std::string_view::npos) {
      return {1, StringStart()};
    }
    return {1, b == kSt8 ? Ignored() : Typed(b)};
  }
  const Utf8Char decoded = DecodeUtf8Char(bytes);
  // A multi-byte character may be split between two reads, so an incomplete one waits for its
  // remaining bytes.
  if (decoded.fTruncated && !fFlush) return {0, Ignored()};
  if (!decoded.fValid) return {decoded.cb, Ignored()};
  return {decoded.cb, Typed(decoded.ch)};
}

// The terminal's own description, for sequences in none of the common forms.
Decoded FromTable(std::string_view bytes, const KeyTable& table, bool fFlush, bool* pfFound) {
  *pfFound = false;
  // The longest entry that matches wins. If the bytes so far could still grow into a longer entry,
  // the answer is to wait: pfFound is true and cbUsed is 0, so callers have to look at both.
  Decoded best;
  bool fLonger = false;
  for (const auto& [szSeq, key] : table) {
    if (bytes.starts_with(szSeq) && szSeq.size() > best.cbUsed) {
      best = {szSeq.size(), Key(key.key, key.mods, key.ch)};
    } else if (szSeq.size() > bytes.size() && std::string_view(szSeq).starts_with(bytes)) {
      fLonger = true;
    }
  }
  if (fLonger && !fFlush) {
    *pfFound = true;
    return {0, Ignored()};
  }
  *pfFound = best.cbUsed != 0;
  return best;
}

// urxvt and PuTTY send Alt with a key that has a sequence as ESC and that
// sequence (ESC ESC [ A is Alt+Up); two ESCs before anything else are Esc,
// then what follows.
Decoded AltSequence(std::string_view bytes, const KeyTable& table, bool fFlush, bool fUtf8) {
  const std::string_view rest = bytes.substr(1);
  // Two ESCs alone could still become Alt with a sequence. On a flush only the first is used up,
  // and the second is decoded by the next call.
  if (rest.size() == 1) return {fFlush ? 1u : 0u, Key(TermKey::Escape)};
  bool fSequence = rest[1] == '[' || rest[1] == 'O';
  if (!fSequence) {
    // Only whether something was found matters here, and the beginning of an entry counts too. The
    // result is dropped, since DecodeInput decodes the same bytes again below.
    FromTable(rest, table, fFlush, &fSequence);
  }
  if (!fSequence) return {1, Key(TermKey::Escape)};
  Decoded decoded = DecodeInput(rest, table, fFlush, fUtf8);
  if (decoded.cbUsed == 0) return decoded;
  // Counts the leading ESC, which was cut off before decoding.
  ++decoded.cbUsed;
  if (decoded.input.kind == TermInput::Key) decoded.input.key.mods |= kModAlt;
  return decoded;
}

}  // namespace

// Decodes one input from the front of bytes and says how many bytes it took. Several keys begin
// with the same bytes as longer sequences, so without fFlush a lone ESC, or ESC [ by itself, is
// answered with cbUsed 0; with fFlush it becomes Escape or Alt+[.
Decoded DecodeInput(std::string_view bytes, const KeyTable& table, bool fFlush, bool fUtf8) {
  if (bytes.empty()) return {};
  if (bytes[0] != kEsc) return Character(bytes, fFlush, fUtf8);
  if (bytes.size() == 1) return {fFlush ? 1u : 0u, Key(TermKey::Escape)};
  if (kStringStarts.find(bytes[1]) != std::string_view::npos) {
    // Alt with ] P X ^ _ sends the same two bytes by themselves.
    if (bytes.size() == 2)
      return {fFlush ? 2u : 0u, Typed(static_cast<unsigned char>(bytes[1]), kModAlt)};
    // Only the introducer is used up here; InputStream skips the string itself, which may be long
    // and arrive in pieces.
    return {2, StringStart()};
  }
  if (bytes[1] == kEsc) return AltSequence(bytes, table, fFlush, fUtf8);
  Decoded decoded;
  if (bytes[1] == '[') {
    if (bytes.size() == 2) return {fFlush ? 2u : 0u, Typed('[', kModAlt)};
    decoded = Csi(bytes, fFlush);
  } else if (bytes[1] == 'O') {
    decoded = Ss3(bytes, fFlush);
  } else {
    bool fFound = false;
    decoded = FromTable(bytes, table, fFlush, &fFound);
    if (fFound) return decoded;
    // ESC and a key: that key with Alt.
    decoded = Character(bytes.substr(1), fFlush, fUtf8);
    // The key after the ESC is incomplete, so the ESC must stay unread too, or the Alt would be
    // lost.
    if (decoded.cbUsed == 0) return decoded;
    ++decoded.cbUsed;
    if (decoded.input.kind == TermInput::Key) decoded.input.key.mods |= kModAlt;
    return decoded;
  }
  // A complete sequence that the general rules do not know may still be a key of this terminal.
  // The entry has to cover exactly the same bytes. The lookup flushes because the end of the
  // sequence is already known.
  if (decoded.cbUsed != 0 && decoded.input.kind == TermInput::Ignored) {
    bool fFound = false;
    const Decoded known = FromTable(bytes.substr(0, decoded.cbUsed), table, true, &fFound);
    if (fFound && known.cbUsed == decoded.cbUsed) return known;
  }
  return decoded;
}

void InputStream::Append(std::string_view bytes) {
  // Used bytes are removed only once they make up at least half of the buffer, so that not every
  // read moves the rest.
  if (iNext_ > 0 && iNext_ * 2 >= szBytes_.size()) {
    szBytes_.erase(0, iNext_);
    iNext_ = 0;
  }
  // An ESC left over from an earlier read, followed by bytes that cannot continue a sequence, was
  // a key press of its own. Without this, Esc and a later x would be read as Alt+x. It has to be
  // tested before appending, as the border between the reads is gone afterwards.
  if (!fInPaste_ && !fInString_ && szBytes_.size() == iNext_ + 1 && szBytes_[iNext_] == kEsc &&
      !bytes.empty() && bytes[0] != '[' && bytes[0] != 'O' &&
      kStringStarts.find(bytes[0]) == std::string_view::npos) {
    fLoneEsc_ = true;
  }
  szBytes_.append(bytes);
}

// Gives up on a paste or string whose end has not come, so that later bytes are decoded as keys
// again. Bytes not yet read stay in the buffer.
void InputStream::DropUnfinished() {
  fInPaste_ = false;
  szPaste_.clear();
  fInString_ = false;
}

// Returns true once the string has ended, with iNext_ at the first byte to decode, and false when
// the bytes run out first.
bool InputStream::SkipString() {
  for (; iNext_ < szBytes_.size(); ++iNext_) {
    const auto b = static_cast<unsigned char>(szBytes_[iNext_]);
    // 0x9C ends a string only where the text is not UTF-8; in UTF-8 it can be part of a character
    // inside the string.
    if (b == kBel || b == kCan || b == kSub || (!fUtf8_ && b == kSt8)) {
      ++iNext_;
      fInString_ = false;
      return true;
    }
    if (b == kEsc) {
      // The next byte decides whether this ESC begins the end mark, so it stays unread until then.
      if (iNext_ + 1 == szBytes_.size()) return false;
      // ESC \ is ST; any other ESC cuts the string off and starts what
      // comes next (Esc pressed while a reply hangs).
      if (szBytes_[iNext_ + 1] == '\\') iNext_ += 2;
      fInString_ = false;
      return true;
    }
  }
  return false;
}

// Delivers at most one item per call, so the caller repeats it until it returns false. Bytes that
// form no complete item stay for the next call.
bool InputStream::Next(bool fFlush, Item* pitem) {
  while (iNext_ < szBytes_.size()) {
    if (fInString_ && !SkipString()) return false;
    // The string may have ended with the last byte, which leaves nothing to decode.
    if (iNext_ == szBytes_.size()) return false;
    const std::string_view pending = std::string_view(szBytes_).substr(iNext_);
    if (fInPaste_) {
      const std::size_t end = pending.find(kPasteEnd);
      if (end == std::string_view::npos) {
        // Keep what may be the start of the closing mark.
        std::size_t keep = 0;
        // Tries the longest possible beginning of the mark first. If the data ends with the first
        // three bytes of kPasteEnd, those three stay unread and the text before them joins
        // szPaste_; otherwise a mark split between two reads would be missed.
        for (std::size_t n = std::min(pending.size(), kPasteEnd.size() - 1); n > 0; --n) {
          if (kPasteEnd.starts_with(pending.substr(pending.size() - n))) {
            keep = n;
            break;
          }
        }
        szPaste_.append(pending.substr(0, pending.size() - keep));
        iNext_ = szBytes_.size() - keep;
        return false;
      }
      szPaste_.append(pending.substr(0, end));
      iNext_ += end + kPasteEnd.size();
      fInPaste_ = false;
      pitem->kind = Item::Paste;
      pitem->szPaste = std::move(szPaste_);
      // A string that has been moved from holds an unspecified value, so it is emptied before the
      // next paste.
      szPaste_.clear();
      return true;
    }
    const Decoded decoded =
        fLoneEsc_ ? Decoded{1, Key(TermKey::Escape)} : DecodeInput(pending, table_, fFlush, fUtf8_);
    // The flag holds for one ESC only; what follows is decoded normally.
    fLoneEsc_ = false;
    if (decoded.cbUsed == 0) return false;
    iNext_ += decoded.cbUsed;
    if (decoded.input.kind == TermInput::PasteStart) {
      fInPaste_ = true;
      szPaste_.clear();
      continue;
    }
    if (decoded.input.kind == TermInput::StringStart) {
      fInString_ = true;
      continue;
    }
    if (decoded.input.kind == TermInput::Ignored) continue;
    pitem->kind = Item::Input;
    pitem->input = decoded.input;
    return true;
  }
  return false;
}

// Asks terminfo for the sequences of the terminal in use, so curses or terminfo must have been set
// up before the call.
KeyTable TerminfoKeys() {
  struct Cap {
    const char* szName;
    KeyPress key;
  };
  static const Cap kCaps[] = {
      {"kcuu1", {TermKey::Up}},
      {"kcud1", {TermKey::Down}},
      {"kcub1", {TermKey::Left}},
      {"kcuf1", {TermKey::Right}},
      {"khome", {TermKey::Home}},
      {"kend", {TermKey::End}},
      {"kpp", {TermKey::PageUp}},
      {"knp", {TermKey::PageDown}},
      {"kich1", {TermKey::Insert}},
      {"kdch1", {TermKey::Delete}},
      {"kent", {TermKey::Enter}},
      {"kbs", {TermKey::Backspace}},
      {"kcbt", {TermKey::Tab, 0, kModShift}},
      {"ka1", {TermKey::Home}},
      {"ka3", {TermKey::PageUp}},
      {"kb2", {TermKey::Center}},
      {"kc1", {TermKey::End}},
      {"kc3", {TermKey::PageDown}},
      {"kf1", {TermKey::F1}},
      {"kf2", {TermKey::F2}},
      {"kf3", {TermKey::F3}},
      {"kf4", {TermKey::F4}},
      {"kf5", {TermKey::F5}},
      {"kf6", {TermKey::F6}},
      {"kf7", {TermKey::F7}},
      {"kf8", {TermKey::F8}},
      {"kf9", {TermKey::F9}},
      {"kf10", {TermKey::F10}},
      {"kf11", {TermKey::F11}},
      {"kf12", {TermKey::F12}},
      // ncurses' extended names of the keypad's operator keys.
      {"kpADD", {TermKey::Char, '+'}},
      {"kpSUB", {TermKey::Char, '-'}},
      {"kpMUL", {TermKey::Char, '*'}},
      {"kpDIV", {TermKey::Char, '/'}},
      {"kpDOT", {TermKey::Char, '.'}},
      {"kpCMA", {TermKey::Char, ','}},
      {"kpZRO", {TermKey::Char, '0'}},
      {"kp5", {TermKey::Center}},
  };
  KeyTable table;
  for (const Cap& cap : kCaps) {
    const char* sz = tigetstr(cap.szName);
    // tigetstr returns -1 as a pointer for a name that is not a string capability and null for one
    // the terminal lacks; both have to be caught before the text is read.
    if (sz == nullptr || sz == reinterpret_cast<const char*>(-1) || *sz == '\0') continue;
    table.emplace_back(sz, cap.key);
  }
  return table;
}

}  // namespace term
