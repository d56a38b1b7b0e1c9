// GraphJson: reads a Graph API answer into a JSON document, with limits. The answer comes from
// outside, so a text longer than kMaxGraphAnswerBytes or nested deeper than
// kMaxGraphAnswerDepth is refused before any document is built (a deep document would also be
// torn down recursively); both passes parse iteratively, never on the call stack.
//
// Depends on RapidJSON. Usage:
//   rapidjson::Document doc; std::string why; if (kit::parseGraphJson(text, &doc, &why)) ...
#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace kit {

constexpr size_t kMaxGraphAnswerBytes = 64 * 1024;
constexpr int kMaxGraphAnswerDepth = 32;

// False with a short reason ("not JSON: ...", "... bytes, more than 65536", "nested deeper
// than 32 levels") when the text is refused; the document is then left empty (null).
bool parseGraphJson(const std::string& text, rapidjson::Document* doc, std::string* why);

// The string member `key` of an object, or null when `value` is not an object or has no
// string there.
const rapidjson::Value* stringMember(const rapidjson::Value& value, const char* key);
// The object member `key` of an object, or null.
const rapidjson::Value* objectMember(const rapidjson::Value& value, const char* key);

}  // namespace kit
