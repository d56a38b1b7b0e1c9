// TextRasterizer: turns a label's text into white RGBA pixels: fixed boxes, horizontal and
// vertical alignment, word wrap at the box width, explicit line breaks. The lines are laid out
// here, the same for every backend; the glyphs of one line come from the backend's FontFace
// (SDL2_ttf on the desktop, stb_truetype in the browser). The renderer tints the pixels with the
// label's colour. Fonts are opened once per file and size.
// Depends on: FontFace, engine/ui/Utf8. Usage:
//   TextRasterizer raster(&loader); TextImage img; if (raster.render(request, &img)) upload(img);
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/gl/FontFace.h"

namespace engine {
namespace gl {

struct TextRequest {
  std::string fontPath;
  int size = 12;
  std::string text;
  int boxWidth = 0;   // 0: as wide as the longest line
  int boxHeight = 0;  // 0: as tall as the lines
  int hAlign = 0;     // 0 left, 1 centre, 2 right
  int vAlign = 0;     // 0 top, 1 centre, 2 bottom
  bool wrap = true;   // break lines at spaces to fit boxWidth (when it is set)
};

class TextRasterizer {
 public:
  // The loader opens the fonts; not owned, outlives the rasteriser.
  explicit TextRasterizer(FontLoader* loader) : loader_(loader) {}
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // false when the font cannot be opened; an empty text gives a transparent box.
  bool render(const TextRequest& request, TextImage* out);
  // The size render() would give, without drawing; false when the font cannot be opened.
  bool measure(const TextRequest& request, int* width, int* height);

  // The lines the text breaks into (exposed for the tests of wrapping).
  std::vector<std::string> breakLines(FontFace* font, const std::string& text, int width,
                                      bool wrap) const;
  FontFace* font(const std::string& path, int size);

 private:
  // Where the text's lines fall: the same for measuring and for drawing.
  struct Layout {
    std::vector<std::string> lines;
    int lineHeight = 1;
    int textHeight = 0;
    int width = 1;  // of the picture: the fixed box, else the widest line
    int height = 1;
  };
  Layout layout(FontFace* font, const TextRequest& request) const;

  FontLoader* loader_;
  std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;
};

}  // namespace gl
}  // namespace engine
