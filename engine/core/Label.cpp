// Labels: text, font and box; the size comes from the installed measurer or an estimate.
#include "engine/core/Label.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/TextMeasurer.h"

namespace engine {

namespace {
// Keeps a label's content size in step with its text, font and box. Setters that affect layout go
// through changed(), which bumps the revision and asks the director's measurer for the size, or
// estimate() when there is none. The estimate counts code points by skipping UTF-8 continuation
// bytes, so an accented letter stored in two bytes counts once.
size_t codePoints(const std::string& s, size_t from, size_t to) {
  size_t n = 0;
  for (size_t i = from; i < to; ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Without real fonts: an average glyph is 0.55 em wide and a line 1.2 em high; wrapping breaks
// at spaces to fit the box width.
Size estimate(const TextLayoutRequest& r) {
  const float glyph = r.fontSize * 0.55f;
  const float line = r.fontSize * 1.2f;
  std::vector<size_t> lines;
  size_t start = 0;
  const std::string& t = r.text;
  // With <=, empty text still yields one line, and a trailing newline adds an empty last one.
  while (start <= t.size()) {
    size_t nl = t.find('\n', start);
    if (nl == std::string::npos) nl = t.size();
    size_t count = codePoints(t, start, nl);
    if (r.wrap && r.dimensions.width > 0 && glyph > 0) {
      // At font size 20 a glyph is 11 wide, so a box 100 wide holds 9 and 20 code points become
      // lines of 9, 9 and 2. The minimum of 1 keeps the loop below shrinking count in a very
      // narrow box.
      size_t perLine = std::max<size_t>(1, static_cast<size_t>(r.dimensions.width / glyph));
      while (count > perLine) {
        lines.push_back(perLine);
        count -= perLine;
      }
    }
    lines.push_back(count);
    if (nl == t.size()) break;
    start = nl + 1;
  }
  size_t longest = 0;
  for (size_t n : lines) longest = std::max(longest, n);
  Size s(glyph * static_cast<float>(longest), line * static_cast<float>(lines.size()));
  // A fixed side replaces the estimate, even when the text would need more room.
  if (r.dimensions.width > 0) s.width = r.dimensions.width;
  if (r.dimensions.height > 0) s.height = r.dimensions.height;
  return s;
}
}  // namespace

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label* Label::create() {
  Label* l = new Label();
  l->autorelease();
  return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  Label* l = new Label();
  l->text_ = text;
  l->fontFile_ = fontFile;
  l->fontSize_ = fontSize;
  l->dimensions_ = dimensions;
  l->hAlign_ = h;
  l->vAlign_ = v;
  // The fields are set directly above, so the text is measured once rather than once per setter.
  l->changed();
  l->autorelease();
  return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float size,
                                   const Size& dimensions, TextHAlignment h, TextVAlignment v) {
  return createWithTTF(text, font, size, dimensions, h, v);
}

void Label::changed() {
  ++revision_;
  TextLayoutRequest r;
  r.text = text_;
  r.fontFile = fontFile_;
  r.fontSize = fontSize_;
  r.dimensions = dimensions_;
  r.wrap = wrap_;
  Director* d = Director::getInstance();
  TextMeasurer* m = d ? d->getTextMeasurer() : nullptr;
  setContentSize(m ? m->measure(r) : estimate(r));
}

void Label::setString(const std::string& text) {
  // Setting the same text again skips the measuring and leaves the revision alone.
  if (text == text_) return;
  text_ = text;
  changed();
}
void Label::setFontFile(const std::string& f) {
  fontFile_ = f;
  changed();
}
void Label::setFontSize(float s) {
  fontSize_ = s;
  changed();
}
void Label::setDimensions(float w, float h) {
  dimensions_ = Size(w, h);
  changed();
}
void Label::setHorizontalAlignment(TextHAlignment a) {
  hAlign_ = a;
  // Alignment is not part of the layout request, so the size stands and only the revision moves.
  ++revision_;
}
void Label::setVerticalAlignment(TextVAlignment a) {
  vAlign_ = a;
  ++revision_;
}
void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
  hAlign_ = h;
  vAlign_ = v;
  ++revision_;
}
void Label::enableWrap(bool on) {
  wrap_ = on;
  changed();
}
void Label::setTextColor(const Color4B& c) {
  textColor_ = c;
  // Colour changes the picture but not the size, so nothing is measured again.
  ++revision_;
}

}  // namespace engine
