// The help library: the file format, its limits, and the library that ships
// with the program.
#include "winlayer/help_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resources.h"
#include "shell/resources/key_table.h"
#include "winlayer/code_page.h"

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
  for (const DlgTemplate* dlg : {&kCalcTemplate, &kAllBasesTemplate, &kTapeTemplate}) {
    for (const DlgItem& item : dlg->items) {
      if (item.szClass == WC_BUTTON) ids.push_back(item.id);
    }
  }
  for (const MenuItemResource& item : kSystemMenuItems) {
    if (item.afStyle != MIS_SEPARATOR) ids.push_back(item.id);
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

HelpLibrary ShippedPanels() {
  HelpParseResult result = ParseHelpLibrary(ShippedLibrary());
  if (!result.library) ADD_FAILURE() << result.szWhy << " at line " << result.line;
  return result.library.value_or(HelpLibrary{});
}

std::string BodyOf(const HelpLibrary& library, USHORT id) {
  const HelpPanel* panel = library.Find(id);
  return panel != nullptr ? panel->szBody : std::string();
}

std::string Html(char ch) {
  switch (ch) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return std::string(1, ch);
  }
}

std::string HexCode(unsigned code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string{kDigits[code >> 4], kDigits[code & 15]};
}

// The characters of a text in UTF-8 with numeric character references.
std::u32string CodePoints(std::string_view sz) {
  std::u32string out;
  for (std::size_t at = sz.find("&#"); at != std::string_view::npos; at = sz.find("&#")) {
    const std::size_t end = sz.find(';', at);
    out += DecodeUtf8(sz.substr(0, at));
    out += static_cast<char32_t>(std::stoul(std::string(sz.substr(at + 2, end - at - 2))));
    sz.remove_prefix(end + 1);
  }
  return out + DecodeUtf8(sz);
}

// The keys panel's tables: the words of its <pre> blocks.
std::vector<std::string> KeysTableWords(const std::string& szBody) {
  std::vector<std::string> words;
  for (std::size_t at = szBody.find("<pre>"); at != std::string::npos;
       at = szBody.find("<pre>", at)) {
    const std::size_t end = szBody.find("</pre>", at);
    std::istringstream block(szBody.substr(at + 5, end - at - 5));
    for (std::string word; block >> word;) words.push_back(word);
    at = end;
  }
  return words;
}

// Keys help lists every character the calculator takes and every second
// key of F3, F4 and F5 (letters once, in capitals: either case works). The
// characters no ordinary keyboard has are listed once, in its last section.
TEST(HelpLibrary, KeysHelpTablesEveryTypedCharacterAndPrefixSequence) {
  const std::string szKeys = BodyOf(ShippedPanels(), IDH_KEYSHELP);
  const std::vector<std::string> words = KeysTableWords(szKeys);
  ASSERT_FALSE(words.empty()) << "no table";
  const std::string szLast = szKeys.substr(szKeys.rfind("<h3>"));
  const auto listed = [&](const std::string& word) {
    return std::ranges::find(words, word) != words.end();
  };
  for (const KeyCode code : KeyCodeTable) {
    if (code == 0 || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'F')) continue;
    SCOPED_TRACE("typed code " + HexCode(code));
    if (code >= 0x80) {
      const std::u32string szChar =
          CodePoints(Utf8FromCp866(std::string(1, static_cast<char>(code))));
      ASSERT_EQ(szChar.size(), 1u);
      const std::string szRef = "&#" + std::to_string(static_cast<unsigned>(szChar[0])) + ";";
      EXPECT_NE(szLast.find(szRef), std::string::npos) << szRef;
      EXPECT_EQ(szKeys.find(szRef), szKeys.rfind(szRef)) << "listed once: " << szRef;
    } else {
      EXPECT_TRUE(listed(Html(static_cast<char>(code))));
    }
  }
  for (const char* szKey : {"Esc", "Enter", "H", "Home", "PgDn", "Ins", "Del", "Backspace"}) {
    EXPECT_TRUE(listed(szKey)) << szKey;
  }
  for (const CalcKey& key : kCalcKeys) {
    if (key.usPrefixVk == 0) continue;
    const std::string szPrefix = "F" + std::to_string(key.usPrefixVk - VK_F1 + 1) + " ";
    for (const char chSecond : key.szPrefixChars) {
      const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(chSecond)));
      EXPECT_NE(szKeys.find(szPrefix + Html(ch) + " "), std::string::npos) << szPrefix << ch;
    }
  }
}

