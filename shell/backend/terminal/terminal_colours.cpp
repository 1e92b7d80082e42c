#include "terminal_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "painter.h"

namespace term {

namespace {

// What each of the first 16 indexes stands for when a colour is matched to
// one, so that a colour keeps its index whatever the terminal shows for it.
constexpr std::array<std::uint32_t, 16> kAnsi = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// What the terminals show for them by default.
constexpr std::array<std::uint32_t, 16> kXterm = {
    0x000000, 0xCD0000, 0x00CD00, 0xCDCD00, 0x0000EE, 0xCD00CD, 0x00CDCD, 0xE5E5E5,
    0x7F7F7F, 0xFF0000, 0x00FF00, 0xFFFF00, 0x5C5CFF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
constexpr std::array<std::uint32_t, 16> kLinux = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

// The 6x6x6 cube of 256-colour terminals.
constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 |
         static_cast<std::uint32_t>(b);
}

int Distance(std::uint32_t a, std::uint32_t b) {
  int d = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int delta = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    d += delta * delta;
  }
  return d;
}

int NearestAnsi(std::uint32_t rgb, int count) {
  int best = 0;
  for (int i = 1; i < count; ++i) {
    if (Distance(rgb, kAnsi[static_cast<std::size_t>(i)]) <
        Distance(rgb, kAnsi[static_cast<std::size_t>(best)])) {
      best = i;
    }
  }
  return best;
}

// The cube and the grey ramp; the first 16 are left alone, as their
// colours vary from terminal to terminal.
int Nearest256(std::uint32_t rgb) {
  const auto level = [](int v) {
    int best = 0;
    for (int i = 1; i < 6; ++i) {
      if (std::abs(v - kCubeLevels[static_cast<std::size_t>(i)]) <
          std::abs(v - kCubeLevels[static_cast<std::size_t>(best)]))
        best = i;
    }
    return best;
  };
  const int r = static_cast<int>((rgb >> 16) & 0xFF);
  const int g = static_cast<int>((rgb >> 8) & 0xFF);
  const int b = static_cast<int>(rgb & 0xFF);
  const int ri = level(r), gi = level(g), bi = level(b);
  const int cube = 16 + 36 * ri + 6 * gi + bi;
  const int grey = std::clamp((r + g + b) / 3 - 8, 0, 230) / 10;
  return Distance(rgb, RgbOfTermColour({256}, 232 + grey)) <
                 Distance(rgb, RgbOfTermColour({256}, cube))
             ? 232 + grey
             : cube;
}

double Channel(std::uint32_t v) {
  const double c = static_cast<double>(v & 0xFF) / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint32_t rgb) {
  return 0.2126 * Channel(rgb >> 16) + 0.7152 * Channel(rgb >> 8) + 0.0722 * Channel(rgb);
}

double Ratio(double lA, double lB) { return (std::max(lA, lB) + 0.05) / (std::min(lA, lB) + 0.05); }

double Lum(const TermPalette& p, int i) { return Luminance(RgbOfTermColour(p, i)); }

bool IsGrey(const TermPalette& p, int i) {
  const std::uint32_t rgb = RgbOfTermColour(p, i);
  return (rgb >> 16) == (rgb & 0xFF) && ((rgb >> 8) & 0xFF) == (rgb & 0xFF);
}

// The indexes the choices below may use: a 256-colour terminal's first 16
// are not known.
int FirstColour(const TermPalette& p) { return p.colours >= 256 ? 16 : 0; }

// The label colour that reads on bg: the wanted one when it does, else the
// grey nearest it in lightness that does (a darker or lighter label);
// -1 when none does.
int ReadableLabel(const TermPalette& p, int fg, int bg) {
  const double lBg = Lum(p, bg);
  const double lFg = Lum(p, fg);
  if (Ratio(lFg, lBg) >= kLabelContrast) return fg;
  int best = -1;
  double bestApart = std::numeric_limits<double>::infinity();
  for (int i = FirstColour(p); i < p.colours; ++i) {
    if (!IsGrey(p, i) || Ratio(Lum(p, i), lBg) < kLabelContrast) continue;
    if (const double apart = Ratio(Lum(p, i), lFg); apart < bestApart) {
      best = i;
      bestApart = apart;
    }
  }
  return best;
}

// Where no label reads on a key's colour, the label sits on a grey of its
// own: the one the wanted label reads best on. The rest of the key keeps
// its colour.
int Plate(const TermPalette& p, int fg) {
  int best = FirstColour(p);
  for (int i = FirstColour(p); i < p.colours; ++i) {
    if (IsGrey(p, i) && Ratio(Lum(p, i), Lum(p, fg)) > Ratio(Lum(p, best), Lum(p, fg))) best = i;
  }
  return best;
}

// Disabled text: visibly there, clearly apart from the enabled label, and
// muted. Best a grey between the label and the background; else faint
// text where the terminal shows it with colours (faint only darkens, so a
// light label on a darker background); else the grey, then the colour,
// nearest the muted contrast.
int MutedLabel(const TermPalette& p, int fg, int bg, bool* pfDim) {
  constexpr double kVisible = 1.3;
  constexpr double kApart = 1.5;
  const double lFg = Lum(p, fg);
  const double lBg = Lum(p, bg);
  const double target = std::min(3.0, std::sqrt(Ratio(lFg, lBg)));
  const auto pick = [&](auto fits) {
    int best = -1;
    double bestScore = std::numeric_limits<double>::infinity();
    for (int i = FirstColour(p); i < p.colours; ++i) {
      const double l = Lum(p, i);
      if (!fits(i, l) || Ratio(l, lBg) < kVisible || Ratio(l, lFg) < kApart) continue;
      if (const double score = std::abs(std::log(Ratio(l, lBg) / target)); score < bestScore) {
        best = i;
        bestScore = score;
      }
    }
    return best;
  };
  const auto between = [&](int i, double l) {
    return IsGrey(p, i) && l > std::min(lFg, lBg) && l < std::max(lFg, lBg);
  };
  if (const int muted = pick(between); muted >= 0) return muted;
  if (p.fDimWithColour && lFg > lBg) {
    *pfDim = true;
    return fg;
  }
  if (const int muted = pick([&](int i, double) { return IsGrey(p, i); }); muted >= 0) return muted;
  if (const int muted = pick([](int, double) { return true; }); muted >= 0) return muted;
  *pfDim = p.fDimWithColour;
  return fg;
}

// A mnemonic where the terminal cannot underline in colour (the linux
// console): a colour, not a grey, that reads as well as the label.
int Accent(const TermPalette& p, int fg, int bg) {
  int best = -1;
  for (int i = FirstColour(p); i < p.colours; ++i) {
    if (i == fg || IsGrey(p, i) || Ratio(Lum(p, i), Lum(p, bg)) < kLabelContrast) continue;
    if (best < 0 || Ratio(Lum(p, i), Lum(p, bg)) > Ratio(Lum(p, best), Lum(p, bg))) best = i;
  }
  return best;
}

}  // namespace

