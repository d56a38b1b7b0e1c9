// StbFont: see StbFont.h.
#include "engine/web/StbFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace web {

namespace {

// The code points of a UTF-8 text; a damaged byte becomes U+FFFD.
std::vector<int> codePoints(const std::string& text) {
  std::vector<int> out;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    // The top bits of the lead byte give the sequence length. 0 marks a byte that cannot start a
    // sequence, such as a stray continuation byte.
    int n = lead < 0x80         ? 1
            : (lead >> 5) == 6  ? 2
            : (lead >> 4) == 14 ? 3
            : (lead >> 3) == 30 ? 4
                                : 0;
    if (n == 0 || i + n > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask drops the length bits: 0x1F for two bytes, 0x0F for three, 0x07 for four. For C3
    // AB, 0xC3 & 0x1F is 3, and (3 << 6) | 0x2B gives 0xEB, the letter ë.
    int cp = n == 1 ? lead : lead & (0x7F >> n);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // A broken sequence skips only its lead byte, so a good character right after it is still
    // read.
    i += ok ? n : 1;
  }
  return out;
}

class StbFace : public gl::FontFace {
 public:
  // The stb font info keeps a raw pointer into the file's bytes, so each face holds a share of
  // them and does not depend on the loader staying alive.
  StbFace(std::shared_ptr<std::vector<unsigned char>> bytes, const stbtt_fontinfo& info, int size)
      : bytes_(std::move(bytes)), info_(info) {
    // A size in pixels per em, as FreeType is given it on the desktop.
    scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
    ascent_ = static_cast<int>(std::ceil(ascent * scale_));
    // Descent is normally negative, as it lies below the baseline, so ceil rounds it towards zero:
    // -4.3 becomes -4 and adds 4 rows to the image height in drawLine.
    descent_ = static_cast<int>(std::ceil(descent * scale_));
    lineSkip_ = static_cast<int>(std::ceil((ascent - descent + gap) * scale_));
  }

  int width(const std::string& text) override {
    return static_cast<int>(std::lround(advance(codePoints(text), nullptr)));
  }
  int lineSkip() override { return std::max(1, lineSkip_); }

  bool drawLine(const std::string& text, gl::TextImage* out) override {
    const std::vector<int> cps = codePoints(text);
    std::vector<float> pen;
    // The width is rounded as in width(), so measuring and drawing agree. Empty text still yields
    // an image one pixel wide.
    const int w = std::max(1, static_cast<int>(std::lround(advance(cps, &pen))));
    const int h = std::max(1, ascent_ - descent_);
    std::vector<unsigned char> coverage(static_cast<size_t>(w) * h, 0);
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < cps.size(); ++i) {
      const float x = pen[i];
      // The fraction of the pen position goes to stb and the whole part is added in left. A pen at
      // 10.3 rasterises with a shift of 0.3 and is placed from column 10 + x0.
      const float shift = x - std::floor(x);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetCodepointBitmapBoxSubpixel(&info_, cps[i], scale_, scale_, shift, 0, &x0, &y0, &x1,
                                          &y1);
      const int gw = x1 - x0, gh = y1 - y0;
      // A space has an empty box. It draws nothing, and its advance is already in the pen
      // positions.
      if (gw <= 0 || gh <= 0) continue;
      glyph.assign(static_cast<size_t>(gw) * gh, 0);
      stbtt_MakeCodepointBitmapSubpixel(&info_, glyph.data(), gw, gh, gw, scale_, scale_, shift, 0,
                                        cps[i]);
      // The box is relative to the baseline with y growing downwards. With an ascent of 12 and y0
      // of -9, the glyph's first row is row 3.
      const int left = static_cast<int>(std::floor(x)) + x0, top = ascent_ + y0;
      for (int row = 0; row < gh; ++row) {
        const int dy = top + row;
        if (dy < 0 || dy >= h) continue;
        for (int col = 0; col < gw; ++col) {
          const int dx = left + col;
          // Ink can reach outside the advance width, for example with a negative left bearing, so
          // it is clipped rather than written outside the buffer.
          if (dx < 0 || dx >= w) continue;
          unsigned char& c = coverage[static_cast<size_t>(dy) * w + dx];
          // Where neighbouring glyphs overlap, the stronger coverage wins; a sum could overflow
          // the byte.
          c = std::max(c, glyph[static_cast<size_t>(row) * gw + col]);
        }
      }
    }
    out->width = w;
    out->height = h;
    // Every pixel is white, and only the alpha byte carries the glyph shapes.
    out->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    for (size_t p = 0; p < coverage.size(); ++p) out->rgba[p * 4 + 3] = coverage[p];
    return true;
  }

 private:
  // The pen's travel over the line (advances and kerning); where each glyph starts, when asked.
  float advance(const std::vector<int>& cps, std::vector<float>* starts) const {
    float x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
      // The start is stored before the advance is added, so starts[i] belongs to cps[i] and the
      // returned total is the end of the line.
      if (starts) starts->push_back(x);
      int adv = 0, lsb = 0;
      stbtt_GetCodepointHMetrics(&info_, cps[i], &adv, &lsb);
      x += adv * scale_;
      if (i + 1 < cps.size())
        x += stbtt_GetCodepointKernAdvance(&info_, cps[i], cps[i + 1]) * scale_;
    }
    return x;
  }

  std::shared_ptr<std::vector<unsigned char>> bytes_;  // stb reads the font from here
  stbtt_fontinfo info_;
  float scale_ = 1;
  int ascent_ = 0, descent_ = 0, lineSkip_ = 1;
};

}  // namespace

std::unique_ptr<gl::FontFace> StbFontLoader::open(const std::string& path, int size) {
  auto found = files_.find(path);
  if (found == files_.end()) {
    auto bytes = std::make_shared<std::vector<unsigned char>>();
    if (FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb")) {
      unsigned char chunk[65536];
      size_t n = 0;
      while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes->insert(bytes->end(), chunk, chunk + n);
      std::fclose(f);
    }
    // A file that cannot be read is stored as an empty vector, so later calls fail from the cache
    // without trying the disk again.
    found = files_.emplace(path, bytes).first;
  }
  const auto& bytes = found->second;
  stbtt_fontinfo info;
  // Empty data must not reach stb, which would read a header from it; -1 sends it to the same
  // failure path as a bad font.
  const int offset = bytes->empty() ? -1 : stbtt_GetFontOffsetForIndex(bytes->data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, bytes->data(), offset)) {
    log("label: cannot open font %s: not a TrueType file", path.c_str());
    return nullptr;
  }
  return std::make_unique<StbFace>(bytes, info, size);
}

}  // namespace web
}  // namespace engine
