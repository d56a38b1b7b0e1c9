// ImageBytes: PNG and JPEG bytes to RGBA pixels with SDL2_image. The picture's size is read from
// its header first, and a picture larger than kMaxImageSide on a side is refused before any
// pixel is decoded, so bytes from the network cannot ask for gigabytes.
// Depends on: SDL2, SDL2_image. Usage:
//   DecodedImage img; if (decodeImageBytes(bytes, n, &img)) use(img.rgba);
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
namespace sdl {

constexpr int kMaxImageSide = 8192;

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, top row first
};

// Width and height from a PNG (IHDR) or JPEG (first SOF marker) header; false for anything else.
[[nodiscard]] bool readImageHeader(const uint8_t* data, size_t length, int* width, int* height);

// false when the bytes are not a PNG or JPEG of a sane size, or do not decode completely.
[[nodiscard]] bool decodeImageBytes(const uint8_t* data, size_t length, DecodedImage* out);

}  // namespace sdl
}  // namespace engine
