// HeaderImageDecoder: the headless image decoder. It reads only the width and height from a PNG
// or JPEG header (no pixels), so sprites get their right content size without a GPU.
// Depends on: ImageDecoder, ImageHeader. Usage: director.setImageDecoder(&headerDecoder);
#pragma once

#include "engine/core/ImageDecoder.h"

namespace engine {

class HeaderImageDecoder : public ImageDecoder {
 public:
  bool decode(const uint8_t* data, size_t length, DecodedImage* out) override;
};

}  // namespace engine
