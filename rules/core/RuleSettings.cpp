// RuleSettings: parsing the nine-switch text. Depends on RuleSettings.h.
#include "rules/core/RuleSettings.h"

namespace ludo {

bool RuleSettings::parse(const char* bits, int coins, int start, RuleSettings& out) {
  if (bits == nullptr) return false;
  RuleSettings s;
  for (int i = 0; i < kRuleCount; ++i) {
    if (bits[i] != '0' && bits[i] != '1') return false;  // also stops at a short text's end
    s.gameRule[i] = bits[i] == '1';
  }
  if (bits[kRuleCount] != '\0') return false;
  s.coinCount = coins;
  s.startValue = start;
  if (!s.isValid()) return false;
  out = s;
  return true;
}

RuleSettings RuleSettings::fromBits(const char* bits, int coins, int start) {
  RuleSettings s;
  parse(bits, coins, start, s);
  return s;
}

}  // namespace ludo