// An id the program asks for below 256 is also the code of a character
// typed after a prefix key in help mode. Where that character does
// something after a prefix, the panel has a heading for it, the last, and
// one for the key; where it does nothing, the panel says nothing about it.
TEST(HelpLibrary, PanelsExplainACharacterOnlyWhereItActsAfterAPrefix) {
  const HelpLibrary library = ShippedPanels();
  std::vector<USHORT> ids = {IDM_ABOUT, IDM_HELP, IDH_EXTHELP, IDH_KEYSHELP};
  for (const DlgItem& item : kCalcTemplate.items) {
    if (item.szClass == WC_BUTTON) ids.push_back(item.id);
  }
  int cActing = 0;
  for (const USHORT id : ids) {
    if (id > 255) continue;
    SCOPED_TRACE(id);
    // After a prefix j arms help mode: its code is the ? key's id.
    bool fActs = id == IDB_HELPMODE;
    for (const CalcKey& key : kCalcKeys) {
      fActs = fActs || key.szPrefixChars.find(static_cast<char>(id)) != std::string_view::npos;
    }
    const std::string szBody = BodyOf(library, id);
    std::vector<std::string> headings;
    for (std::size_t at = szBody.find("<h3>"); at != std::string::npos;
         at = szBody.find("<h3>", at + 1)) {
      headings.push_back(szBody.substr(at + 4, szBody.find("</h3>", at) - at - 4));
    }
    if (!fActs) {
      EXPECT_EQ(szBody.find("after F3, F4 or F5"), std::string::npos) << szBody;
      continue;
    }
    ++cActing;
    ASSERT_EQ(headings.size(), 2u) << szBody;
    const std::string szChar = "<kbd>" + Html(static_cast<char>(id)) + "</kbd> after F3, F4 or F5";
    EXPECT_EQ(headings.back(), szChar);
  }
  EXPECT_EQ(cActing, 7) << "j, n, o, q, r, s and x";
}

// Help speaks of keys and what they do, never of code pages: no code page
// numbers or byte codes, and no Cyrillic letters or box-drawing characters
// given as keys, except the one list of characters at the end of Keys help.
TEST(HelpLibrary, ShippedLibraryHasNoCodePageTalk) {
  const HelpLibrary library = ShippedPanels();
  ASSERT_FALSE(library.panels.empty());
  for (const HelpPanel& panel : library.panels) {
    SCOPED_TRACE(panel.szTitle);
    std::string szText = panel.szTitle + "\n" + panel.szBody;
    if (panel.idFirst == IDH_KEYSHELP) szText.erase(szText.rfind("<h3>"));
    std::string szLower = szText;
    std::ranges::transform(szLower, szLower.begin(),
                           [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    for (const char* szTalk : {"code page", "codepage", "866", "cp866", "(code ", "code of "}) {
      EXPECT_EQ(szLower.find(szTalk), std::string::npos) << szTalk;
    }
    for (const char32_t ch : CodePoints(szText)) {
      const bool fCyrillic = ch >= 0x0400 && ch <= 0x04FF;
      const bool fBoxOrBlock = ch >= 0x2500 && ch <= 0x25A0;
      EXPECT_FALSE(fCyrillic || fBoxOrBlock) << "U+" << std::hex << static_cast<unsigned>(ch);
    }
  }
}

// Every key and selector names its keyboard equivalent, and general help
// states the limits and how to ask about one key.
TEST(HelpLibrary, PanelsGiveKeyboardEquivalentsAndGeneralHelpTheLimits) {
  const HelpLibrary library = ShippedPanels();
  for (const DlgItem& item : kCalcTemplate.items) {
    if (item.szClass != WC_BUTTON) continue;
    SCOPED_TRACE(item.id);
    EXPECT_NE(BodyOf(library, item.id).find("Keyboard: "), std::string::npos);
  }
  const std::string szGeneral = BodyOf(library, IDH_EXTHELP);
  for (const char* szTopic :
       {"&#177;999,999,999", "Memory.", "32-bit", "<b>Error</b>", "<b>Display Error</b>",
        "eight decimals", "trailing point", "<kbd>H</kbd>", "<kbd>?</kbd>", "<kbd>F1</kbd>"}) {
    EXPECT_NE(szGeneral.find(szTopic), std::string::npos) << szTopic;
  }
}

}  // namespace
