// TtfFont: the desktop's fonts for the shared text layout, through SDL2_ttf (FreeType).
// Depends on: SDL2_ttf, engine/gl (FontFace). Usage:
//   GlRenderer renderer(std::make_unique<TtfFontLoader>());
#pragma once

#include <memory>
#include <string>

#include "engine/gl/FontFace.h"

namespace engine {
namespace sdl {

class TtfFontLoader : public gl::FontLoader {
 public:
  // Starts SDL_ttf when nothing has yet (a log line when it cannot).
  TtfFontLoader();
  std::unique_ptr<gl::FontFace> open(const std::string& path, int size) override;
};

}  // namespace sdl
}  // namespace engine
