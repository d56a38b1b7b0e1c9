// StbImageDecoder: see StbImageDecoder.h.
#include "engine/web/StbImageDecoder.h"

#include <climits>
#include <cstring>

#include "engine/core/ImageHeader.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>

namespace engine {
namespace web {

bool StbImageDecoder::decode(const uint8_t* data, size_t length, DecodedImage* out) {
  int w = 0, h = 0;
  if (!data || !out || !readImageHeaderSize(data, length, &w, &h)) return false;
  if (length > static_cast<size_t>(INT_MAX)) return false;
  int dw = 0, dh = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(length), &dw, &dh, &channels, 4);
  if (!pixels) return false;
  // The decoder must agree with the header we checked; anything else is not trusted.
  if (dw != w || dh != h) {
    stbi_image_free(pixels);
    return false;
  }
  out->width = w;
  out->height = h;
  out->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return true;
}

}  // namespace web
}  // namespace engine
