// TextRasterizer: see TextRasterizer.h.
#include "engine/gl/TextRasterizer.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/Utf8.h"

namespace engine {
namespace gl {

FontFace* TextRasterizer::font(const std::string& path, int size) {
  if (size < 1) size = 1;
  if (size > 512) size = 512;  // a damaged size must not ask for a giant glyph cache
  auto key = std::make_pair(path, size);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second.get();
  std::unique_ptr<FontFace> f = loader_ ? loader_->open(path, size) : nullptr;
  FontFace* face = f.get();
  fonts_[key] = std::move(f);  // a missing font is remembered too, so it is not retried every frame
  return face;
}

namespace {
int widthOf(FontFace* font, const std::string& text) {
  return text.empty() ? 0 : font->width(text);
}

// Where the UTF-8 character that starts at `from` ends.
size_t charEnd(const std::string& text, size_t from) { return from + utf8::charLength(text, from); }
}  // namespace

std::vector<std::string> TextRasterizer::breakLines(FontFace* font, const std::string& text,
                                                    int width, bool wrap) const {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = text.find('\n', start);
    std::string paragraph = text.substr(start, nl == std::string::npos ? nl : nl - start);
    if (!wrap || width <= 0) {
      lines.push_back(paragraph);
    } else {
      // Greedy: add words while they fit; a single word wider than the box is broken
      // between characters so nothing spills out of the box sideways.
      std::string line;
      size_t pos = 0;
      while (pos <= paragraph.size()) {
        size_t sp = paragraph.find(' ', pos);
        std::string word = paragraph.substr(pos, sp == std::string::npos ? sp : sp - pos);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (widthOf(font, candidate) <= width) {
          line = candidate;
        } else {
          if (!line.empty()) lines.push_back(line);
          line.clear();
          // The cut falls between characters, never inside one; a line holds at least one
          // character, even one wider than the box.
          std::string rest = word;
          while (widthOf(font, rest) > width) {
            size_t cut = charEnd(rest, 0);
            if (cut >= rest.size()) break;
            while (cut < rest.size()) {
              const size_t n = charEnd(rest, cut);
              if (widthOf(font, rest.substr(0, n)) > width) break;
              cut = n;
            }
            lines.push_back(rest.substr(0, cut));
            rest = rest.substr(cut);
          }
          line = rest;
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

TextRasterizer::Layout TextRasterizer::layout(FontFace* f, const TextRequest& request) const {
  Layout out;
  const bool fixedWidth = request.boxWidth > 0;
  out.lines = breakLines(f, request.text, request.boxWidth, request.wrap && fixedWidth);
  out.lineHeight = std::max(1, f->lineSkip());
  int textW = 0;
  for (const auto& line : out.lines) textW = std::max(textW, widthOf(f, line));
  out.textHeight = out.lineHeight * static_cast<int>(out.lines.size());
  out.width = fixedWidth ? request.boxWidth : std::max(1, textW);
  out.height = request.boxHeight > 0 ? request.boxHeight : std::max(1, out.textHeight);
  return out;
}

bool TextRasterizer::measure(const TextRequest& request, int* width, int* height) {
  FontFace* f = font(request.fontPath, request.size);
  if (!f) return false;
  const Layout l = layout(f, request);
  *width = l.width;
  *height = l.height;
  return true;
}

bool TextRasterizer::render(const TextRequest& request, TextImage* out) {
  FontFace* f = font(request.fontPath, request.size);
  if (!f) return false;
  const Layout l = layout(f, request);
  const std::vector<std::string>& lines = l.lines;
  const int lineHeight = l.lineHeight;
  const int textH = l.textHeight;
  const int w = l.width;
  const int h = l.height;
  // Keep a runaway text from asking for a huge texture.
  if (static_cast<long long>(w) * h > 4096LL * 4096LL) return false;
  out->width = w;
  out->height = h;
  out->rgba.assign(static_cast<size_t>(w) * h * 4, 0);

  int y = 0;
  if (request.vAlign == 1) y = (h - textH) / 2;
  if (request.vAlign == 2) y = h - textH;
  TextImage glyphs;
  for (const auto& line : lines) {
    if (!line.empty() && y < h && y + lineHeight > 0 && f->drawLine(line, &glyphs) &&
        glyphs.rgba.size() >= static_cast<size_t>(glyphs.width) * glyphs.height * 4) {
      int x = 0;
      if (request.hAlign == 1) x = (w - glyphs.width) / 2;
      if (request.hAlign == 2) x = w - glyphs.width;
      for (int row = 0; row < glyphs.height; ++row) {
        const int dy = y + row;
        if (dy < 0 || dy >= h) continue;
        const uint8_t* src = glyphs.rgba.data() + static_cast<size_t>(row) * glyphs.width * 4;
        for (int col = 0; col < glyphs.width; ++col) {
          const int dx = x + col;
          if (dx < 0 || dx >= w) continue;
          std::memcpy(&out->rgba[(static_cast<size_t>(dy) * w + dx) * 4], src + col * 4, 4);
        }
      }
    }
    y += lineHeight;
  }
  return true;
}

}  // namespace gl
}  // namespace engine
