// ComputerLevel: dispatch to the level's player, and the level's names. Depends on
// ComputerLevel.h and the three players.
#include "rules/core/ComputerLevel.h"

#include <cstring>

#include "rules/core/ComputerPlayer.h"
#include "rules/core/EasyPlayer.h"
#include "rules/core/HardPlayer.h"

namespace ludo {

int chooseCoin(CpuLevel level, const MatchState& st, const RuleSettings& rules) {
  switch (level) {
    case CpuLevel::Easy:
      return easyChooseCoin(st, rules);
    case CpuLevel::Hard:
      return hardChooseCoin(st, rules);
    // Normal leaves the switch for the shared return below, so a value outside the enum also gets
    // the normal player.
    case CpuLevel::Normal:
      break;
  }
  return cpuChooseCoin(st, rules);
}

const char* cpuLevelName(CpuLevel level) {
  switch (level) {
    case CpuLevel::Easy:
      return "easy";
    case CpuLevel::Hard:
      return "hard";
    case CpuLevel::Normal:
      break;
  }
  return "normal";
}

bool parseCpuLevel(const char* word, CpuLevel& out) {
  if (!word) return false;
  for (int i = 0; i < kCpuLevelCount; ++i) {
    // The cast relies on the levels being numbered 0 to kCpuLevelCount - 1 without gaps. Comparing
    // with cpuLevelName keeps reading and writing on the same words; case counts, so "Hard" is
    // refused.
    const auto level = static_cast<CpuLevel>(i);
    if (std::strcmp(word, cpuLevelName(level)) == 0) {
      out = level;
      return true;
    }
  }
  return false;
}

CpuLevel cpuLevelFromNumber(int number) {
  // The range is tested before the cast, so -1 or 3 gives Normal.
  return number >= 0 && number < kCpuLevelCount ? static_cast<CpuLevel>(number) : kDefaultCpuLevel;
}

}  // namespace ludo
