// SdlImageDecoder: see SdlImageDecoder.h.
#include "engine/sdl/SdlImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/core/ImageHeader.h"

namespace engine {
namespace sdl {

bool SdlImageDecoder::decode(const uint8_t* data, size_t length, DecodedImage* out) {
  int w = 0, h = 0;
  if (!data || !out || !readImageHeaderSize(data, length, &w, &h)) return false;
  if (length > static_cast<size_t>(INT_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
  if (!rw) return false;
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
