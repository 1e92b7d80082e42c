// Build-time tool: draws the program's icon, the picture of the window's
// 64-pixel icon resource (a calculator with a green display and coloured
// keys), from its geometry at each size, so every size is sharp, and writes
// the same geometry as a scalable SVG.
//   make_icons OUTPUT-FOLDER NAME SIZE...
// writes OUTPUT-FOLDER/SIZExSIZE/apps/NAME.png for each size and
// OUTPUT-FOLDER/scalable/apps/NAME.svg;
//   make_icons --check
// fails unless the drawing at 64 pixels is the window's icon resource.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "png_writer.h"
#include "shell/resources/resources.h"
#include "winlayer/backend_kit.h"

namespace {

// A filled rectangle in pixels, [x0, x1) x [y0, y1), painted in order.
struct Rect {
  int x0, y0, x1, y1;
  unsigned rgb;
};

constexpr unsigned kBlack = 0x000000, kLightGrey = 0xC0C0C0, kDarkGrey = 0x808080,
                   kDisplay = 0x008000, kLit = 0x00FF00, kYellow = 0xFFFF00, kWhite = 0xFFFFFF;
// The key colours by row and column, as in the icon resource.
constexpr std::array<std::array<unsigned, 4>, 5> kKeyColours = {{
    {0xFF0000, kWhite, kWhite, 0x0000FF},
    {0x00FFFF, kWhite, kWhite, 0x0000FF},
    {0x00FFFF, kWhite, kWhite, 0x0000FF},
    {0x00FFFF, kWhite, kWhite, 0x0000FF},
    {0xFF00FF, kWhite, kWhite, 0x000080},
}};
// "F0" on the display, in the resource's cells from (38, 9).
constexpr std::array<std::string_view, 7> kDigits = {
    "AAAA...AA.", "A.....A..A", "A.....A..A", "AAA...A..A",
    "A.....A..A", "A.....A..A", "A......AA.",
};

// Up to n runs of length *k with gaps of g inside [a, b), centred: the
// gaps and then the runs shrink, to no less than one pixel, and where even
// that is too much, fewer runs are left.
std::vector<int> Runs(int a, int b, int n, int* k, int g) {
  while ((n * *k + (n - 1) * g > b - a) && g > 1) --g;
  while ((n * *k + (n - 1) * g > b - a) && *k > 1) --*k;
  while (n > 1 && n * *k + (n - 1) * g > b - a) --n;
  std::vector<int> starts;
  const int start = a + std::max(0, (b - a) - (n * *k + (n - 1) * g)) / 2;
  for (int i = 0; i < n; ++i) starts.push_back(start + i * (*k + g));
  return starts;
}

// The icon at size s. At 64 every length is the resource's own, pixel for
// pixel; other sizes round each length to whole pixels and leave out
// details smaller than a pixel (the keys' shadows and dots, the digits).
std::vector<Rect> Layout(int s) {
  const auto px = [s](double units) { return static_cast<int>(std::lround(units * s / 64.0)); };
  const auto atLeast1 = [&](double units) { return std::max(1, px(units)); };
  std::vector<Rect> rects;
  // The case: a black outline with its corners cut, a light top and left
  // edge, dark grey.
  const int x0 = px(8), x1 = s - px(8), y0 = px(2), y1 = s - px(2);
  const int line = atLeast1(1);
  rects.push_back({x0 + line, y0, x1 - line, y1, kBlack});
  rects.push_back({x0, y0 + line, x1, y1 - line, kBlack});
  rects.push_back({x0 + line, y0 + line, x1 - line, y1 - line, kLightGrey});
  rects.push_back({x0 + 2 * line, y0 + 2 * line, x1 - line, y1 - line, kDarkGrey});
  const int inner0 = x0 + 2 * line, inner1 = x1 - line;
  const int left = inner0 + atLeast1(3), right = inner1 - atLeast1(4);
  // The display: a black frame round the green glass.
  const int top = y0 + 2 * line + atLeast1(3);
  const int bottom = std::max(top + 3, px(19));
  rects.push_back({left, top, right, bottom, kBlack});
  rects.push_back({left + line, top + line, right - line, bottom - line, kDisplay});
  if (s >= 48) {
    const int cell = std::max(1, s / 64);
    for (std::size_t row = 0; row < kDigits.size(); ++row) {
      for (std::size_t col = 0; col < kDigits[row].size(); ++col) {
        if (kDigits[row][col] != 'A') continue;
        const int x = px(38.0 + static_cast<double>(col)), y = px(9.0 + static_cast<double>(row));
        rects.push_back({x, y, x + cell, y + cell, kLit});
      }
    }
  }
  if (s >= 48) rects.push_back({px(16), px(10), px(17), px(11), kYellow});
  // The keys: four columns, five rows, each with a shadow right and below.
  const bool fDetail = s >= 32;
  const int shadow = fDetail ? line : 0;
  int kx = px(7), ky = px(5);
  const std::vector<int> xs = Runs(left, right - shadow, 4, &kx, atLeast1(3));
  const std::vector<int> ys =
      Runs(bottom + atLeast1(3), y1 - line - atLeast1(1) - shadow, 5, &ky, atLeast1(3));
  for (std::size_t r = 0; r < ys.size(); ++r) {
    // Fewer rows keep the first and the last, the two odd colours.
    const std::size_t row = ys.size() == 1 ? 0 : r * (kKeyColours.size() - 1) / (ys.size() - 1);
    for (std::size_t c = 0; c < xs.size(); ++c) {
      const int x = xs[c], y = ys[r];
      const unsigned rgb = kKeyColours[row][c];
      if (fDetail) rects.push_back({x, y, x + kx + shadow, y + ky + shadow, kBlack});
      rects.push_back({x, y, x + kx, y + ky, rgb});
      if (s >= 48 && rgb == kWhite) {
        const int dx = x + kx / 2, dy = y + ky / 2;
        rects.push_back({dx, dy, dx + line, dy + line, kBlack});
      }
    }
  }
  return rects;
}

std::vector<std::uint8_t> Paint(const std::vector<Rect>& rects, int s) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s) * static_cast<std::size_t>(s) * 4);
  for (const Rect& r : rects) {
    for (int y = std::max(0, r.y0); y < std::min(s, r.y1); ++y) {
      for (int x = std::max(0, r.x0); x < std::min(s, r.x1); ++x) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s) +
                                   static_cast<std::size_t>(x)) *
                                  4];
        p[0] = static_cast<std::uint8_t>(r.rgb >> 16);
        p[1] = static_cast<std::uint8_t>(r.rgb >> 8);
        p[2] = static_cast<std::uint8_t>(r.rgb);
        p[3] = 0xFF;
      }
    }
  }
  return pixels;
}

