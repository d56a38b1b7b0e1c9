// Utf8: see Utf8.h.
#include "engine/ui/Utf8.h"

namespace engine {
namespace utf8 {

namespace {
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

size_t charLength(const std::string& text, size_t pos) {
  // Returning 0 here cannot stall the loops below, since they call this only while pos is inside
  // the text.
  if (pos >= text.size()) return 0;
  const unsigned char lead = static_cast<unsigned char>(text[pos]);
  size_t want = 1;
  if ((lead & 0xE0) == 0xC0) {
    want = 2;
  } else if ((lead & 0xF0) == 0xE0) {
    want = 3;
  } else if ((lead & 0xF8) == 0xF0) {
    want = 4;
  }
  // A sequence cut short or broken counts its lead byte alone.
  for (size_t i = 1; i < want; ++i) {
    // For the bytes E2 82 41, the lead wants 3 but 41 is no continuation, so the result is 1. The
    // walk then counts 82 and 41 separately, giving a length of 3.
    if (pos + i >= text.size() || !isContinuation(static_cast<unsigned char>(text[pos + i]))) {
      return 1;
    }
  }
  return want;
}

size_t length(const std::string& text) {
  size_t count = 0;
  for (size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++count;
  return count;
}

std::string prefix(const std::string& text, size_t count) {
  size_t pos = 0;
  for (size_t i = 0; i < count && pos < text.size(); ++i) pos += charLength(text, pos);
  return text.substr(0, pos);
}

std::string dropLast(const std::string& text) {
  size_t pos = 0;
  // UTF-8 is walked from the front, so last ends on the final character's first byte, or 0 for
  // empty text.
  size_t last = 0;
  while (pos < text.size()) {
    last = pos;
    pos += charLength(text, pos);
  }
  return text.substr(0, last);
}

}  // namespace utf8
}  // namespace engine
