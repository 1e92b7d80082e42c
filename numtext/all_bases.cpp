#include "all_bases.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "numtext/base_convert.h"

namespace {

template <typename Integer>
void PutNumber(Integer value, DisplayText& szOut) {
  const auto res = std::to_chars(szOut.data(), szOut.data() + kDisplayCapacity, value);
  *res.ptr = '\0';
}

// Every digit of the pattern, most significant first, a blank after every
// fourth from the right when grouped.
void PutPattern(std::uint64_t pattern, int shift, int digits, bool fGrouped, DisplayText& szOut) {
  std::size_t len = 0;
  for (int i = digits - 1; i >= 0; --i) {
    // The top octal digit holds fewer bits than the others.
    const int at = i * shift;
    const auto digit = static_cast<unsigned>(at < 64 ? (pattern >> at) & ((1u << shift) - 1) : 0);
    szOut[len++] = "0123456789ABCDEF"[digit];
    if (fGrouped && i > 0 && i % 4 == 0) szOut[len++] = ' ';
  }
  szOut[len] = '\0';
}

void PutChars(std::uint64_t pattern, int bytes, DisplayText& szOut) {
  for (int i = 0; i < bytes; ++i) {
    const auto byte = static_cast<char>((pattern >> (8 * (bytes - 1 - i))) & 0xFF);
    szOut[i] = byte >= 0x20 && byte <= 0x7E ? byte : chNoChar;
  }
  szOut[bytes] = '\0';
}

std::uint64_t Swapped(std::uint64_t pattern, int bytes) {
  std::uint64_t swapped = 0;
  for (int i = 0; i < bytes; ++i) swapped = (swapped << 8) | ((pattern >> (8 * i)) & 0xFF);
  return swapped;
}

// The shortest text that reads back as the same single or double.
template <typename Real>
void PutFloat(Real value, DisplayText& szOut) {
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

AllBasesView ComposeAllBases(std::string_view szValue, bool fError, const WordRow& word) {
  AllBasesView view;
  view.nBits = word.nBits;
  for (DisplayText* line : {&view.szSigned, &view.szUnsigned, &view.szHex, &view.szOct, &view.szBin,
                            &view.szChars, &view.szSwapped, &view.szFloat}) {
    CopyText(*line, szNoPattern);
  }
  if (fError) return view;
  std::uint64_t pattern = 0;
  if (!ValuePattern(word, szValue, &pattern)) return view;
  const int bits = word.nBits;
  PutNumber(SignedPattern(pattern, bits), view.szSigned);
  PutNumber(pattern, view.szUnsigned);
  PutPattern(pattern, 4, bits / 4, true, view.szHex);
  // Eleven octal digits hold 33 bits, 22 hold 66: the top one shows the
  // two highest bits (the single highest bit with 64-bit words).
  PutPattern(pattern, 3, (bits + 2) / 3, false, view.szOct);
  PutPattern(pattern, 1, bits, true, view.szBin);
  PutChars(pattern, bits / 8, view.szChars);
  PutPattern(Swapped(pattern, bits / 8), 4, bits / 4, true, view.szSwapped);
  if (bits == 64) {
    PutFloat(std::bit_cast<double>(pattern), view.szFloat);
  } else {
    PutFloat(std::bit_cast<float>(static_cast<std::uint32_t>(pattern)), view.szFloat);
  }
  view.ulBits = pattern;
  view.fBits = true;
  return view;
}
