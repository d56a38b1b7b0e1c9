// TextMeasurer: the backend that says how big a label's text is. Headless, the label guesses
// from the character count; a desktop backend with real fonts installs a measurer.
// Depends on: Size. Usage: director->setTextMeasurer(&measurer);
#pragma once

#include <string>

#include "engine/core/Size.h"

namespace engine {

struct TextLayoutRequest {
  std::string text;
  std::string fontFile;  // as the game named it
  float fontSize = 12;
  Size dimensions;  // zero: as big as the text
  bool wrap = true;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // The size the text takes (the box when dimensions are set).
  virtual Size measure(const TextLayoutRequest& request) = 0;
};

}  // namespace engine
