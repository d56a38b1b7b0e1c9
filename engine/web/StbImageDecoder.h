// StbImageDecoder: decodes PNG and JPEG into RGBA in the browser with stb_image (Debian's
// header-only library), synchronously as the engine expects. The header's size is checked
// first, and the decoder must agree with it.
// Depends on: engine/core (ImageDecoder, ImageHeader), stb_image. Usage:
//   StbImageDecoder d; director->setImageDecoder(&d);
#pragma once

#include "engine/core/ImageDecoder.h"

namespace engine {
namespace web {

class StbImageDecoder : public ImageDecoder {
 public:
  bool decode(const uint8_t* data, size_t length, DecodedImage* out) override;
};

}  // namespace web
}  // namespace engine
