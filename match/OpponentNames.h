// OpponentNames: the built-in display names of the simulated online opponents.
//
// Two pools, read once from the game's names data file (embedded in the library at build
// time): the full-name pool (every entry also names its avatar picture "<entry>.jpg") and
// the given-name pool in its two sub-lists. Drawing from them is GameController's job.
//
// Depends on nothing. Usage: `const auto& names = ludo::fullNamePool();`
#pragma once

#include <string>
#include <vector>

namespace ludo {

// The 65 full names, in file order.
const std::vector<std::string>& fullNamePool();

// Sub-list 1 (67 entries) or 2 (70 entries) of the given-name pool, in file order.
// Any other number gives an empty list.
const std::vector<std::string>& givenNamePool(int subList);

// Parses a names file text into its sections; exposed for the data-file generator and tests.
struct NamePools {
  std::vector<std::string> full;
  std::vector<std::string> given1;
  std::vector<std::string> given2;
};
NamePools parseNamePools(const std::string& text);

}  // namespace ludo
