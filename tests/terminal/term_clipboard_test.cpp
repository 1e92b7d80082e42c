// The terminal's clipboard: the OSC 52 a copy writes and the text a
// bracketed paste brings.
#include "backend/terminal/term_clipboard.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TermClipboard, Base64OfTheStandardVectorsAndHighBytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"-1,234.5", "LTEsMjM0LjU="},
  };
  for (const auto& [sz, szExpected] : cases) {
    SCOPED_TRACE(sz);
    EXPECT_EQ(term::Base64(sz), szExpected);
  }
  EXPECT_EQ(term::Base64(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(TermClipboard, Osc52NamesTheClipboardAndEndsWithBel) {
  EXPECT_EQ(term::Osc52Sequence("1234"), "\033]52;c;MTIzNA==\a");
}

TEST(TermClipboard, PasteCollectsBetweenTheMarksOnly) {
  term::PasteCollector paste;
  std::string sz;
  EXPECT_FALSE(paste.Take(false, '7'));  // a typed key, no paste open
  EXPECT_FALSE(paste.Done(&sz));
  EXPECT_TRUE(paste.Take(true, term::kPasteStartCode));
  EXPECT_TRUE(paste.Open());
  for (const unsigned ch : {U' ', U'1', U',', U'2', U'\u0416', U'\r'})
    EXPECT_TRUE(paste.Take(false, ch));
  // A pasted escape sequence that spells a key is no text.
  EXPECT_TRUE(paste.Take(true, static_cast<unsigned>(KEY_LEFT)));
  EXPECT_FALSE(paste.Done(&sz));
  EXPECT_TRUE(paste.Take(true, term::kPasteEndCode));
  EXPECT_FALSE(paste.Open());
  ASSERT_TRUE(paste.Done(&sz));
  EXPECT_EQ(sz, " 1,2\xD0\x96\r");
  EXPECT_FALSE(paste.Done(&sz));  // once
  EXPECT_FALSE(paste.Take(false, '8'));
  // An empty paste is a paste too: it pastes nothing, and says so.
  paste.Take(true, term::kPasteStartCode);
  paste.Take(true, term::kPasteEndCode);
  ASSERT_TRUE(paste.Done(&sz));
  EXPECT_EQ(sz, "");
}

}  // namespace