double Contrast(std::uint32_t rgbA, std::uint32_t rgbB) {
  return Ratio(Luminance(rgbA), Luminance(rgbB));
}

std::uint32_t RgbOfTermColour(const TermPalette& palette, int index) {
  if (index < 0) return kTermColour;
  if (index < 16) {
    const auto& first16 = palette.family == PaletteFamily::Linux ? kLinux : kXterm;
    return first16[static_cast<std::size_t>(index)];
  }
  if (index < 232) {
    const int i = index - 16;
    return Rgb(kCubeLevels[static_cast<std::size_t>(i / 36)],
               kCubeLevels[static_cast<std::size_t>(i / 6 % 6)],
               kCubeLevels[static_cast<std::size_t>(i % 6)]);
  }
  const int v = 8 + 10 * (std::min(index, 255) - 232);
  return Rgb(v, v, v);
}

int TermColourOf(const TermPalette& palette, std::uint32_t rgb) {
  if (rgb == kTermColour || palette.colours <= 0) return -1;
  if (palette.colours >= 256) return Nearest256(rgb);
  return NearestAnsi(rgb, palette.colours);
}

TermCell TermCellOf(const CellStyle& style, bool fText, const TermPalette& palette) {
  TermCell out;
  out.fUnderline = (style.attrs & kAttrUnderline) != 0;
  out.fBold = (style.attrs & kAttrBold) != 0;
  const bool fDisabled = (style.attrs & kAttrDim) != 0;
  if (palette.colours <= 0) {
    out.fReverse = (style.attrs & kAttrReverseMono) != 0;
    // Without faint text, the underline the curses menu library gives
    // items that cannot be chosen, under their text.
    if (fDisabled && palette.fDim) out.fDim = true;
    if (fDisabled && !palette.fDim && fText) out.fUnderline = true;
    return out;
  }
  out.fg = TermColourOf(palette, style.fg);
  out.bg = TermColourOf(palette, style.bg);
  // A key the terminal could only show in the window's colour stands out
  // in black.
  if ((style.attrs & kAttrKey) != 0 && out.bg == TermColourOf(palette, kWindowColour)) {
    out.bg = TermColourOf(palette, 0x000000);
  }
  if ((style.attrs & kAttrPicture) != 0 || out.fg < 0 || out.bg < 0) {
    out.fDim = fDisabled && palette.fDimWithColour;
    return out;
  }
  const int label = ReadableLabel(palette, out.fg, out.bg);
  if (fDisabled) {
    out.fg = MutedLabel(palette, label >= 0 ? label : out.fg, out.bg, &out.fDim);
  } else if (label >= 0) {
    out.fg = label;
    if (out.fUnderline && !palette.fUnderlineWithColour) {
      if (const int accent = Accent(palette, label, out.bg); accent >= 0) out.fg = accent;
    }
  } else if (fText) {
    const int plate = Plate(palette, out.fg);
    if (const int onPlate = ReadableLabel(palette, out.fg, plate); onPlate >= 0) {
      out.fg = onPlate;
      out.bg = plate;
    }
  }
  // Bold may show colours 0 to 7 as their bright twins (xterm, the linux
  // console): not where that costs a label its contrast or a disabled one
  // its muting.
  if (out.fBold && palette.colours <= 16 && out.fg < 8 &&
      (fDisabled || Contrast(RgbOfTermColour(palette, out.fg + 8),
                             RgbOfTermColour(palette, out.bg)) < kLabelContrast)) {
    out.fBold = false;
  }
  return out;
}

}  // namespace term