std::string Svg(const std::vector<Rect>& rects, int s) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(s) +
                    "\" height=\"" + std::to_string(s) + "\" viewBox=\"0 0 " + std::to_string(s) +
                    " " + std::to_string(s) + "\" shape-rendering=\"crispEdges\">\n";
  for (const Rect& r : rects) {
    char fill[8];
    std::snprintf(fill, sizeof fill, "%06X", r.rgb);
    svg += "<rect x=\"" + std::to_string(r.x0) + "\" y=\"" + std::to_string(r.y0) + "\" width=\"" +
           std::to_string(r.x1 - r.x0) + "\" height=\"" + std::to_string(r.y1 - r.y0) +
           "\" fill=\"#" + fill + "\"/>\n";
  }
  return svg + "</svg>\n";
}

// The pixels that differ between the drawing and the icon resource.
int CheckAgainstResource() {
  const IconResource& icon = kCalcIcon;
  const int s = icon.cx;
  const std::vector<std::uint8_t> drawn = Paint(Layout(s), s);
  int cDiffer = 0;
  for (int y = 0; y < icon.cy; ++y) {
    for (int x = 0; x < icon.cx; ++x) {
      const std::optional<ULONG> rgb = IconPixelRgb(icon, x, y);
      const std::uint8_t* p = &drawn[(static_cast<std::size_t>(y) * static_cast<std::size_t>(s) +
                                      static_cast<std::size_t>(x)) *
                                     4];
      const bool fSame = !rgb ? p[3] == 0
                              : p[3] == 0xFF && p[0] == ((*rgb >> 16) & 0xFF) &&
                                    p[1] == ((*rgb >> 8) & 0xFF) && p[2] == (*rgb & 0xFF);
      if (!fSame) {
        if (++cDiffer <= 10) std::fprintf(stderr, "make_icons: pixel %d,%d differs\n", x, y);
      }
    }
  }
  return cDiffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--check") {
    const int cDiffer = CheckAgainstResource();
    if (cDiffer != 0) std::fprintf(stderr, "make_icons: %d pixels differ from the icon\n", cDiffer);
    return cDiffer == 0 ? 0 : 1;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons OUTPUT-FOLDER NAME SIZE...\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const std::string szName = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
      return 2;
    }
    const std::string szSize = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = folder / szSize / "apps";
    std::filesystem::create_directories(dir);
    const std::filesystem::path path = dir / (szName + ".png");
    if (!WritePng(path.string(), size, size, Paint(Layout(size), size), true)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const std::filesystem::path dir = folder / "scalable" / "apps";
  std::filesystem::create_directories(dir);
  const std::filesystem::path path = dir / (szName + ".svg");
  std::ofstream(path) << Svg(Layout(64), 64);
  if (!std::ifstream(path)) {
    std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}
