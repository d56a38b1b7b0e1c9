// AssetManifest: the list of data files the game loads, read from the generator's manifest.
//
// Each line is a file name, or a pattern with %d and one list of values per %d, or
// "%s.jpg full-names" (one picture per full name). `expand` turns a pattern into names.
// A line "!name" marks a name the game's code writes that is not a data file (a file made at
// run time), so the code scan passes over it.
//
// Depends on nothing. Usage: `AssetManifest m = AssetManifest::parse(text, fullNames);`
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assettest {

class AssetManifest {
 public:
  // Parses the manifest text; unreadable lines are reported in errors().
  static AssetManifest parse(const std::string& text, const std::vector<std::string>& fullNames);

  // Every file name, patterns expanded, in manifest order.
  const std::vector<std::string>& names() const { return names_; }
  // The names a pattern ("piece_%d.png", "%s.jpg") stands for; empty if it is not listed.
  std::vector<std::string> expand(const std::string& pattern) const;
  const std::vector<std::string>& errors() const { return errors_; }
  bool isNotAsset(const std::string& name) const;

 private:
  std::map<std::string, std::vector<std::string>> patterns_;
  std::vector<std::string> names_;
  std::vector<std::string> errors_;
  std::vector<std::string> notAssets_;
};

// "a-b" or "a,b,c" as numbers; empty when the text is not such a list.
std::vector<int> parseValues(const std::string& text);

}  // namespace assettest
