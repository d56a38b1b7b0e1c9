// Plist: builds the XML property-list text of sprite sheets and particle files.
//
// Only what the game's files need: nested dicts with string, integer, real and bool values,
// written in insertion order so the same content always gives the same bytes.
//
// Depends on nothing. Usage: `Plist p; p.open("frames"); p.string("frame", "{{0,0},{9,9}}");`
#pragma once

#include <string>

namespace assetgen {

class Plist {
 public:
  Plist();
  void open(const std::string& key);  // starts a nested dict under the key
  void close();                       // ends the innermost nested dict
  void string(const std::string& key, const std::string& value);
  void integer(const std::string& key, long value);
  void real(const std::string& key, double value);
  void boolean(const std::string& key, bool value);
  // The finished document; closes every dict still open.
  std::string text();

 private:
  void key(const std::string& k);
  std::string out_;
  int depth_ = 1;
};

// Escapes &, < and > for XML text.
std::string xmlEscape(const std::string& s);

}  // namespace assetgen
