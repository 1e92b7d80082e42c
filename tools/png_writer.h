// A screenshot as a PNG file: RGB rows, stored without compression.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
