// Help panels as terminal text.
#include "backend/terminal/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "backend/terminal/canvas.h"
#include "winlayer/help_library.h"

namespace {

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
    EXPECT_EQ(Text(term::RenderHelpText("Title", c.body, c.width)), c.lines);
  }
}

TEST(HelpText, HeadingsAndKeysAreBold) {
  const auto lines =
      term::RenderHelpText("Keys Help", "<h3>Sub</h3><p>Press <kbd>F1</kbd>.</p>", 40);
  ASSERT_EQ(Text(lines), (std::vector<std::string>{"Keys Help", "", "Sub", "", "Press F1."}));
  EXPECT_NE(lines[0].attrs[0] & term::kAttrBold, 0);
  EXPECT_NE(lines[2].attrs[0] & term::kAttrBold, 0);
  EXPECT_EQ(lines[4].attrs[0] & term::kAttrBold, 0);
  EXPECT_NE(lines[4].attrs[6] & term::kAttrBold, 0);
  EXPECT_EQ(lines[4].attrs[8] & term::kAttrBold, 0);
}

// The deepest lists the library check accepts: indentation stops at a
// third of the line, so no line is longer than the width and the page has
// no more lines than the body has bytes.
TEST(HelpText, NestedListsStayWithinTheWidth) {
  std::string szLists;
  for (int i = 0; i < 2000; ++i) szLists += "<ul>";
  while (szLists.size() + 12 <= kMaxHelpBodyBytes) szLists += "<li>word one";
  std::string szItems;
  while (szItems.size() + 10 <= kMaxHelpBodyBytes) szItems += "<ul><li>ab";
  for (const std::string& szBody : {szLists, szItems}) {
    ASSERT_TRUE(HelpBodyOk(szBody));
    for (const int width : {8, 20, 80}) {
      SCOPED_TRACE(width);
      const auto lines = term::RenderHelpText("Title", szBody, width);
      ASSERT_LE(lines.size(), szBody.size());
      std::size_t deepest = 0;
      std::size_t marks = 0;
      for (const term::HelpTextLine& line : lines) {
        ASSERT_LE(line.text.size(), static_cast<std::size_t>(width));
        ASSERT_EQ(line.attrs.size(), line.text.size());
        if (const std::size_t mark = line.text.find(U'\u2022'); mark != std::u32string::npos) {
          deepest = std::max(deepest, mark);
          ++marks;
        }
      }
      // Every item is still there, with its mark.
      std::size_t items = 0;
      for (std::size_t i = szBody.find("<li>"); i != std::string::npos;
           i = szBody.find("<li>", i + 1))
        ++items;
      EXPECT_EQ(marks, items);
      EXPECT_LE(deepest, static_cast<std::size_t>(width / 3));
    }
  }
}

}  // namespace
