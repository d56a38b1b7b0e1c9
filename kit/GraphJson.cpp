// GraphJson: see GraphJson.h. A first SAX pass counts the nesting depth and stops at the
// limit; only a text that passes is parsed into a document.
#include "kit/GraphJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace kit {

namespace {

// Reads one string out of untrusted JSON in two passes over the same text. The counting handler
// rides along on the first pass and aborts it when objects and arrays nest too deeply;
// parseGraphJson builds the document only after that pass succeeds. readGraphString then walks the
// member names through the finished document and copies the string out.
class DepthCounter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCounter> {
 public:
  bool StartObject() { return enter(); }
  bool EndObject(rapidjson::SizeType) { return leave(); }
  bool StartArray() { return enter(); }
  bool EndArray(rapidjson::SizeType) { return leave(); }
  bool tooDeep = false;

 private:
  bool enter() {
    // Objects and arrays share one count: the 32nd open level passes, the 33rd stops the reader,
    // because a handler that returns false ends the parse.
    if (++depth_ > kMaxGraphAnswerDepth) {
      tooDeep = true;
      return false;
    }
    return true;
  }
  bool leave() {
    --depth_;
    return true;
  }
  int depth_ = 0;
};

// Both passes use the same flag, so nesting costs heap memory instead of call stack.
constexpr unsigned kFlags = rapidjson::kParseIterativeFlag;

bool parseGraphJson(const std::string& text, rapidjson::Document* doc, std::string* why) {
  doc->SetNull();
  // Exactly 65536 bytes still pass.
  if (text.size() > kMaxGraphAnswerBytes) {
    *why =
        std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxGraphAnswerBytes);
    return false;
  }
  DepthCounter counter;
  rapidjson::MemoryStream stream(text.data(), text.size());
  rapidjson::Reader reader;
  const rapidjson::ParseResult scanned = reader.Parse<kFlags>(stream, counter);
  // Checked before the general error, since a stopped parse also reports an error and would be
  // described as "not JSON".
  if (counter.tooDeep) {
    *why = "nested deeper than " + std::to_string(kMaxGraphAnswerDepth) + " levels";
    return false;
  }
  if (scanned.IsError()) {
    *why = std::string("not JSON: ") + rapidjson::GetParseError_En(scanned.Code()) + " at byte " +
           std::to_string(scanned.Offset());
    return false;
  }
  doc->Parse<kFlags>(text.data(), text.size());
  if (doc->HasParseError()) {  // the scan passed, so this is not expected; refuse all the same
    *why = std::string("not JSON: ") + rapidjson::GetParseError_En(doc->GetParseError());
    doc->SetNull();
    return false;
  }
  return true;
}

}  // namespace

bool readGraphString(const std::string& text, std::initializer_list<const char*> path,
                     std::string* value, std::string* why) {
  rapidjson::Document doc;
  if (!parseGraphJson(text, &doc, why)) return false;
  const rapidjson::Value* at = &doc;
  std::string named;
  // Once a step fails, at stays null, but the loop goes on so the message names the full path,
  // such as "picture"."data"."url".
  for (const char* key : path) {
    named += named.empty() ? "" : ".";
    named += std::string("\"") + key + "\"";
    if (at && at->IsObject()) {
      auto it = at->FindMember(key);
      at = it == at->MemberEnd() ? nullptr : &it->value;
    } else {
      at = nullptr;
    }
  }
  // A number is refused too: {"id": 5} holds no "id" string.
  if (!at || !at->IsString()) {
    *why = "no " + named + " string in it";
    return false;
  }
  // The copy is needed because the document dies on return. On failure value is left untouched.
  value->assign(at->GetString(), at->GetStringLength());
  return true;
}

}  // namespace kit
