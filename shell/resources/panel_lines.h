// The lines of the panel of all bases, one row each: its label on the
// panel, its name in the key mode's output, its control and the text of
// the composition it shows. The panel's template, its drawing and the key
// mode's lines all come from here.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "ids.h"
#include "numtext/all_bases.h"
#include "numtext/word_size.h"

struct PanelLine {
  std::string_view szLabel;  // on the panel; none for the bit numbers
  std::string_view
      szKeyName;  // before ": " in the key mode's output; none for a line it leaves out
  ControlId id;
  DisplayText AllBasesView::*pszText;  // what the line shows; null for fixed text
  std::string_view szFixed;            // the fixed text
  int cLines = 1;                      // lines of the panel it takes
};

// One set of the panel's lines: those above the bit keys and those below
// them, each top to bottom. The key mode writes them in this order.
struct PanelLines {
  std::span<const PanelLine> values;
  std::span<const PanelLine> bytes;
};

// clang-format off
inline constexpr auto kPanelValueLines = std::to_array<PanelLine>({
    // label     key mode   control       text                        fixed text
    {"Int32",   "Int32",   IDT_INT32,    &AllBasesView::szSigned,    {}},
    {"UInt32",  "UInt32",  IDT_UINT32,   &AllBasesView::szUnsigned,  {}},
    {"Hex",     "Hex",     IDT_HEXLINE,  &AllBasesView::szHex,       {}},
    {"Oct",     "Oct",     IDT_OCTLINE,  &AllBasesView::szOct,       {}},
    {{},        {},        IDT_BITMARKS, nullptr,                    szBitMarks},
    {"Bin",     "Bin",     IDT_BINLINE,  &AllBasesView::szBin,       {}},
});
inline constexpr auto kPanelByteLines = std::to_array<PanelLine>({
    {"Chars",   "Chars",   IDT_CHARS,    &AllBasesView::szChars,     {}},
    {"Swap",    "Swapped", IDT_SWAPPED,  &AllBasesView::szSwapped,   {}},
    {"Float",   "Float",   IDT_FLOAT,    &AllBasesView::szFloat,     {}},
});
// clang-format on

// The same lines for 64-bit words, named by the word. The binary line
// may take two lines, so the bit numbers stand over the bit keys instead.
// clang-format off
inline constexpr auto kPanelValueLines64 = std::to_array<PanelLine>({
    {"Int64",   "Int64",   IDT_INT32,    &AllBasesView::szSigned,    {}},
    {"UInt64",  "UInt64",  IDT_UINT32,   &AllBasesView::szUnsigned,  {}},
    {"Hex",     "Hex",     IDT_HEXLINE,  &AllBasesView::szHex,       {}},
    {"Oct",     "Oct",     IDT_OCTLINE,  &AllBasesView::szOct,       {}},
    {"Bin",     "Bin",     IDT_BINLINE,  &AllBasesView::szBin,       {},  2},
});
inline constexpr auto kPanelByteLines64 = std::to_array<PanelLine>({
    {"Chars",   "Chars",   IDT_CHARS,    &AllBasesView::szChars,     {}},
    {"Swap",    "Swapped", IDT_SWAPPED,  &AllBasesView::szSwapped,   {}},
    {"Double",  "Double",  IDT_FLOAT,    &AllBasesView::szFloat,     {}},
});
// clang-format on

inline constexpr PanelLines kPanelLines{kPanelValueLines, kPanelByteLines};
inline constexpr PanelLines kPanelLines64{kPanelValueLines64, kPanelByteLines64};

constexpr const PanelLines& PanelLinesOf(WordSize idWord) {
  return idWord == WordSize::Bits64 ? kPanelLines64 : kPanelLines;
}

// Every line of a set, top to bottom: those above the bit keys, then those
// below them.
template <typename Fn>
constexpr void ForEachPanelLine(const PanelLines& lines, Fn fn) {
  for (const PanelLine& line : lines.values) fn(line);
  for (const PanelLine& line : lines.bytes) fn(line);
}
