// StateHash: one number for everything the rules keep about a running match.
//
// 64-bit FNV-1a over every field of MatchState, in a fixed order, each as a 32-bit little-endian
// value, and over whether a choice is awaited: two copies of a match hash the same exactly when
// the rules would go on the same way from both. The online room sends its hash after every roll
// and each client compares it with the hash of its own copy. It is the same on every compiler and
// in WebAssembly (no padding, no pointer, no floating point is read).
//
// Depends on MatchState, PendingStep. Usage: `std::uint64_t h = stateHash(match);`
#pragma once

#include <cstdint>

#include "rules/core/MatchState.h"
#include "rules/core/PendingStep.h"

namespace ludo {

[[nodiscard]] std::uint64_t stateHash(const MatchState& st, bool choosing);
[[nodiscard]] inline std::uint64_t stateHash(const StepMatch& m) {
  return stateHash(m.state, m.choosing);
}

}  // namespace ludo
