// Sizes from PNG (IHDR) and JPEG (start-of-frame marker) headers.
#include "engine/core/ImageHeader.h"

#include <cstring>

namespace engine {

namespace {
// Reads picture sizes straight from the header bytes, which store numbers high byte first.
// readImageHeaderSize() picks the parser by signature, and that check also guarantees the opening
// bytes the parsers skip.
uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
unsigned be16(const uint8_t* p) { return (unsigned(p[0]) << 8) | unsigned(p[1]); }
const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};

bool pngSize(const uint8_t* d, size_t n, uint32_t* w, uint32_t* h) {
  // The IHDR tag follows the 8-byte signature and a 4-byte chunk length; width and height then
  // fill bytes 16 to 23, hence the minimum of 24.
  if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
  *w = be32(d + 16);
  *h = be32(d + 20);
  return true;
}

bool jpegSize(const uint8_t* d, size_t n, uint32_t* w, uint32_t* h) {
  size_t i = 2;
  while (i + 4 <= n) {
    if (d[i] != 0xFF) return false;
    uint8_t m = d[i + 1];
    if (m == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (m == 0xD8 || m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
      i += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA) return false;  // end of image or scan data before any frame
    unsigned len = be16(d + i + 2);
    if (len < 2) return false;
    // C4, C8 and CC lie within the frame marker range but do not start a frame.
    bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof) {
      if (i + 9 > n || len < 7) return false;
      *h = be16(d + i + 5);
      *w = be16(d + i + 7);
      return true;
    }
    // The length counts its own two bytes but not the marker: len 16 moves i by 18, onto the next
    // marker.
    i += 2 + len;
  }
  return false;
}
}  // namespace

ImageFormat detectImageFormat(const uint8_t* d, size_t n) {
  if (d && n >= 8 && std::memcmp(d, kPng, 8) == 0) return ImageFormat::PNG;
  if (d && n >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return ImageFormat::JPEG;
  return ImageFormat::UNKNOWN;
}

bool readImageHeaderSize(const uint8_t* d, size_t n, int* width, int* height) {
  uint32_t w = 0, h = 0;
  bool ok = false;
  switch (detectImageFormat(d, n)) {
    case ImageFormat::PNG:
      ok = pngSize(d, n, &w, &h);
      break;
    case ImageFormat::JPEG:
      ok = jpegSize(d, n, &w, &h);
      break;
    default:
      return false;
  }
  // Compared while unsigned, since a value above the int range could turn negative in the casts
  // below.
  if (!ok || w == 0 || h == 0 || w > uint32_t(kMaxImageSide) || h > uint32_t(kMaxImageSide))
    return false;
  if (width) *width = static_cast<int>(w);
  if (height) *height = static_cast<int>(h);
  return true;
}

}  // namespace engine
