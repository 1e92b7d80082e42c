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
}  // namespace term
