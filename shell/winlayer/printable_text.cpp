/*
 * Escapes the input byte by byte into whole pieces and stops before the first piece that would
 * exceed the limit, so an escape is never cut in half.
 */
#include "printable_text.h"

std::string PrintableText(std::string_view sz, std::size_t cchShown) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : sz) {
    const auto byte = static_cast<unsigned char>(ch);
    std::string piece;
    switch (ch) {
      case '\n':
        piece = "\\n";
        break;
      case '\t':
        piece = "\\t";
        break;
      case '\r':
        piece = "\\r";
        break;
      default:
        if (byte < 0x20 || byte > 0x7E) {
          // Byte 0x1B splits into 1 and 0xB, giving \x1b.
          piece = {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        } else {
          piece = ch;
        }
    }
    // The dots come on top of the limit, so the result can reach cchShown + 3 characters.
    if (out.size() + piece.size() > cchShown) return out + "...";
    out += piece;
  }
  return out;
}
