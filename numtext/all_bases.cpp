#include "all_bases.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "numtext/base_convert.h"
#include "numtext/plain_value.h"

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

void PutChars(std::uint32_t pattern, DisplayText& szOut) {
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<char>((pattern >> (24 - 8 * i)) & 0xFF);
    szOut[i] = byte >= 0x20 && byte <= 0x7E ? byte : chNoChar;
  }
  szOut[4] = '\0';
}

std::uint32_t Swapped(std::uint32_t pattern) {
  return (pattern >> 24) | ((pattern >> 8) & 0xFF00) | ((pattern << 8) & 0xFF0000) |
         (pattern << 24);
}

// The shortest text that reads back as the same single.
void PutFloat(std::uint32_t pattern, DisplayText& szOut) {
  const float value = std::bit_cast<float>(pattern);
  std::string_view szSpecial;
  if (std::isnan(value)) {
    szSpecial = "NaN";
  } else if (std::isinf(value)) {
    szSpecial = value < 0 ? "-Inf" : "Inf";
  }
  if (!szSpecial.empty()) {
    CopyText(szOut, szSpecial);
    return;
  }
  char* const end = szOut.data() + kDisplayCapacity;
  char* ptr = std::to_chars(szOut.data(), end, value).ptr;
  if (std::fpclassify(value) == FP_SUBNORMAL) {
    constexpr std::string_view szMark = " subnormal";
    ptr = std::copy(szMark.begin(), szMark.end(), ptr);
  }
  *ptr = '\0';
}

}  // namespace

AllBasesView ComposeAllBases(std::string_view szValue, bool fError) {
  AllBasesView view;
  for (DisplayText* line : {&view.szSigned, &view.szUnsigned, &view.szHex, &view.szOct, &view.szBin,
                            &view.szChars, &view.szSwapped, &view.szFloat}) {
    CopyText(*line, szNoPattern);
  }
  if (fError) return view;
  std::uint32_t pattern = 0;
  if (!ValuePattern(szValue, &pattern)) {
    PlainValueText(szValue, view.szSigned);
    return view;
  }
  PutNumber(static_cast<std::int32_t>(pattern), view.szSigned);
  PutNumber(pattern, view.szUnsigned);
  PutPattern(pattern, 4, 8, true, view.szHex);
  // Eleven octal digits hold 33 bits; the top one shows bits 31 and 30.
  PutPattern(pattern, 3, 11, false, view.szOct);
  PutPattern(pattern, 1, 32, true, view.szBin);
  PutChars(pattern, view.szChars);
  PutPattern(Swapped(pattern), 4, 8, true, view.szSwapped);
  PutFloat(pattern, view.szFloat);
  view.ulBits = pattern;
  view.fBits = true;
  return view;
}
