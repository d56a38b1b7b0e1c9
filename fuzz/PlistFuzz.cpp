// Fuzz target: the plist reader (sprite sheets, particle files) and the rectangle texts it
// hands on, walked the way the sprite-frame cache and the particle system read them.
#include <string>

#include "engine/core/PlistValue.h"
#include "fuzz/FuzzTarget.h"

namespace {

void walk(const engine::PlistValue& v, int depth) {
  if (depth > 200) return;
  v.asString();
  v.asDouble();
  v.asInt();
  v.asBool();
  if (v.getType() == engine::PlistValue::Type::STRING) {
    engine::Rect r;
    engine::Vec2 p;
    engine::parseRect(v.asString(), &r);
    engine::parseVec2(v.asString(), &p);
  }
  for (const std::string& key : v.keys()) walk(v[key], depth + 1);
  for (const engine::PlistValue& item : v.array()) walk(item, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::PlistValue value;
  if (engine::readPlist(std::string(reinterpret_cast<const char*>(data), size), &value))
    walk(value, 0);
  return 0;
}
