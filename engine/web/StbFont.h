// StbFont: the browser's fonts for the shared text layout, through stb_truetype (Debian's
// header-only library): the same font file as the desktop, the same pixel size per em, line
// skip and kerning, drawn with coverage antialiasing.
// Depends on: engine/gl (FontFace), engine/core (FileUtils, Log), stb_truetype. Usage:
//   GlRenderer renderer(std::make_unique<StbFontLoader>());
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/FontFace.h"

namespace engine {
namespace web {

class StbFontLoader : public gl::FontLoader {
 public:
  std::unique_ptr<gl::FontFace> open(const std::string& path, int size) override;

 private:
  // The font files' bytes, read once each and shared by every size.
  std::map<std::string, std::shared_ptr<std::vector<unsigned char>>> files_;
};

}  // namespace web
}  // namespace engine
