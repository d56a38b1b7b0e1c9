// PlistValue: a value read from an XML property list (dict, array, string, real, integer,
// true/false), as sprite sheets and particle files are written. Reading is done with pugixml;
// damaged or unexpected files give false, never a crash.
// Depends on: pugixml (in the .cpp only). Usage: PlistValue v; if (readPlist(xml, &v))
// v["frames"]...
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Rect.h"

namespace engine {

class PlistValue {
 public:
  enum class Type { NONE, DICT, ARRAY, STRING, REAL, INTEGER, BOOLEAN };

  PlistValue() = default;
  Type getType() const { return type_; }
  bool isDict() const { return type_ == Type::DICT; }
  bool isArray() const { return type_ == Type::ARRAY; }
  bool isNull() const { return type_ == Type::NONE; }

  // Conversions are lenient: a string "12" reads as 12, a missing value as the fallback.
  std::string asString(const std::string& fallback = std::string()) const;
  double asDouble(double fallback = 0.0) const;
  float asFloat(float fallback = 0.0f) const { return static_cast<float>(asDouble(fallback)); }
  int asInt(int fallback = 0) const;
  bool asBool(bool fallback = false) const;

  // Dict access: a null value when the key is missing (or this is not a dict).
  const PlistValue& operator[](const std::string& key) const;
  bool has(const std::string& key) const;
  const std::map<std::string, PlistValue>& dict() const { return dict_; }
  // Keys in the order the file lists them.
  const std::vector<std::string>& keys() const { return keys_; }
  const std::vector<PlistValue>& array() const { return array_; }

  static PlistValue makeString(const std::string& s, Type type);
  void setDictEntry(const std::string& key, PlistValue v);
  void appendArray(PlistValue v);
  static PlistValue makeDict();
  static PlistValue makeArray();

 private:
  Type type_ = Type::NONE;
  std::string text_;
  std::map<std::string, PlistValue> dict_;
  std::vector<std::string> keys_;
  std::vector<PlistValue> array_;
};

// Parses a plist document; false when it is not a well-formed plist.
bool readPlist(const std::string& xml, PlistValue* out);
// Reads a plist data file through FileUtils.
bool readPlistFile(const std::string& file, PlistValue* out);

// "{x,y}", "{w,h}", "{{x,y},{w,h}}" as sprite sheets write them; false when malformed.
bool parseVec2(const std::string& text, Vec2* out);
bool parseSize(const std::string& text, Size* out);
bool parseRect(const std::string& text, Rect* out);

}  // namespace engine
