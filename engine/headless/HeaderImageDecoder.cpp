// Size-only decoding.
#include "engine/headless/HeaderImageDecoder.h"

#include "engine/core/ImageHeader.h"

namespace engine {

// Copies an image's width and height out of its header and empties the pixel buffer; on failure
// `out` stays untouched.
bool HeaderImageDecoder::decode(const uint8_t* data, size_t length, DecodedImage* out) {
  int w = 0, h = 0;
  if (!out || !readImageHeaderSize(data, length, &w, &h)) return false;
  out->width = w;
  out->height = h;
  out->rgba.clear();
  return true;
}

}  // namespace engine
