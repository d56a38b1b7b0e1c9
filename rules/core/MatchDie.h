// MatchDie: one match's own die, for tools that play many matches at once.
//
// The same generator as the game's lrand48 (48-bit linear congruential, the face
// `1 + draw % 6`), but with its own state, started from a seed and the match's number (mixed
// by splitmix64 so neighbouring matches are far apart). Matches can then be played on any
// thread and in any order, and a seed still gives the same matches.
//
// Depends on nothing. Usage: `MatchDie die(seed, m); game.play([&die] { return die(); });`
#pragma once

#include <cstdint>

namespace ludo {

class MatchDie {
 public:
  MatchDie(long seed, long match) {
    std::uint64_t z = static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ULL +
                      static_cast<std::uint64_t>(match) + 0x632BE59BD9B4E019ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    state_ = (z ^ (z >> 31)) & kMask;
  }
  // The next raw draw, 0 to 2^31 - 1, as lrand48 gives it.
  long draw() {
    state_ = (state_ * 0x5DEECE66DULL + 0xB) & kMask;
    return static_cast<long>(state_ >> 17);
  }
  int operator()() { return 1 + static_cast<int>(draw() % 6); }

 private:
  static constexpr std::uint64_t kMask = (1ULL << 48) - 1;
  std::uint64_t state_;
};

}  // namespace ludo
