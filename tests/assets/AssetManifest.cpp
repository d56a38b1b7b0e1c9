// AssetManifest: manifest parsing and pattern expansion.
#include "AssetManifest.h"

#include <cstdio>
#include <sstream>

namespace assettest {

// Turns the manifest text into a flat list of names plus a table from each pattern to its
// expansion. The parser takes one line at a time, splits it into a name and its value lists, and
// substitutes the lists into the name from left to right. A rejected line goes to the error list
// and adds no names, and parsing goes on with the next line.
std::vector<int> parseValues(const std::string& text) {
  std::vector<int> out;
  int a = 0, b = 0;
  char dash = 0;
  std::istringstream range(text);
  // Reaching the end of the text is part of the test, so "0-1x" is no range. A failed range falls
  // through to the comma list, where "3-1" is refused as well because stoi stops after the 3.
  if (range >> a >> dash >> b && dash == '-' && range.eof() && a <= b) {
    for (int v = a; v <= b; ++v) out.push_back(v);
    return out;
  }
  std::istringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    try {
      size_t used = 0;
      const int v = std::stoi(item, &used);
      // stoi accepts trailing text, so an item must be used up completely; one bad item empties
      // the whole result.
      if (used != item.size()) return {};
      out.push_back(v);
    } catch (...) {
      return {};
    }
  }
  return out;
}

namespace {

// Replaces the first "%d" of each name by each value.
std::vector<std::string> substitute(const std::vector<std::string>& names,
                                    const std::vector<int>& values) {
  std::vector<std::string> out;
  for (const std::string& n : names) {
    const size_t at = n.find("%d");
    // Values vary inside names, so with 0-1 then 0,3 the first pass gives port_0_%d and port_1_%d,
    // and the second splits each into two.
    for (int v : values) out.push_back(n.substr(0, at) + std::to_string(v) + n.substr(at + 2));
  }
  return out;
}

size_t countOf(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace

AssetManifest AssetManifest::parse(const std::string& text,
                                   const std::vector<std::string>& fullNames) {
  AssetManifest m;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the carriage return of a CRLF file on the line, where it would become part of
    // the name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '!') {
      m.notAssets_.push_back(line.substr(1));
      continue;
    }
    // A file name may hold a space ("move player.mp3"): the value lists follow the extension.
    std::string name = line, rest;
    for (const char* ext : {".png ", ".jpg ", ".plist ", ".mp3 ", ".TTF "}) {
      const size_t at = line.find(ext);
      if (at != std::string::npos) {
        // The matched text ends in a space, which is left off the name and skipped in the rest.
        name = line.substr(0, at + std::string(ext).size() - 1);
        rest = line.substr(at + std::string(ext).size());
        break;
      }
    }
    std::vector<std::string> expanded = {name};
    if (name.find("%s") != std::string::npos) {
      if (rest != "full-names" || fullNames.empty()) {
        m.errors_.push_back("bad line: " + line);
        continue;
      }
      expanded.clear();
      for (const std::string& f : fullNames) {
        expanded.push_back(name.substr(0, name.find("%s")) + f + name.substr(name.find("%s") + 2));
      }
    } else {
      std::istringstream lists(rest);
      std::string list;
      size_t listsSeen = 0;
      while (lists >> list) {
        const std::vector<int> values = parseValues(list);
        // An empty list would wipe out the expansion; stopping here keeps it non-empty, which the
        // expanded[0] test below relies on.
        if (values.empty()) break;
        expanded = substitute(expanded, values);
        ++listsSeen;
      }
      // For "piece_%d.png 3-1" the loop stops with 0 lists against one "%d", so the line is
      // refused.
      if (listsSeen != countOf(name, "%d")) {
        m.errors_.push_back("bad line: " + line);
        continue;
      }
    }
    // A pattern with a single value also expands to one name, so the text is compared too. Plain
    // names are not stored, and expand() returns nothing for them.
    if (expanded.size() > 1 || expanded[0] != name) m.patterns_[name] = expanded;
    m.names_.insert(m.names_.end(), expanded.begin(), expanded.end());
  }
  return m;
}

bool AssetManifest::isNotAsset(const std::string& name) const {
  for (const std::string& n : notAssets_) {
    if (n == name) return true;
  }
  return false;
}

std::vector<std::string> AssetManifest::expand(const std::string& pattern) const {
  const auto it = patterns_.find(pattern);
  return it == patterns_.end() ? std::vector<std::string>() : it->second;
}

}  // namespace assettest
