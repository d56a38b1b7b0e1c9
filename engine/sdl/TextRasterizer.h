// TextRasterizer: turns a label's text into white RGBA pixels with SDL2_ttf: fixed boxes,
// horizontal and vertical alignment, word wrap at the box width, explicit line breaks.
// The renderer tints the pixels with the label's colour. Fonts are opened once per file and size.
// Depends on: SDL2_ttf (TTF_Init done by the caller), engine/ui/Utf8. Usage:
//   TextImage img; if (raster.render(request, &img)) upload(img);
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's name

namespace engine {
namespace sdl {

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

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, top row first
};

class TextRasterizer {
 public:
  TextRasterizer() = default;
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;
  ~TextRasterizer();

  // false when the font cannot be opened; an empty text gives a transparent box.
  bool render(const TextRequest& request, TextImage* out);
  // The size render() would give, without drawing; false when the font cannot be opened.
  bool measure(const TextRequest& request, int* width, int* height);

  // The lines the text breaks into (exposed for the tests of wrapping).
  std::vector<std::string> breakLines(TTF_Font* font, const std::string& text, int width,
                                      bool wrap) const;
  TTF_Font* font(const std::string& path, int size);

 private:
  // Where the text's lines fall: the same for measuring and for drawing.
  struct Layout {
    std::vector<std::string> lines;
    int lineHeight = 1;
    int textHeight = 0;
    int width = 1;  // of the picture: the fixed box, else the widest line
    int height = 1;
  };
  Layout layout(TTF_Font* font, const TextRequest& request) const;

  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace sdl
}  // namespace engine
