// SdlImageDecoder: PNG and JPEG bytes to RGBA pixels, decoded with libpng and libjpeg directly.
// The size written in the header is checked first and an absurd picture is refused before any
// pixel is decoded, so bytes from the network cannot ask for gigabytes. Every fault the
// decoders find (a chunk running past the end, a bad checksum, a cut or damaged scan, too many
// progressive scans) ends the decode at once with false: a damaged picture never hangs the
// game, it is treated as missing.
// Depends on: libpng, libjpeg, engine/core (ImageDecoder, ImageHeader). Usage:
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
