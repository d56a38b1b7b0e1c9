// Utf8: counting and cutting UTF-8 text by characters (code points), not bytes.
// Depends on: nothing. Used by the edit box, whose length limit is in characters, and by the
// desktop text rasteriser, which breaks a long word between characters.
//   size_t n = utf8::length("Zoë");  // 3
#pragma once

#include <cstddef>
#include <string>

namespace engine {
namespace utf8 {

// Number of code points in the text. A damaged byte (a stray continuation byte, a lead byte
// without its continuation bytes) counts as one character of its own, so nothing is lost.
size_t length(const std::string& text);

// The first `count` characters of the text (the whole text when it is shorter).
std::string prefix(const std::string& text, size_t count);

// The text without its last character; empty stays empty.
std::string dropLast(const std::string& text);

// Byte length of the character starting at `pos` (1 for a damaged byte).
size_t charLength(const std::string& text, size_t pos);

}  // namespace utf8
}  // namespace engine
