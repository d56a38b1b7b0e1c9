// ImageDecoder: the backend that turns PNG/JPEG bytes into RGBA pixels. The headless one only
// reads the size from the header; the desktop backend decodes for real.
// Depends on: nothing. Usage: DecodedImage img; if (decoder->decode(bytes, n, &img)) ...
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width × height × 4, top row first; may be empty (size only)
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // False when the bytes are not a picture we can read (or are absurdly large).
  virtual bool decode(const uint8_t* data, size_t length, DecodedImage* out) = 0;
};

}  // namespace engine
