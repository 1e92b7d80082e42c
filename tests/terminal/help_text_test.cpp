// Help panels as terminal text.
#include "backend/terminal/help_text.h"

#include <gtest/gtest.h>

#include <string>

#include "backend/terminal/canvas.h"

namespace {

// Feeds small HTML bodies to term::RenderHelpText and checks the lines that come back, first their
// wording and breaks, then which characters are bold. Text keeps the characters as UTF-8 and drops
// the attributes, so a whole panel compares with a plain list of strings, while the bold checks
// read the lines themselves.
std::vector<std::string> Text(const std::vector<term::HelpTextLine>& lines) {
  std::vector<std::string> out;
  for (const term::HelpTextLine& line : lines) out.push_back(EncodeUtf8(line.text));
  return out;
}

TEST(HelpText, RendersTheSubsetAsLines) {
  struct Case {
    const char* name;
    const char* body;
    int width;
    std::vector<std::string> lines;
  };
  // At width 12, "alpha beta" takes 10 columns and " gamma" would make 16, so the line breaks
  // there; "gamma delta" takes 11 and fits.
  const std::vector<Case> cases = {
      {"paragraphs apart by one line",
       "<p>One two.</p>\n<p>Three.</p>",
       40,
       {"Title", "", "One two.", "", "Three."}},
      {"words wrap at the width",
       "<p>alpha beta gamma delta</p>",
       12,
       {"Title", "", "alpha beta", "gamma delta"}},
      {"references decoded, tags joined without blanks",
       "<p><kbd>F1</kbd>, &amp; &lt;x&gt; &#65;&#x42;</p>",
       40,
       {"Title", "", "F1, & <x> AB"}},
      {"a bulleted list hangs its text",
       "<ul><li>first item here</li><li>second</li></ul>",
       14,
       {"Title", "", " \u2022 first item", "   here", " \u2022 second"}},
      {"a numbered list", "<ol><li>a</li><li>b</li></ol>", 20, {"Title", "", "1. a", "2. b"}},
      {"preformatted lines stay", "<pre>a  b\nc</pre>", 20, {"Title", "", "a  b", "c"}},
      {"a line break", "<p>x<br>y</p>", 20, {"Title", "", "x", "y"}},
      {"a word longer than the line is cut",
       "<p>abcdefghijkl</p>",
       8,
       {"Title", "", "abcdefgh", "ijkl"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Comparing whole vectors also catches a missing or an extra blank line.
    EXPECT_EQ(Text(term::RenderHelpText("Title", c.body, c.width)), c.lines);
  }
}

TEST(HelpText, HeadingsAndKeysAreBold) {
  const auto lines =
      term::RenderHelpText("Keys Help", "<h3>Sub</h3><p>Press <kbd>F1</kbd>.</p>", 40);
  // Fatal on a mismatch, since the indexes below rely on these exact lines.
  ASSERT_EQ(Text(lines), (std::vector<std::string>{"Keys Help", "", "Sub", "", "Press F1."}));
  EXPECT_NE(lines[0].attrs[0] & term::kAttrBold, 0);
  EXPECT_NE(lines[2].attrs[0] & term::kAttrBold, 0);
  EXPECT_EQ(lines[4].attrs[0] & term::kAttrBold, 0);
  // In "Press F1." index 6 is the F and 8 the full stop, so bold must end with the tag.
  EXPECT_NE(lines[4].attrs[6] & term::kAttrBold, 0);
  EXPECT_EQ(lines[4].attrs[8] & term::kAttrBold, 0);
}

}  // namespace
