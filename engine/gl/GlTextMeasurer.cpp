// GlTextMeasurer: see GlTextMeasurer.h.
#include "engine/gl/GlTextMeasurer.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/gl/TextRasterizer.h"

namespace engine {
namespace gl {

// Used for both measuring and drawing, so a label's box and its picture come from the same font
// file.
std::string resolveFontPath(const std::string& fontName) {
  FileUtils* files = Director::getInstance()->getFileUtils();
  std::string path = fontName.empty() ? "" : files->fullPathForFilename(fontName);
  if (path.empty()) path = files->fullPathForFilename("ARLRDBD.TTF");
  return path;
}

// Alignment is not passed on because it does not affect the size.
Size GlTextMeasurer::measure(const TextLayoutRequest& request) {
  TextRequest r;
  r.fontPath = resolveFontPath(request.fontFile);
  r.size = static_cast<int>(std::lround(request.fontSize));
  r.text = request.text;
  r.boxWidth = static_cast<int>(std::lround(request.dimensions.width));
  r.boxHeight = static_cast<int>(std::lround(request.dimensions.height));
  r.wrap = request.wrap;
  int w = 0, h = 0;
  // Returns before a font is opened. The width is 0 here, whereas the rasteriser's layout would
  // give at least 1.
  if (request.text.empty() && r.boxWidth <= 0) return Size(0, r.boxHeight > 0 ? r.boxHeight : 0);
  // Without a usable font the label keeps the dimensions it asked for.
  if (!rasterizer_->measure(r, &w, &h)) return request.dimensions;
  return Size(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace gl
}  // namespace engine
