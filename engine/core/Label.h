// Label: a line or box of text in a TTF font: font file, size, optional fixed box with
// horizontal and vertical alignment and word wrap, and a text colour. A renderer draws it from
// the getters; getRevision() changes whenever anything that affects the picture changes.
// Depends on: Node, TextMeasurer. Usage: auto* l = Label::createWithTTF("Play", "ARLRDBD.TTF", 40);
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Node.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              const Size& dimensions = Size::ZERO,
                              TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  // A label in the platform font (drawn with the game's font on the desktop).
  static Label* createWithSystemFont(const std::string& text, const std::string& font,
                                     float fontSize, const Size& dimensions = Size::ZERO,
                                     TextHAlignment hAlign = TextHAlignment::LEFT,
                                     TextVAlignment vAlign = TextVAlignment::TOP);
  static Label* create();

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getFontFile() const { return fontFile_; }
  void setFontFile(const std::string& file);
  float getFontSize() const { return fontSize_; }
  void setFontSize(float size);
  void setDimensions(float width, float height);
  void setDimensions(const Size& size) { setDimensions(size.width, size.height); }
  const Size& getDimensions() const { return dimensions_; }
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  void setHorizontalAlignment(TextHAlignment a);
  void setVerticalAlignment(TextVAlignment a);
  void setAlignment(TextHAlignment h, TextVAlignment v);
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  void enableWrap(bool on);
  bool isWrapEnabled() const { return wrap_; }
  // The text's own colour; the node colour and opacity tint it further.
  void setTextColor(const Color4B& color);
  const Color4B& getTextColor() const { return textColor_; }
  uint64_t getRevision() const { return revision_; }

 protected:
  Label();

 private:
  void changed();
  std::string text_;
  std::string fontFile_;
  float fontSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  bool wrap_ = true;
  Color4B textColor_;
  uint64_t revision_ = 0;
};

}  // namespace engine
