// The terminal's clipboard: the OSC 52 a copy writes and the text a
// bracketed paste brings.
#include "backend/terminal/terminal_clipboard.h"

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

}  // namespace
