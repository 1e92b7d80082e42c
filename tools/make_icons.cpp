// Build-time tool: writes the program's icon resource as hicolor theme PNGs,
// so the installed icons come from the same image as the window's.
//   make_icons OUTPUT-FOLDER NAME SIZE...
// writes OUTPUT-FOLDER/SIZExSIZE/apps/NAME.png for each size.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "png_writer.h"
#include "shell/resources/resources.h"

namespace {

// Premultiplied red, green, blue and alpha, 0..1.
using Pixel = std::array<double, 4>;

std::vector<Pixel> IconPixels(const IconResource& icon) {
  std::vector<Pixel> pixels;
  for (const std::string_view row : icon.rows) {
    for (const char ch : row) {
      const int index = ch >= '0' && ch <= '9'   ? ch - '0'
                        : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                 : -1;
      if (index < 0) {
        pixels.push_back({0, 0, 0, 0});
        continue;
      }
      const ULONG rgb = icon.palette[static_cast<std::size_t>(index)];
      pixels.push_back(
          {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0});
    }
  }
  return pixels;
}

// Each target pixel is the area-weighted mean of the source pixels it covers:
// whole multiples keep the pixels sharp, smaller sizes blend them.
std::vector<std::uint8_t> Scale(const std::vector<Pixel>& source, int cxSource, int cySource,
                                int size) {
  std::vector<std::uint8_t> out;
  const double sx = static_cast<double>(cxSource) / size;
  const double sy = static_cast<double>(cySource) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Pixel sum{};
      const double x0 = x * sx, x1 = (x + 1) * sx, y0 = y * sy, y1 = (y + 1) * sy;
      for (int j = static_cast<int>(y0); j < cySource && j < y1; ++j) {
        const double h = std::min<double>(j + 1, y1) - std::max<double>(j, y0);
        for (int i = static_cast<int>(x0); i < cxSource && i < x1; ++i) {
          const double w = (std::min<double>(i + 1, x1) - std::max<double>(i, x0)) * h;
          const Pixel& p = source[static_cast<std::size_t>(j * cxSource + i)];
          for (std::size_t c = 0; c < 4; ++c) sum[c] += p[c] * w;
        }
      }
      const double area = sx * sy;
      const double alpha = sum[3] / area;
      for (std::size_t c = 0; c < 3; ++c) {
        const double value = alpha > 0 ? sum[c] / sum[3] : 0;
        out.push_back(static_cast<std::uint8_t>(value * 255 + 0.5));
      }
      out.push_back(static_cast<std::uint8_t>(alpha * 255 + 0.5));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: make_icons OUTPUT-FOLDER NAME SIZE...\n");
    return 2;
  }
  const IconResource& icon = kCalcIcon;
  const std::vector<Pixel> pixels = IconPixels(icon);
  if (pixels.size() != static_cast<std::size_t>(icon.cx) * static_cast<std::size_t>(icon.cy)) {
    std::fprintf(stderr, "make_icons: the icon's rows do not match its size\n");
    return 1;
  }
  const std::filesystem::path folder = argv[1];
  const std::string szName = argv[2];
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::fprintf(stderr, "make_icons: bad size '%s'\n", argv[i]);
      return 2;
    }
    const std::string szSize = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = folder / szSize / "apps";
    std::filesystem::create_directories(dir);
    if (!WritePng((dir / (szName + ".png")).string(), size, size,
                  Scale(pixels, icon.cx, icon.cy, size), true)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / szName).c_str());
      return 1;
    }
  }
  return 0;
}
