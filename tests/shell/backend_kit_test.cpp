// The helpers every backend shares: a fault here shows in both front ends.
#include "winlayer/backend_kit.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "winlayer/code_page.h"

TEST(BackendKit, MnemonicSplitTakesTheFirstMarkerFollowedByACharacter) {
  struct Case {
    std::string_view szLabel;
    std::string_view szText;
    int iMnemonic;
    char chKey;
  };
  const std::array<Case, 6> cases = {{
      {"C~opy", "Copy", 1, 'o'},
      {"~Paste", "Paste", 0, 'p'},
      {"Tap~e", "Tape", 3, 'e'},
      {"plain", "plain", -1, 0},
      {"end~", "end~", -1, 0},  // a trailing marker is shown as it is
      {"a~~b~c", "a~b~c", 1, '~'},
  }};
  for (const Case& c : cases) {
    const MnemonicLabel label = SplitMnemonic(c.szLabel);
    EXPECT_EQ(label.szText, c.szText) << c.szLabel;
    EXPECT_EQ(label.iMnemonic, c.iMnemonic) << c.szLabel;
    EXPECT_EQ(MnemonicKey(c.szLabel), c.chKey) << c.szLabel;
  }
  // The offset counts bytes of what it is given: after a conversion to
  // UTF-8 it points at the character's first byte.
  const MnemonicLabel utf8 = SplitMnemonic(Utf8FromCp866("\x80~\x81"));
  EXPECT_EQ(utf8.iMnemonic, 2);
  EXPECT_EQ(utf8.szText, "\xD0\x90\xD0\x91");
}

TEST(BackendKit, ControlKindFromClassAndStyle) {
  WindowView view;
  view.szClass = WC_BUTTON;
  view.flStyle = BS_RADIOBUTTON | WS_VISIBLE;
  EXPECT_EQ(ControlKindOf(view), ControlKind::Selector);
  view.flStyle = BS_DEFAULT;
  EXPECT_EQ(ControlKindOf(view), ControlKind::PushButton);
  view.szClass = WC_STATIC;
  view.flStyle = SS_GROUPBOX;
  EXPECT_EQ(ControlKindOf(view), ControlKind::GroupBox);
  view.flStyle = SS_ICON;
  EXPECT_EQ(ControlKindOf(view), ControlKind::Icon);
  view.flStyle = DT_CENTER;
  EXPECT_EQ(ControlKindOf(view), ControlKind::Text);
  view.szClass = WC_FRAME;
  EXPECT_FALSE(ControlKindOf(view).has_value());
}

TEST(BackendKit, ColoursAndIconPixels) {
  EXPECT_EQ(RgbOfColourIndex(CLR_WHITE), 0xFFFFFFu);
  EXPECT_EQ(RgbOfColourIndex(CLR_BLACK), 0x000000u);
  EXPECT_EQ(RgbOfColourIndex(CLR_RED), 0xFF0000u);
  EXPECT_EQ(RgbOfColourIndex(15), 0xCCCCCCu);
  EXPECT_FALSE(RgbOfColourIndex(CLR_DEFAULT).has_value());
  EXPECT_FALSE(RgbOfColourIndex(16).has_value());

  // A short row, a pixel naming a palette entry past the end, and a blank.
  const std::array<std::string_view, 2> rows = {"0F", "2 "};
  const std::array<ULONG, 3> palette = {0x111111, 0x222222, 0x333333};
  IconResource icon;
  icon.cx = 3;
  icon.cy = 3;
  icon.rows = rows;
  icon.palette = palette;
  EXPECT_EQ(IconPixelRgb(icon, 0, 0), 0x111111u);
  EXPECT_EQ(IconPixelRgb(icon, 0, 1), 0x333333u);
  EXPECT_FALSE(IconPixelRgb(icon, 1, 0).has_value());
  EXPECT_FALSE(IconPixelRgb(icon, 1, 1).has_value());
  EXPECT_FALSE(IconPixelRgb(icon, 2, 0).has_value());
  EXPECT_FALSE(IconPixelRgb(icon, 0, 2).has_value());
  EXPECT_FALSE(IconPixelRgb(icon, -1, 0).has_value());
}

TEST(BackendKit, Utf8EncodesEveryLengthAndDropsWhatIsNotUnicode) {
  EXPECT_EQ(EncodeUtf8(U"A\u00E9\u2022\U0001F600"), "A\xC3\xA9\xE2\x80\xA2\xF0\x9F\x98\x80");
  EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0x110000})), "");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(U"\u00E9\u2022\U0001F600")), U"\u00E9\u2022\U0001F600");
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
}

// What is not well-formed UTF-8 decodes to U+FFFD, a character for each
// broken piece, for the window's text and the terminal's keys alike.
TEST(BackendKit, Utf8DecodingRefusesWhatUnicodeRulesOut) {
  struct Case {
    const char* name;
    std::string_view bytes;
    std::u32string_view expected;
  };
  const Case cases[] = {
      {"two bytes", "\xC3\xA9", U"\u00E9"},
      {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
      {"overlong NUL", "\xC0\x80", U"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"five-byte form", "\xF8\x88\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"cut short before a letter",
       "\xE2\x82"
       "A",
       U"\uFFFDA"},
      {"stray continuation byte",
       "\x80"
       "A",
       U"\uFFFDA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  }
}

TEST(BackendKit, ProgramFoldersBesideTheProgramFirst) {
  const std::vector<std::filesystem::path> folders = ProgramFolders("../share/x", "/nowhere");
  ASSERT_EQ(folders.size(), 3u);
  EXPECT_EQ(folders[1].string(), (folders[0] / "../share/x").lexically_normal().string());
  EXPECT_EQ(folders[2].string(), "/nowhere");
  // The test program itself is found in the first folder.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(FindInFolders(folders, self.filename().string()).value_or("").string(), self.string());
  EXPECT_FALSE(FindInFolders(folders, "no-such-file").has_value());
}
