// OpponentNames: parses the embedded names data file once, on first use.
#include "match/OpponentNames.h"

#include <sstream>

extern const char kOpponentNamesText[];

namespace ludo {

// Each name goes to the section whose heading came last; names before the first heading are
// dropped, and duplicates are kept.
NamePools parseNamePools(const std::string& text) {
  NamePools pools;
  std::vector<std::string>* section = nullptr;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // Stripped before the comparisons, or the headings of a file with CRLF line ends would not
    // match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line == "[full]") {
      section = &pools.full;
    } else if (line == "[given1]") {
      section = &pools.given1;
    } else if (line == "[given2]") {
      section = &pools.given2;
    } else if (section != nullptr) {
      section->push_back(line);
    }
  }
  return pools;
}

// The function-local static is parsed on the first call and then kept, so references into it stay
// valid after the accessors return.
static const NamePools& embeddedPools() {
  static const NamePools pools = parseNamePools(kOpponentNamesText);
  return pools;
}

const std::vector<std::string>& fullNamePool() { return embeddedPools().full; }

const std::vector<std::string>& givenNamePool(int subList) {
  static const std::vector<std::string> none;
  if (subList == 1) return embeddedPools().given1;
  if (subList == 2) return embeddedPools().given2;
  return none;
}

}  // namespace ludo
