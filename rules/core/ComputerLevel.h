// ComputerLevel: the three strengths of the computer player and the one call that chooses.
//
// Normal is the game's computer player (ComputerPlayer.h) exactly. Easy and Hard choose among
// the same movable coins with their own reasoning (EasyPlayer.h, HardPlayer.h). Every level is
// a pure function of the match state and the rules: no random draws, no memory between calls,
// so a seeded match rolls the same dice whichever levels play it.
//
// Depends on MatchState, RuleSettings. Usage: `int c = chooseCoin(CpuLevel::Hard, st, rules);`
#pragma once

#include "rules/core/MatchState.h"
#include "rules/core/RuleSettings.h"

namespace ludo {

enum class CpuLevel { Easy = 0, Normal = 1, Hard = 2 };

constexpr int kCpuLevelCount = 3;
constexpr CpuLevel kDefaultCpuLevel = CpuLevel::Normal;

// The chosen coin of curTurnPlayer at that level, or -1 when no coin is marked movable.
[[nodiscard]] int chooseCoin(CpuLevel level, const MatchState& st, const RuleSettings& rules);

// "easy", "normal", "hard".
[[nodiscard]] const char* cpuLevelName(CpuLevel level);
// Reads one of those words; false (and `out` left alone) for anything else.
[[nodiscard]] bool parseCpuLevel(const char* word, CpuLevel& out);
// The stored number 0..2 as a level; anything else reads as the default.
[[nodiscard]] CpuLevel cpuLevelFromNumber(int number);

}  // namespace ludo
