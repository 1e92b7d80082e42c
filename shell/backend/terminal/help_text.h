// A help panel's body, the help library's small HTML subset, as lines of
// terminal text: headings, paragraphs, lists and preformatted blocks,
// wrapped to a width.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace term {

struct HelpTextLine {
  std::u32string text;
  std::vector<std::uint8_t> attrs;  // CellAttr bits, one per character
};

// No line is longer than the width (at least 8), and a word or a blank line
// between blocks is the most any character of the body adds.
std::vector<HelpTextLine> RenderHelpText(std::string_view szTitle, std::string_view szBody,
                                         int width);

}  // namespace term
