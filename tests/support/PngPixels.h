// PngPixels: counts the pixels of a PNG (a screenshot the program wrote) inside a rectangle that
// match a colour test, for tests that look at what the real program drew.
// Depends on SDL2 and SDL2_image (the tests' own screenshot reader). Usage:
//   int red = countPixels("shot.png", {0, 0, 540, 960}, [](const uint8_t* rgba) { return rgba[0] >
//   200; });
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <functional>
#include <string>

namespace ludo_test {

// A window rectangle in pixels from the top left, x1 and y1 excluded; step samples every
// step-th pixel each way.
struct PixelBox {
  int x0, y0, x1, y1;
  int step = 1;
};

// How many sampled pixels the test accepts (it is handed r, g, b, a); -1 when the file does
// not read as a picture.
inline int countPixels(const std::string& png, const PixelBox& box,
                       const std::function<bool(const uint8_t*)>& accepts) {
  SDL_Surface* image = IMG_Load(png.c_str());
  if (!image) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(image);
  if (!rgba) return -1;
  int count = 0;
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
  for (int y = box.y0; y < box.y1 && y < rgba->h; y += box.step) {
    for (int x = box.x0; x < box.x1 && x < rgba->w; x += box.step) {
      if (accepts(p + y * rgba->pitch + x * 4)) ++count;
    }
  }
  SDL_FreeSurface(rgba);
  return count;
}

}  // namespace ludo_test
