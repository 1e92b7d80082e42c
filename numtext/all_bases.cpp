#include "all_bases.h"

#include <charconv>

#include "numtext/base_convert.h"

namespace {

void PutNumber(std::int64_t value, DisplayText& szOut) {
  const auto res = std::to_chars(szOut.data(), szOut.data() + kDisplayCapacity, value);
  *res.ptr = '\0';
}

// Every digit of the pattern, most significant first, a blank after every
// fourth from the right when grouped.
void PutPattern(std::uint32_t pattern, int shift, int digits, bool fGrouped, DisplayText& szOut) {
  std::size_t len = 0;
  for (int i = digits - 1; i >= 0; --i) {
    const unsigned digit = (pattern >> (i * shift)) & ((1u << shift) - 1);
    szOut[len++] = "0123456789ABCDEF"[digit];
    if (fGrouped && i > 0 && i % 4 == 0) szOut[len++] = ' ';
  }
  szOut[len] = '\0';
}

}  // namespace

AllBasesView ComposeAllBases(std::string_view szValue, bool fError) {
  AllBasesView view;
  for (DisplayText* line :
       {&view.szSigned, &view.szUnsigned, &view.szHex, &view.szOct, &view.szBin}) {
    CopyText(*line, szNoPattern);
  }
  if (fError) return view;
  std::uint32_t pattern = 0;
  if (!ValuePattern(szValue, &pattern)) return view;
  PutNumber(static_cast<std::int32_t>(pattern), view.szSigned);
  PutNumber(pattern, view.szUnsigned);
  PutPattern(pattern, 4, 8, true, view.szHex);
  // Eleven octal digits hold 33 bits; the top one shows bits 31 and 30.
  PutPattern(pattern, 3, 11, false, view.szOct);
  PutPattern(pattern, 1, 32, true, view.szBin);
  view.ulBits = pattern;
  view.fBits = true;
  return view;
}
