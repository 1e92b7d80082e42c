// The layer's texts are code page 866 bytes, as the templates give them;
// toolkits and terminals take UTF-8.
#pragma once

#include <string>
#include <string_view>

// Every byte becomes its character, the control range as the PC code pages
// draw it (0x1A a right arrow, 0x1B a left arrow).
std::string Utf8FromCp866(std::string_view sz);
// Plain text for other programs, the clipboard's: as above, but a line end
// stays a line end.
std::string Utf8TextFromCp866(std::string_view sz);
// The code page 866 byte of a Unicode character, or 0 when it has none.
unsigned char Cp866FromUnicode(unsigned ucs);

// Appends a code point as UTF-8; one beyond Unicode adds nothing.
void AppendUtf8(std::string& out, char32_t ch);
std::string EncodeUtf8(std::u32string_view sz);
// The code points of UTF-8 text (a broken sequence gives U+FFFD).
std::u32string DecodeUtf8(std::string_view sz);

// The first UTF-8 sequence of bytes (not empty), well formed as Unicode
// has it: no overlong form (C0 80), no surrogate, nothing beyond U+10FFFF
// (F4 90 80 80, F8 88 80). A broken one is invalid for its first cb bytes;
// fTruncated says the bytes end where a valid sequence could go on.
struct Utf8Char {
  char32_t ch = 0;
  std::size_t cb = 0;
  bool fValid = false;
  bool fTruncated = false;
};
Utf8Char DecodeUtf8Char(std::string_view bytes);
