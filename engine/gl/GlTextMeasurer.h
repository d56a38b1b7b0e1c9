// GlTextMeasurer: tells labels how big their text is in the real font, so a label's content
// size (and with it its anchor and bounding box) matches the picture the renderer draws.
// Depends on: engine/core (TextMeasurer, FileUtils), TextRasterizer. Usage:
//   GlTextMeasurer m(&rasterizer); director->setTextMeasurer(&m);
#pragma once

#include <string>

#include "engine/core/TextMeasurer.h"

namespace engine {
namespace gl {

class TextRasterizer;

// The font file for a label's font name: the named file in the asset folder, else (a platform
// font name such as "Arial") the game's own font; empty when neither exists.
std::string resolveFontPath(const std::string& fontName);

class GlTextMeasurer : public TextMeasurer {
 public:
  explicit GlTextMeasurer(TextRasterizer* rasterizer) : rasterizer_(rasterizer) {}
  Size measure(const TextLayoutRequest& request) override;

 private:
  TextRasterizer* rasterizer_;
};

}  // namespace gl
}  // namespace engine
