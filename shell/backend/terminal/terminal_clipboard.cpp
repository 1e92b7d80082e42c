/*
 * Encodes text for the terminal's clipboard escape; the Base64 alphabet has no control characters,
 * so the text cannot end the escape early.
 */
#include "terminal_clipboard.h"

#include <algorithm>

#include "winlayer/code_page.h"

namespace term {

std::string Base64(std::string_view sz) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((sz.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < sz.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, sz.size() - i);
    unsigned long bits = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      // The cast stops bytes from 0x80 up from sign-extending over earlier ones.
      bits = bits << 8 | (k < n ? static_cast<unsigned char>(sz[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      // A group of n bytes gives n + 1 digits, then padding: one byte gives two digits and "==".
      out += k <= n ? kDigits[(bits >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return out;
}

std::string Osc52Sequence(std::string_view szUtf8) { return "\033]52;c;" + Base64(szUtf8) + "\a"; }

}  // namespace term
