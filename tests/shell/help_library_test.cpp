// The help library: the file format, its limits, and the library that ships
// with the program.
#include "winlayer/help_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "shell/resources/key_table.h"

namespace {

std::string Library(const std::string& panels) {
  return std::string(kHelpLibraryMagic) + "\n" + panels;
}

TEST(HelpLibrary, ReadsPanelsWithTitlesAndBodies) {
  const HelpParseResult result = ParseHelpLibrary(Library(
      "# comment\r\n\npanel 136 General help\r\n<p>One &amp; two.</p>\n\n\npanel 1-255 Any key\n"
      "<p>Range.</p>\npanel 65 The A key\n<p>A &#65; &lt;b&gt;</p>\n"));
  ASSERT_TRUE(result.library.has_value()) << result.szWhy << " at line " << result.line;
  const HelpLibrary& library = *result.library;
  ASSERT_NE(library.Find(136), nullptr);
  EXPECT_EQ(library.Find(136)->szTitle, "General help");
  EXPECT_EQ(library.Find(136)->szBody, "<p>One &amp; two.</p>\n") << "blank lines trimmed";
  EXPECT_EQ(library.Find(65)->szTitle, "The A key") << "a single id wins over its range";
  EXPECT_EQ(library.Find(66)->szTitle, "Any key");
  EXPECT_EQ(library.Find(256), nullptr);
  EXPECT_EQ(library.Find(0), nullptr);
}

TEST(HelpLibrary, RejectsMalformedLibraries) {
  const std::string longLine(kMaxHelpLineBytes + 1, 'x');
  std::string manyPanels;
  for (std::size_t i = 1; i <= kMaxHelpPanels + 1; ++i) {
    manyPanels += "panel " + std::to_string(i) + " T\nx\n";
  }
  std::string longBody = "panel 1 T\n";
  for (std::size_t i = 0; i < kMaxHelpBodyBytes / 10 + 2; ++i) longBody += "123456789\n";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty file", ""},
      {"wrong first line", "KELVORA-HELP 2\npanel 1 T\nx\n"},
      {"no panels", Library("# only a comment\n")},
      {"text before the first panel", Library("stray\npanel 1 T\nx\n")},
      {"panel without text", Library("panel 1 T\n\npanel 2 U\nx\n")},
      {"last panel without text", Library("panel 1 T\nx\npanel 2 U\n")},
      {"id zero", Library("panel 0 T\nx\n")},
      {"id beyond 16 bits", Library("panel 65536 T\nx\n")},
      {"id not a number", Library("panel abc T\nx\n")},
      {"id with a sign", Library("panel +5 T\nx\n")},
      {"range reversed", Library("panel 9-3 T\nx\n")},
      {"range half open", Library("panel 9- T\nx\n")},
      {"no title", Library("panel 5\nx\n")},
      {"blank title", Library("panel 5  \t\nx\n")},
      {"title too long", Library("panel 5 " + std::string(kMaxHelpTitleBytes + 1, 't') + "\nx\n")},
      {"same id twice", Library("panel 5 T\nx\npanel 5 U\ny\n")},
      {"overlapping ranges", Library("panel 1-10 T\nx\npanel 10-20 U\ny\n")},
      {"NUL byte", Library(std::string("panel 1 T\nx") + '\0' + "y\n")},
      {"control character", Library("panel 1 T\nx\x1by\n")},
      {"line too long", Library("panel 1 T\n" + longLine + "\n")},
      {"body too long", Library(longBody)},
      {"too many panels", Library(manyPanels)},
      {"tag outside the subset", Library("panel 1 T\n<script>x</script>\n")},
      {"tag with an attribute", Library("panel 1 T\n<p class=\"x\">x</p>\n")},
      {"unclosed tag", Library("panel 1 T\n<p\n")},
      {"bare ampersand", Library("panel 1 T\nfish & chips\n")},
      {"unknown entity", Library("panel 1 T\n&nbsp;\n")},
      {"entity without digits", Library("panel 1 T\n&#;\n")},
      {"file too large", Library("panel 1 T\n" + std::string(kMaxHelpLibraryBytes, 'x') + "\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HelpParseResult result = ParseHelpLibrary(c.text);
    EXPECT_FALSE(result.library.has_value());
    EXPECT_FALSE(result.szWhy.empty());
  }
}

std::string ShippedLibrary() {
  std::ifstream file(KELVORA_HELP_SOURCE, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Whatever bytes arrive, the parser answers with a library whose panels all
// have a title and text, or with a reason.
TEST(HelpLibrary, GarbageNeverYieldsABrokenLibrary) {
  const std::string shipped = ShippedLibrary();
  ASSERT_FALSE(shipped.empty());
  std::mt19937 random(20240521);
  int cAccepted = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string text = shipped;
    const int cChanges = 1 + static_cast<int>(random() % 8);
    for (int j = 0; j < cChanges; ++j) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:
          text.erase(at, random() % 40);
          break;
        default:
          text.insert(at, std::string(random() % 40, static_cast<char>(random() % 256)));
          break;
      }
    }
    if (i % 10 == 0) text = text.substr(0, random() % (text.size() + 1));
    const HelpParseResult result = ParseHelpLibrary(text);
    if (!result.library) {
      EXPECT_FALSE(result.szWhy.empty());
      continue;
    }
    ++cAccepted;
    for (const HelpPanel& panel : result.library->panels) {
      EXPECT_FALSE(panel.szTitle.empty());
      EXPECT_TRUE(HelpBodyOk(panel.szBody));
      EXPECT_NE(panel.szBody.find_first_not_of(" \t\n"), std::string::npos);
    }
  }
  EXPECT_GT(cAccepted, 0) << "some harmless changes (in text) must still be accepted";
}

// Every id the program can ask for has a panel of its own; a character after
// a prefix key that no table lists falls to the range.
TEST(HelpLibrary, ShippedLibraryHasEveryPanelTheProgramAsksFor) {
  const HelpParseResult result = ParseHelpLibrary(ShippedLibrary());
  ASSERT_TRUE(result.library.has_value()) << result.szWhy << " at line " << result.line;
  const HelpLibrary& library = *result.library;
  std::vector<USHORT> ids = {IDH_EXTHELP, IDH_KEYSHELP, IDM_ABOUT, IDM_HELP};
  for (const DlgItem& item : kCalcTemplate.items) {
    if (item.szClass == WC_BUTTON) ids.push_back(item.id);
  }
  for (USHORT id : ids) {
    SCOPED_TRACE(id);
    const HelpPanel* panel = library.Find(id);
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->idLast - panel->idFirst, 254) << "not only the catch-all range";
  }
  for (const CalcKey& key : kCalcKeys) {
    for (const char ch : key.szPrefixChars) {
      SCOPED_TRACE(ch);
      const HelpPanel* panel = library.Find(static_cast<unsigned char>(ch));
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->idFirst, panel->idLast) << "a panel of its own";
    }
  }
  for (unsigned ch = 1; ch <= 255; ++ch) EXPECT_NE(library.Find(static_cast<USHORT>(ch)), nullptr);
}

}  // namespace
