/*
 * Builds a whole PNG in memory, then writes it to disk in one go. WritePng puts a filter byte
 * before each row, deflates all rows in one call and wraps the result in chunks, which Chunk
 * frames with a length and checksum. Readers need the header chunk first and the end chunk last.
 */
#include "png_writer.h"

#include <zlib.h>

#include <array>
#include <fstream>

namespace {

// The inversions on entry and exit cancel between calls, so passing an earlier result as crc
// continues it over further bytes.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Most significant byte first, as PNG requires: 0x0102 goes out as 00 00 01 02.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers type and data but not the length, so those two are joined first.
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(body.data(), body.size()));
}

}  // namespace

bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& pixels, bool fAlpha) {
  std::vector<std::uint8_t> raw;  // each row starts with filter type 0
  // pixels must hold height * stride bytes, without row padding; 5 RGB pixels give 15, or 16 in
  // raw.
  const std::size_t stride = static_cast<std::size_t>(width) * (fAlpha ? 4 : 3);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const auto row =
        pixels.begin() + static_cast<std::ptrdiff_t>(stride * static_cast<std::size_t>(y));
    raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
  }
  uLongf cbPacked = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> z(cbPacked);
  if (compress2(z.data(), &cbPacked, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    return false;
  }
  // compress2 replaced the worst-case bound in cbPacked with the real size; the unused tail must
  // not reach IDAT.
  z.resize(cbPacked);

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(width));
  Put32(header, static_cast<std::uint32_t>(height));
  // Colour type 6 is RGBA, 2 is RGB; the last zero means no interlacing.
  header.insert(header.end(), {8, static_cast<std::uint8_t>(fAlpha ? 6 : 2), 0, 0, 0});  // 8-bit
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", {});
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(file);
}
