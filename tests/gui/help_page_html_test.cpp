// The help page as the window's HTML view gets it.
#include <gtest/gtest.h>

#include <string>

#include "backend/fltk/popups.h"

namespace {

using kelvora::fltk::HelpPageHtml;
using kelvora::fltk::kMaxHelpListDepth;

// The deepest list nesting of a page, and whether every list it opens is
// closed again.
struct Nesting {
  int deepest = 0;
  bool fBalanced = true;
};
Nesting NestingOf(const std::string& html) {
  Nesting nesting;
  int depth = 0;
  for (std::size_t i = 0; (i = html.find('<', i)) != std::string::npos; ++i) {
    const std::string tag = html.substr(i, 5);
    if (tag.starts_with("<ul>") || tag.starts_with("<ol>"))
      nesting.deepest = std::max(nesting.deepest, ++depth);
    if (tag == "</ul>" || tag == "</ol>") nesting.fBalanced = nesting.fBalanced && depth-- > 0;
  }
  nesting.fBalanced = nesting.fBalanced && depth == 0;
  return nesting;
}

TEST(HelpPageHtml, KeysInBoldAndTheTitleEscaped) {
  EXPECT_EQ(HelpPageHtml("A<B", "Press <kbd>F3</kbd> then <kbd>h</kbd>."),
            "<html><body><h3>A&lt;B</h3>\n"
            "Press <b>F3</b> then <b>h</b>.</body></html>");
}

TEST(HelpPageHtml, ListsNestDeepAsWrittenUpToTheCapAndNoFurther) {
  const std::string shallow = "<ul><li>a<ol><li>b</li></ol></li></ul>";
  EXPECT_NE(HelpPageHtml("T", shallow).find(shallow), std::string::npos) << "changed a plain list";

  // What a hostile library may hold: 2,000 lists, each inside the last.
  std::string deep;
  for (int i = 0; i < 2000; ++i) deep += (i % 2 == 0 ? "<ul><li>x" : "<ol><li>y");
  for (int i = 1999; i >= 0; --i) deep += (i % 2 == 0 ? "</li></ul>" : "</li></ol>");
  const std::string html = HelpPageHtml("T", deep);
  const Nesting nesting = NestingOf(html);
  EXPECT_EQ(nesting.deepest, kMaxHelpListDepth);
  EXPECT_TRUE(nesting.fBalanced);
  std::size_t cItems = 0;
  for (std::size_t i = 0; (i = html.find("<li>", i)) != std::string::npos; ++i) ++cItems;
  EXPECT_EQ(cItems, 2000u) << "items were lost with their lists";

  // Stray closings change nothing of the depth count for what follows.
  EXPECT_EQ(NestingOf(HelpPageHtml("T", "</ul></ol>" + deep)).deepest, kMaxHelpListDepth);
}

// Preformatted lines longer than the view holds wrap at a blank and go on
// under their second column; a word too long for a line is cut where the
// line is full; entities are one character and tags none.
TEST(HelpPageHtml, LongPreformattedLinesWrapUnderTheirSecondColumn) {
  const struct {
    const char* szLine;
    int cchLine;
    const char* szShown;
  } cases[] = {
      {"F10 or Menu   the system menu (in the window too)", 34,
       "F10 or Menu   the system menu (in\n              the window too)"},
      {"short   fits", 30, "short   fits"},
      {"a  bbbbbbbbbbbbbbbbbbbb", 10, "a  bbbbbbb\n   bbbbbbb\n   bbbbbb"},
      {"F5 &amp; or F5 7   and both words too", 32,
       "F5 &amp; or F5 7   and both words\n               too"},
      {"<b>key</b>   one two three", 14, "<b>key</b>   one two\n      three"},
      {"nogap at all in this line", 10, "nogap at\nall in\nthis line"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.szLine);
    const std::string html =
        HelpPageHtml("T", std::string("<pre>\n") + c.szLine + "\n</pre>", c.cchLine);
    EXPECT_NE(html.find(std::string("<pre>\n") + c.szShown + "\n</pre>"), std::string::npos)
        << html;
  }
  // Outside <pre> the view wraps by itself; without a width nothing changes.
  const std::string body =
      "<p>" + std::string(200, 'x') + "</p><pre>\na  " + std::string(90, 'y') + "\n</pre>";
  EXPECT_NE(HelpPageHtml("T", body, 0).find(body), std::string::npos);
  EXPECT_NE(HelpPageHtml("T", body, 40).find("<p>" + std::string(200, 'x') + "</p>"),
            std::string::npos);
}

}  // namespace
