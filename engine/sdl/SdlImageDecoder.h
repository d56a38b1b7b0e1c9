// SdlImageDecoder: PNG and JPEG bytes to RGBA pixels with SDL2_image. The size written in the
// header is checked first and an absurd picture is refused before any pixel is decoded, so
// bytes from the network cannot ask for gigabytes; bytes that do not decode give false.
// Depends on: SDL2, SDL2_image, engine/core (ImageDecoder, ImageHeader). Usage:
//   SdlImageDecoder d; DecodedImage img; if (d.decode(bytes, n, &img)) use(img.rgba);
#pragma once

#include "engine/core/ImageDecoder.h"

namespace engine {
namespace sdl {

class SdlImageDecoder : public ImageDecoder {
 public:
  bool decode(const uint8_t* data, size_t length, DecodedImage* out) override;
};

}  // namespace sdl
}  // namespace engine
