// XML property lists read with pugixml, and the brace notation of sprite sheets.
#include "engine/core/PlistValue.h"

#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"

namespace engine {

namespace {
// Turns plist XML into a tree of PlistValue objects and converts their text on demand. readPlist
// loads the document and readNode builds the tree recursively, copying the text, so the result
// outlives the parser. Scalars stay as text plus a type until one of the conversion methods reads
// them, and a failed lookup gives one shared null value, so lookups can be chained. The brace
// parsers stand apart: parseRect builds on parseVec2 and parseSize, which rest on splitPair and
// parseNumber.
const PlistValue& nullValue() {
  static const PlistValue v;
  return v;
}

// Deeper nesting than any sheet or particle file has is taken as a damaged file.
constexpr int kMaxDepth = 64;

// Recurses once per nested element, with the top one at depth 0, so 64 is the deepest accepted. An
// unknown tag or a failing child fails the whole read, and *out may then be partly filled.
bool readNode(const pugi::xml_node& n, PlistValue* out, int depth) {
  if (depth > kMaxDepth) return false;
  const char* name = n.name();
  if (std::strcmp(name, "dict") == 0) {
    *out = PlistValue::makeDict();
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      if (std::strcmp(c.name(), "key") == 0) {
        key = c.child_value();
        haveKey = true;
        continue;
      }
      // A value needs a key before it; haveKey is cleared after each entry so that a key cannot
      // serve two values. A key left over at the end fails the dict too.
      if (!haveKey) return false;
      PlistValue v;
      if (!readNode(c, &v, depth + 1)) return false;
      out->setDictEntry(key, std::move(v));
      haveKey = false;
    }
    return !haveKey;
  }
  if (std::strcmp(name, "array") == 0) {
    *out = PlistValue::makeArray();
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling()) {
      if (c.type() != pugi::node_element) continue;
      PlistValue v;
      if (!readNode(c, &v, depth + 1)) return false;
      out->appendArray(std::move(v));
    }
    return true;
  }
  if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0 ||
      std::strcmp(name, "date") == 0) {
    *out = PlistValue::makeString(n.child_value(), PlistValue::Type::STRING);
    return true;
  }
  if (std::strcmp(name, "real") == 0) {
    *out = PlistValue::makeString(n.child_value(), PlistValue::Type::REAL);
    return true;
  }
  if (std::strcmp(name, "integer") == 0) {
    *out = PlistValue::makeString(n.child_value(), PlistValue::Type::INTEGER);
    return true;
  }
  if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
    *out = PlistValue::makeString(name, PlistValue::Type::BOOLEAN);
    return true;
  }
  return false;
}

// Splits "{a,b}" into its two parts (which may themselves be braced).
bool splitPair(const std::string& text, std::string* a, std::string* b) {
  // The first and last brace bound the pair; text outside them is ignored. For "{{1,2},{3,4}}" the
  // inner text is "{1,2},{3,4}": the comma at index 2 lies at depth 1 and is passed over, the one
  // at index 5 lies at depth 0 and splits it into "{1,2}" and "{3,4}".
  size_t open = text.find('{');
  size_t close = text.rfind('}');
  if (open == std::string::npos || close == std::string::npos || close <= open) return false;
  std::string inner = text.substr(open + 1, close - open - 1);
  int depth = 0;
  for (size_t i = 0; i < inner.size(); ++i) {
    char c = inner[i];
    if (c == '{')
      ++depth;
    else if (c == '}')
      --depth;
    else if (c == ',' && depth == 0) {
      *a = inner.substr(0, i);
      *b = inner.substr(i + 1);
      return true;
    }
    if (depth < 0) return false;
  }
  return false;
}

// Accepts blanks around the number but nothing else, so "{1,2,3}" fails in parseVec2: it splits at
// the first comma, and "2,3" has text left after the 2.
bool parseNumber(const std::string& s, float* out) {
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  float v = std::strtof(p, &end);
  if (end == p) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0') return false;
  *out = v;
  return true;
}
}  // namespace

