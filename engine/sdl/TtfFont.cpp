// TtfFont: see TtfFont.h.
#include "engine/sdl/TtfFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace sdl {

namespace {

// Opens fonts through SDL_ttf and wraps each in a face that measures and draws single lines. The
// loader's constructor starts SDL_ttf, open then hands the caller a face owning its TTF_Font, and
// drawLine turns a line into tightly packed RGBA pixels, white so that a colour can be applied
// later.
class TtfFace : public gl::FontFace {
 public:
  explicit TtfFace(TTF_Font* font) : font_(font) {}
  ~TtfFace() override {
    // Once SDL_ttf has shut down, closing a font is no longer valid, so a face that outlives it
    // skips the call.
    if (TTF_WasInit()) TTF_CloseFont(font_);
  }
  TtfFace(const TtfFace&) = delete;
  TtfFace& operator=(const TtfFace&) = delete;

  int width(const std::string& text) override {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }
  int lineSkip() override { return TTF_FontLineSkip(font_); }
  bool drawLine(const std::string& text, gl::TextImage* out) override {
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font_, text.c_str(), white);
    if (!glyphs) return false;
    // RGBA32 means the bytes lie in memory as R, G, B, A whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return false;
    out->width = rgba->w;
    out->height = rgba->h;
    out->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
      // SDL may pad rows, so pitch can exceed w * 4: at width 3 and pitch 16, row 1 is read from
      // byte 16 and written at byte 12.
      std::memcpy(&out->rgba[static_cast<size_t>(row) * rgba->w * 4],
                  static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
  }

 private:
  TTF_Font* font_;
};

}  // namespace

TtfFontLoader::TtfFontLoader() {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    log("renderer: SDL_ttf does not start: %s", TTF_GetError());
  }
}

std::unique_ptr<gl::FontFace> TtfFontLoader::open(const std::string& path, int size) {
  TTF_Font* f = TTF_WasInit() ? TTF_OpenFont(path.c_str(), size) : nullptr;
  if (!f) {
    log("label: cannot open font %s: %s", path.c_str(), TTF_GetError());
    return nullptr;
  }
  return std::make_unique<TtfFace>(f);
}

}  // namespace sdl
}  // namespace engine
