// FontFace: one font file at one pixel size, as a backend opens it: the width of a line of
// UTF-8 text, the distance between lines, and the line drawn as white RGBA pixels. The text
// layout (wrapping, alignment) is shared and lives in TextRasterizer; only glyphs come from here.
// Depends on: nothing. Usage:
//   std::unique_ptr<FontFace> f = loader->open(path, 24); int w = f->width("Roll");
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace gl {

struct TextImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, top row first
};

class FontFace {
 public:
  virtual ~FontFace() = default;
  // Advance width of the line in pixels (0 for an empty text or one that cannot be measured).
  virtual int width(const std::string& utf8) = 0;
  // Distance from one line's top to the next line's top, in pixels.
  virtual int lineSkip() = 0;
  // The line as white pixels whose alpha is the glyph coverage; false when nothing can be drawn.
  virtual bool drawLine(const std::string& utf8, TextImage* out) = 0;
};

class FontLoader {
 public:
  virtual ~FontLoader() = default;
  // The font at the size in pixels; null (and a log line) when the file cannot be opened.
  virtual std::unique_ptr<FontFace> open(const std::string& path, int size) = 0;
};

}  // namespace gl
}  // namespace engine
