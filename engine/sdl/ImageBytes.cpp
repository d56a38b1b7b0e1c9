// ImageBytes: see ImageBytes.h.
#include "engine/sdl/ImageBytes.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {
namespace sdl {

namespace {

// Reads four bytes, most significant first. Each byte is widened before its shift, because a plain
// promoted int would overflow for a first byte of 0x80 or more.
uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t be16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }

bool pngHeader(const uint8_t* d, size_t n, int* w, int* h) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes are the signature (8), chunk length (4), chunk type (4), width (4) and height
  // (4). The length test comes first so neither memcmp reads past a short buffer.
  if (n < 24 || std::memcmp(d, kSig, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0) {
    return false;
  }
  const uint32_t width = be32(d + 16), height = be32(d + 20);
  // A value above 0x7FFFFFFF would turn negative in the int results.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  *w = static_cast<int>(width);
  *h = static_cast<int>(height);
  return true;
}

bool jpegHeader(const uint8_t* d, size_t n, int* w, int* h) {
  if (n < 4 || d[0] != 0xFF || d[1] != 0xD8) return false;
  size_t pos = 2;
  // Walks segment by segment; four bytes must remain, for a marker and its length.
  while (pos + 4 <= n) {
    if (d[pos] != 0xFF) return false;
    const uint8_t marker = d[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    // These markers stand alone with no length field, so only their two bytes are skipped.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      pos += 2;
      continue;
    }
    // The length counts its own two bytes but not the marker: at pos 2 with len 16, the next
    // marker is at 20.
    const size_t len = be16(d + pos + 2);
    if (len < 2) return false;
    // C4, C8 and CC lie inside the SOF range but are not frame headers.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                     marker != 0xCC;
    if (sof) {
      if (pos + 9 > n) return false;
      const int height = static_cast<int>(be16(d + pos + 5));
      const int width = static_cast<int>(be16(d + pos + 7));
      if (width == 0 || height == 0) return false;
      *w = width;
      *h = height;
      return true;
    }
    pos += 2 + len;
  }
  return false;
}

}  // namespace

bool readImageHeader(const uint8_t* data, size_t length, int* width, int* height) {
  if (!data) return false;
  return pngHeader(data, length, width, height) || jpegHeader(data, length, width, height);
}

bool decodeImageBytes(const uint8_t* data, size_t length, DecodedImage* out) {
  int w = 0, h = 0;
  if (!readImageHeader(data, length, &w, &h)) return false;
  // At the limit the pixels take 8192 * 8192 * 4 bytes, 256 MiB.
  if (w > kMaxImageSide || h > kMaxImageSide) return false;
  if (length > static_cast<size_t>(INT32_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
  if (!rw) return false;
  // The 1 makes SDL_image close rw, on failure too.
  SDL_Surface* decoded = IMG_Load_RW(rw, 1);
  if (!decoded) return false;
  // The decoder must agree with the header we checked; anything else is not trusted.
  if (decoded->w != w || decoded->h != h) {
    SDL_FreeSurface(decoded);
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  if (!rgba) return false;
  out->width = w;
  out->height = h;
  out->rgba.resize(static_cast<size_t>(w) * h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may exceed w * 4, while the output is tightly
  // packed.
  for (int y = 0; y < h; ++y) {
    std::memcpy(out->rgba.data() + static_cast<size_t>(y) * w * 4,
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(w) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace sdl
}  // namespace engine
