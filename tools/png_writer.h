// An image as a PNG file: RGB or RGBA rows, deflated by zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: rows of 3 bytes a pixel, or 4 with fAlpha.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& pixels, bool fAlpha = false);
