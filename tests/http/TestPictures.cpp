// TestPictures: see TestPictures.h.
#include "tests/http/TestPictures.h"

#include <algorithm>

namespace {

// Builds PNG files byte by byte, without an image or compression library. Pixel rows are wrapped
// in a zlib stream, and each chunk is framed with its length, type, data and a CRC-32 computed bit
// by bit. The header-only variant stops after IHDR, so it can claim a huge size at no cost.
uint32_t crc32(const std::string& data) {
  uint32_t c = 0xffffffffu;
  for (unsigned char b : data) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
  }
  return c ^ 0xffffffffu;
}

void be32(std::string* out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out->push_back(static_cast<char>((v >> s) & 0xff));
}

// The length counts the data alone, while the CRC covers type and data. `type` must have four
// characters.
std::string chunk(const char* type, const std::string& data) {
  std::string out;
  be32(&out, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  be32(&out, crc32(typed));
  return out;
}

std::string ihdr(uint32_t w, uint32_t h) {
  std::string d;
  be32(&d, w);
  be32(&d, h);
  d += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, no interlace
  return d;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

}  // namespace

std::string stripedPng(int width, int height) {
  std::string raw;
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');  // no filter
    for (int x = 0; x < width; ++x) {
      // Sums x + y of 0 to 11 are magenta, 12 to 23 teal, and so on.
      const bool magenta = ((x + y) / 12) % 2 == 0;
      raw += magenta ? std::string("\xe0\x20\xc0\xff", 4) : std::string("\x10\xb0\xa0\xff", 4);
    }
  }
  // zlib stream of stored blocks (at most 65535 bytes each) and the Adler-32 of the data.
  std::string z("\x78\x01", 2);
  size_t pos = 0;
  // A 120 x 90 picture has 90 rows of 481 bytes, 43290 in all, and fits one block. Block lengths
  // are little-endian, unlike PNG's own numbers.
  do {
    const size_t n = std::min<size_t>(65535, raw.size() - pos);
    const bool last = pos + n == raw.size();
    z.push_back(last ? '\x01' : '\x00');
    z.push_back(static_cast<char>(n & 0xff));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xff));
    z.push_back(static_cast<char>((~n >> 8) & 0xff));
    z.append(raw, pos, n);
    pos += n;
  } while (pos < raw.size());
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  be32(&z, (b << 16) | a);
  return kSignature + chunk("IHDR", ihdr(width, height)) + chunk("IDAT", z) + chunk("IEND", "");
}

std::string pngHeaderOnly(uint32_t width, uint32_t height) {
  return kSignature + chunk("IHDR", ihdr(width, height));
}
