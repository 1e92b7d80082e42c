// The terminal's colours as xterm and the linux console show them: every
// label the painter draws reads against its key, disabled keys and menu
// items stand apart from enabled ones, without colours too.
#include "backend/terminal/terminal_colours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "backend/terminal/painter.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "shell/panels/all_bases_panel.h"
#include "shell/panels/tape_panel.h"
#include "shell/state/shell_state.h"
#include "terminal_fixture.h"
#include "winlayer/win.h"

namespace {

using term::CellStyle;
using term::Contrast;
using term::PaletteFamily;
using term::TermCell;
using term::TermCellOf;
using term::TermPalette;

struct NamedPalette {
  const char* szName;
  TermPalette palette;
};

// As the terminals describe themselves: xterm shows faint text and
// underlines with colours; the linux console does neither (terminfo ncv).
const NamedPalette kPalettes[] = {
    {"xterm 256", {256, PaletteFamily::Xterm, true, true, true}},
    {"xterm 16", {16, PaletteFamily::Xterm, true, true, true}},
    {"xterm 8", {8, PaletteFamily::Xterm, true, true, true}},
    {"xterm 8, no faint with colours", {8, PaletteFamily::Xterm, true, false, true}},
    {"linux 16", {16, PaletteFamily::Linux, true, false, false}},
    {"linux 8", {8, PaletteFamily::Linux, true, false, false}},
};

// Colour indexes as curses names them.
constexpr int kBlack = 0;
constexpr int kRed = 1;
constexpr int kWhite = 7;

std::uint32_t Shown(const TermPalette& palette, int index) {
  return term::RgbOfTermColour(palette, index);
}

struct UsedStyle {
  CellStyle style;
  bool fText;
  bool operator<(const UsedStyle& other) const {
    return std::tie(style.fg, style.bg, style.attrs, fText) <
           std::tie(other.style.fg, other.style.bg, other.style.attrs, other.fText);
  }
};

// Every style the painter draws the calculator with, in the states that
// disable keys: decimal (A to F, the empty memory's key), binary (2 to
// 9), with each panel, and the About box; and the pop-ups' styles with
// their underlined mnemonics.
std::set<UsedStyle> StylesInUse() {
  std::set<UsedStyle> used;
  const auto collect = [&](const term::Canvas& canvas) {
    for (int row = 0; row < canvas.rows(); ++row) {
      for (int col = 0; col < canvas.cols(); ++col) {
        const term::Cell& cell = canvas.At(col, row);
        if (cell.hwnd == NULLHANDLE && cell.style == CellStyle{}) continue;
        used.insert(
            {cell.style, cell.ch != U' ' || (cell.style.attrs & term::kAttrUnderline) != 0});
      }
    }
  };
  CalculatorWindow window;
  shell.hab = window.anchor();
  collect(window.Paint(160, 60));
  window.Click(IDR_BIN);
  window.Type("101");
  collect(window.Paint(160, 60));
  ShowAllBasesPanel(window.client(), true);
  collect(window.Paint(160, 60));
  window.Click(IDR_DEC);
  collect(window.Paint(160, 60));
  ShowAllBasesPanel(window.client(), false);
  ShowTapePanel(window.client(), true);
  window.Type("12+3=");
  collect(window.Paint(160, 60));
  const HWND hwndAbout =
      WinLoadDlg(HWND_DESKTOP, window.client(), WinDefDlgProc, 0, IDD_ABOUT, nullptr);
  WinShowWindow(hwndAbout, true);
  collect(window.Paint(160, 60));
  WinDestroyWindow(hwndAbout);
  for (const CellStyle& style :
       {term::kMenuStyle, term::kMenuDisabledStyle, term::kMenuSelectedStyle, term::kBoxStyle,
        term::kOkStyle, term::kPageStyle, term::kPageButtonStyle}) {
    used.insert({style, true});
    used.insert({style, false});
    // Their mnemonics.
    CellStyle underlined = style;
    underlined.attrs |= term::kAttrUnderline;
    used.insert({underlined, true});
  }
  return used;
}

TEST(TermColours, ContrastIsTheWcagRatio) {
  EXPECT_DOUBLE_EQ(Contrast(0xFFFFFF, 0x000000), 21.0);
  EXPECT_DOUBLE_EQ(Contrast(0x000000, 0xFFFFFF), 21.0);
  EXPECT_DOUBLE_EQ(Contrast(0x808080, 0x808080), 1.0);
  // The grey at the edge of 4.5 on white: #767676 passes, #777777 not.
  EXPECT_GT(Contrast(0x767676, 0xFFFFFF), 4.5);
  EXPECT_LT(Contrast(0x777777, 0xFFFFFF), 4.5);
  EXPECT_NEAR(Contrast(0xFFFFFF, 0x00CDCD), 1.98, 0.01);  // xterm's cyan
}

TEST(TermColours, IndexesShowTheTerminalsOwnColours) {
  const TermPalette xterm{16, PaletteFamily::Xterm};
  const TermPalette console{16, PaletteFamily::Linux};
  const TermPalette cube{256, PaletteFamily::Linux};
  const std::tuple<const TermPalette*, int, std::uint32_t> cases[] = {
      {&xterm, 6, 0x00CDCD},   {&xterm, 8, 0x7F7F7F},   {&xterm, 12, 0x5C5CFF},
      {&console, 3, 0xAA5500}, {&console, 8, 0x555555}, {&console, 15, 0xFFFFFF},
      {&cube, 16, 0x000000},   {&cube, 30, 0x008787},   {&cube, 196, 0xFF0000},
      {&cube, 231, 0xFFFFFF},  {&cube, 232, 0x080808},  {&cube, 255, 0xEEEEEE}};
  for (const auto& [palette, index, rgb] : cases) {
    EXPECT_EQ(Shown(*palette, index), rgb) << index;
  }
  // Matching keeps an index's meaning whatever the terminal shows for it.
  EXPECT_EQ(term::TermColourOf(console, 0x008080), 6);
  EXPECT_EQ(term::TermColourOf(xterm, 0x808080), 8);
  EXPECT_EQ(term::TermColourOf({8}, 0x808080), 7);
  EXPECT_EQ(term::TermColourOf(cube, 0x008080), 30);
  EXPECT_EQ(term::TermColourOf(cube, term::kTermColour), -1);
}

TEST(TermColours, EveryLabelReadsAndDisabledTextStandsApart) {
  const std::set<UsedStyle> used = StylesInUse();
  int disabled = 0;
  for (const UsedStyle& u : used) disabled += (u.style.attrs & term::kAttrDim) != 0 ? 1 : 0;
  // Disabled digits and the memory's key, and the menu's disabled rows.
  ASSERT_GE(disabled, 3);
  ASSERT_TRUE(used.count({term::kMenuDisabledStyle, true}));
  ASSERT_TRUE(used.count({{term::kTextColour, term::kWindowColour, term::kAttrUnderline}, true}));

  for (const NamedPalette& named : kPalettes) {
    const TermPalette& palette = named.palette;
    const int window = term::TermColourOf(palette, term::kWindowColour);
    for (const UsedStyle& u : used) {
      if ((u.style.attrs & term::kAttrPicture) != 0) continue;
      const TermCell cell = TermCellOf(u.style, u.fText, palette);
      char szWhat[96];
      std::snprintf(szWhat, sizeof szWhat, "%s: %06X on %06X, attrs %d%s", named.szName, u.style.fg,
                    u.style.bg, u.style.attrs, u.fText ? "" : ", blank");
      SCOPED_TRACE(szWhat);
      const std::uint32_t rgbFg = Shown(palette, cell.fg);
      const std::uint32_t rgbBg = Shown(palette, cell.bg);
      if ((u.style.attrs & term::kAttrKey) != 0) {
        EXPECT_NE(cell.bg, window);
      }
      if (!u.fText) continue;
      if ((u.style.attrs & term::kAttrDim) == 0) {
        EXPECT_GE(Contrast(rgbFg, rgbBg), term::kLabelContrast);
        EXPECT_FALSE(cell.fDim);
        // Bold may brighten the first eight colours: it must not cost the
        // contrast either.
        if (cell.fBold && palette.colours <= 16 && cell.fg < 8) {
          EXPECT_GE(Contrast(Shown(palette, cell.fg + 8), rgbBg), term::kLabelContrast);
        }
        // A mnemonic the terminal cannot underline in colour has a colour
        // of its own; any other label that reads as drawn keeps its colours.
        const int fgWanted = term::TermColourOf(palette, u.style.fg);
        CellStyle plain = u.style;
        plain.attrs &= ~term::kAttrUnderline;
        if ((u.style.attrs & term::kAttrUnderline) != 0 && !palette.fUnderlineWithColour) {
          EXPECT_NE(rgbFg, Shown(palette, TermCellOf(plain, true, palette).fg));
        } else if (Contrast(Shown(palette, fgWanted), rgbBg) >= term::kLabelContrast) {
          EXPECT_EQ(cell.fg, fgWanted);
        }
        continue;
      }
      CellStyle enabledStyle = u.style;
      enabledStyle.attrs &= ~term::kAttrDim;
      const TermCell enabled = TermCellOf(enabledStyle, true, palette);
      EXPECT_NE(rgbFg, rgbBg);
      if (cell.fDim) {
        // Faint only where the terminal shows it with colours, and only
        // darkens: the label must be the lighter.
        EXPECT_TRUE(palette.fDimWithColour);
        EXPECT_GT(Contrast(rgbFg, 0x000000), Contrast(rgbBg, 0x000000));
      } else {
        EXPECT_GE(Contrast(rgbFg, rgbBg), 1.3);
      }
      EXPECT_NE(
          std::make_tuple(rgbFg, rgbBg, cell.fDim),
          std::make_tuple(Shown(palette, enabled.fg), Shown(palette, enabled.bg), enabled.fDim));
      if (!cell.fDim && Shown(palette, enabled.bg) == rgbBg) {
        EXPECT_GE(Contrast(rgbFg, Shown(palette, enabled.fg)), 1.5);
      }
    }
  }
}

// On the linux console's eight colours no label reads on red: the label of
// C/E sits on a grey of its own and the rest of the key stays red. Where
// the key's colour is the window's (dark grey on 8 colours), it is black.
TEST(TermColours, KeysKeepTheirColourAroundALabelThatNeedsAPlate) {
  const TermPalette linux8{8, PaletteFamily::Linux, true, false};
  const CellStyle ce{0xFFFFFF, 0xFF0000, term::kAttrKey | term::kAttrReverseMono};
  const TermCell face = TermCellOf(ce, false, linux8);
  const TermCell label = TermCellOf(ce, true, linux8);
  EXPECT_EQ(face.bg, kRed);
  EXPECT_NE(label.bg, kRed);
  EXPECT_GE(Contrast(Shown(linux8, label.fg), Shown(linux8, label.bg)), term::kLabelContrast);
  const CellStyle shift{0xFFFFFF, 0x808080, term::kAttrKey | term::kAttrReverseMono};
  EXPECT_EQ(TermCellOf(shift, false, linux8).bg, kBlack);
  // Not a key (the tape's paper): it may take the window's colour.
  EXPECT_EQ(TermCellOf({0x000000, 0xFFFFFF, 0}, false, linux8).bg, kWhite);
}

// Without colours coloured keys are reversed and disabled ones are not;
// disabled text is faint where the terminal has it, else underlined (a
// vt100 has no faint): the text, not the blanks around it.
TEST(TermColours, WithoutColoursAttributesTellDisabledApart) {
  const CellStyle enabledKey{0xFFFFFF, 0x000000, term::kAttrKey | term::kAttrReverseMono};
  const CellStyle disabledKey{0xFFFFFF, 0x000000, term::kAttrKey | term::kAttrDim};
  const TermPalette vt100{0, PaletteFamily::Xterm, false, false};
  const TermPalette mono{0, PaletteFamily::Xterm, true, false};
  EXPECT_EQ(TermCellOf(enabledKey, true, vt100), (TermCell{.fReverse = true}));
  EXPECT_EQ(TermCellOf(disabledKey, true, vt100), (TermCell{.fUnderline = true}));
  EXPECT_EQ(TermCellOf(disabledKey, false, vt100), TermCell{});
  EXPECT_EQ(TermCellOf(disabledKey, true, mono), (TermCell{.fDim = true}));
  EXPECT_EQ(TermCellOf(term::kMenuStyle, true, vt100), TermCell{});
  EXPECT_EQ(TermCellOf(term::kMenuDisabledStyle, true, vt100), (TermCell{.fUnderline = true}));
  EXPECT_EQ(TermCellOf(term::kMenuSelectedStyle, true, vt100), (TermCell{.fReverse = true}));
}

}  // namespace
