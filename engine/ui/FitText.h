// FitText: one line of text brought into its room. The text keeps the largest font size from
// its own down to a smallest one (in steps of one) at which it fits; still too wide at the
// smallest, it is cut at a character boundary (never inside a multi-byte character) and ends
// with "…" so that it fits. Also the widest free stretch of a room that something covers in part.
// Depends on: engine/core Label (its measure), engine/ui Utf8. Usage:
//   FittedText f = fitLine(name, 25, 16, 180, [](const std::string& t, float s) { ... });
//   fitLabel(label, 180, 16);
#pragma once

#include <functional>
#include <string>

namespace engine {

class Label;

struct FittedText {
  std::string text;
  float size = 0;
};

// How wide the text is on one line at a font size.
using LineWidth = std::function<float(const std::string& text, float size)>;

FittedText fitLine(const std::string& text, float size, float smallest, float room,
                   const LineWidth& width);

// Fits a one-line label (no wrapping) measured with its own font.
void fitLabel(Label* label, float room, float smallest);

struct Span {
  float from = 0;
  float to = 0;
  float width() const { return to - from; }
  float centre() const { return (from + to) / 2; }
};
// The wider of the parts of `room` left of and right of `cover` (with `gap` kept to it);
// `room` itself when they do not meet.
Span freeSpan(Span room, Span cover, float gap);

}  // namespace engine