PlistValue PlistValue::makeString(const std::string& s, Type type) {
  PlistValue v;
  v.type_ = type;
  v.text_ = s;
  return v;
}
PlistValue PlistValue::makeDict() {
  PlistValue v;
  v.type_ = Type::DICT;
  return v;
}
PlistValue PlistValue::makeArray() {
  PlistValue v;
  v.type_ = Type::ARRAY;
  return v;
}
void PlistValue::setDictEntry(const std::string& key, PlistValue v) {
  // A repeated key replaces the value but keeps its first place in keys_, which holds no
  // duplicates.
  if (!dict_.count(key)) keys_.push_back(key);
  dict_[key] = std::move(v);
}
void PlistValue::appendArray(PlistValue v) { array_.push_back(std::move(v)); }

std::string PlistValue::asString(const std::string& fallback) const {
  switch (type_) {
    case Type::STRING:
    case Type::REAL:
    case Type::INTEGER:
    case Type::BOOLEAN:
      return text_;
    default:
      return fallback;
  }
}

double PlistValue::asDouble(double fallback) const {
  if (type_ == Type::BOOLEAN) return text_ == "true" ? 1.0 : 0.0;
  if (type_ != Type::STRING && type_ != Type::REAL && type_ != Type::INTEGER) return fallback;
  const char* p = text_.c_str();
  char* end = nullptr;
  double v = std::strtod(p, &end);
  // Trailing text is ignored, so "12px" gives 12; only text with no leading number gives the
  // fallback.
  return end == p ? fallback : v;
}

int PlistValue::asInt(int fallback) const {
  double d = asDouble(static_cast<double>(fallback));
  // Written as a negated range test so that NaN, which fails both comparisons, also gives the
  // fallback; the cast below is undefined outside the range of int. In range it truncates: 3.9
  // gives 3.
  if (!(d >= -2147483648.0 && d <= 2147483647.0)) return fallback;
  return static_cast<int>(d);
}

bool PlistValue::asBool(bool fallback) const {
  if (type_ == Type::BOOLEAN) return text_ == "true";
  if (type_ == Type::STRING) {
    if (text_ == "true" || text_ == "YES" || text_ == "1") return true;
    if (text_ == "false" || text_ == "NO" || text_ == "0") return false;
    return fallback;
  }
  // Number text that cannot be read counts as 0 and so as false, not as the fallback.
  if (type_ == Type::INTEGER || type_ == Type::REAL) return asDouble() != 0.0;
  return fallback;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
  if (type_ != Type::DICT) return nullValue();
  auto it = dict_.find(key);
  return it == dict_.end() ? nullValue() : it->second;
}

bool PlistValue::has(const std::string& key) const {
  return type_ == Type::DICT && dict_.count(key) != 0;
}

bool readPlist(const std::string& xml, PlistValue* out) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8))
    return false;
  pugi::xml_node root = doc.child("plist");
  pugi::xml_node top;
  if (root) {
    for (pugi::xml_node c = root.first_child(); c; c = c.next_sibling())
      if (c.type() == pugi::node_element) {
        top = c;
        break;
      }
  } else {
    // Without a plist root element, the document's own root element is read as the value.
    top = doc.document_element();
  }
  if (!top) return false;
  // Built in a local, so a failed read leaves *out untouched.
  PlistValue v;
  if (!readNode(top, &v, 0)) return false;
  *out = std::move(v);
  return true;
}

bool readPlistFile(const std::string& file, PlistValue* out) {
  Director* d = Director::getInstance();
  if (!d) return false;
  std::string text = d->getFileUtils()->getStringFromFile(file);
  return !text.empty() && readPlist(text, out);
}

bool parseVec2(const std::string& text, Vec2* out) {
  std::string a, b;
  float x, y;
  if (!splitPair(text, &a, &b) || !parseNumber(a, &x) || !parseNumber(b, &y)) return false;
  *out = Vec2(x, y);
  return true;
}

bool parseSize(const std::string& text, Size* out) {
  Vec2 v;
  if (!parseVec2(text, &v)) return false;
  *out = Size(v.x, v.y);
  return true;
}

bool parseRect(const std::string& text, Rect* out) {
  std::string a, b;
  Vec2 o;
  Size s;
  if (!splitPair(text, &a, &b) || !parseVec2(a, &o) || !parseSize(b, &s)) return false;
  *out = Rect(o, s);
  return true;
}

}  // namespace engine
