// FitText: see FitText.h.
#include "engine/ui/FitText.h"

#include <algorithm>

#include "engine/core/Label.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
const char* const kEllipsis = "\xE2\x80\xA6";  // U+2026
}  // namespace

FittedText fitLine(const std::string& text, float size, float smallest, float room,
                   const LineWidth& width) {
  // A text already below `smallest` keeps its own size instead of growing: size 12 with smallest
  // 16 makes `smallest` 12, so the loop below does not run. Otherwise the last step is shortened
  // to land on it, as in 17.5, 16.5, 16.
  smallest = std::min(smallest, size);
  FittedText out{text, size};
  while (out.size > smallest && width(text, out.size) > room)
    out.size = std::max(smallest, out.size - 1);
  if (width(text, out.size) <= room) return out;
  std::string kept = text;
  while (!kept.empty()) {
    // Characters come off `kept` while the spaces are trimmed from a copy, so each round is one
    // character shorter and the loop ends.
    kept = utf8::dropLast(kept);
    // No space left dangling before the ellipsis.
    std::string trimmed = kept;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (width(trimmed + kEllipsis, out.size) <= room) {
      out.text = trimmed + kEllipsis;
      return out;
    }
  }
  out.text = width(kEllipsis, out.size) <= room ? kEllipsis : "";
  return out;
}

void fitLabel(Label* label, float room, float smallest) {
  if (!label) return;
  const std::string font = label->getFontFile();
  const FittedText f = fitLine(label->getString(), label->getFontSize(), smallest, room,
                               [&font](const std::string& t, float s) {
                                 // A line that cannot be created measures 0, which fits a room of
                                 // 0 or more and leaves text and size as they were.
                                 Label* line = Label::createWithTTF(t, font, s);
                                 return line ? line->getContentSize().width : 0.0f;
                               });
  label->enableWrap(false);
  label->setFontSize(f.size);
  label->setString(f.text);
}

// Room 0 to 100 with cover 30 to 50 and gap 5 leaves 0 to 25 and 55 to 100, so the right part is
// returned. Equal parts give the left one.
Span freeSpan(Span room, Span cover, float gap) {
  if (cover.to + gap <= room.from || cover.from - gap >= room.to) return room;
  const Span left{room.from, std::max(room.from, cover.from - gap)};
  const Span right{std::min(room.to, cover.to + gap), room.to};
  return left.width() >= right.width() ? left : right;
}

}  // namespace engine
