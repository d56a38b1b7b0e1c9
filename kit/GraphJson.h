// GraphJson: reads strings out of a Graph API answer, with limits. The answer comes from
// outside, so a text longer than kMaxGraphAnswerBytes or nested deeper than
// kMaxGraphAnswerDepth is refused before any document is built (a deep document would also be
// torn down recursively); both passes parse iteratively, never on the call stack. RapidJSON
// stays inside the .cpp.
//
// Depends on RapidJSON (in the .cpp only). Usage:
//   std::string url, why;
//   if (kit::readGraphString(text, {"picture", "data", "url"}, &url, &why)) ...
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>

namespace kit {

constexpr size_t kMaxGraphAnswerBytes = 64 * 1024;
constexpr int kMaxGraphAnswerDepth = 32;

// The string found by following the member names from the top-level object down. False with a
// short reason when the text is refused ("not JSON: ...", "N bytes, more than 65536", "nested
// deeper than 32 levels") or holds no string there ("no "a"."b" string in it").
bool readGraphString(const std::string& text, std::initializer_list<const char*> path,
                     std::string* value, std::string* why);

}  // namespace kit
