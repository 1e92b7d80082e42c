// The terminal's clipboard: a copy goes out as the OSC 52 escape, which
// the terminal (or tmux with set-clipboard on) puts on its clipboard; a
// paste comes in bracketed, between ESC [ 200 ~ and ESC [ 201 ~.
#pragma once

#include <string>
#include <string_view>

namespace term {

std::string Base64(std::string_view sz);
// ESC ] 52 ; c ; BASE64 BEL for the clipboard selection.
std::string Osc52Sequence(std::string_view szUtf8);

inline constexpr std::string_view kBracketedPasteOn = "\033[?2004h";
inline constexpr std::string_view kBracketedPasteOff = "\033[?2004l";
// The key codes ncurses gives for the paste's opening and closing marks.
inline constexpr int kPasteStartCode = 0x7F01;
inline constexpr int kPasteEndCode = 0x7F02;

// Collects what arrives between the marks, as UTF-8.
class PasteCollector {
 public:
  // True while a paste is open: wch belongs to it (or closes it).
  bool Take(bool fKeyCode, unsigned wch);
  bool Open() const { return fOpen_; }
  // True once when the closing mark has come; the text is moved out.
  bool Done(std::string* pszText);
  void Reset() { *this = {}; }

 private:
  bool fOpen_ = false;
  bool fDone_ = false;
  std::string szText_;
};

}  // namespace term
