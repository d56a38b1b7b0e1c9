// ImageHeader: the width and height written in a PNG or JPEG header, read without decoding,
// so a decoder can refuse absurd pictures before touching the pixels.
// Depends on: nothing. Usage: int w, h; if (readImageHeaderSize(bytes, n, &w, &h)) ...
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Largest side we accept for any picture. The game's largest pictures are 768 x 1792, and one
// 4096 x 4096 picture already takes 64 MB of pixels.
constexpr int kMaxImageSide = 4096;

enum class ImageFormat { UNKNOWN, PNG, JPEG };

ImageFormat detectImageFormat(const uint8_t* data, size_t length);
// True with the size when the bytes start like a PNG or JPEG and name a size of 1..kMaxImageSide
// on each side.
bool readImageHeaderSize(const uint8_t* data, size_t length, int* width, int* height);

}  // namespace engine
