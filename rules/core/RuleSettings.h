// RuleSettings: the house rules a match is played with.
//
// The nine rule switches (index 0..8), the number of coins per seat and the start value, as
// the setup screen chose them. The match layer builds one from GameController each time it
// needs a decision, so a rule is read when it is needed and never cached by the rules.
//
//   0  a 6 also gives another roll (the start value always does)
//   1  a 6 also brings a coin out (the start value always does)
//   2  star cells (13k + 8) are safe; the computer prefers them
//   3  the third equal counted roll sends one own coin back to its yard
//   4  the third equal roll moving the same coin sends that coin back
//   5  the third 6 in a row brings a coin out; with one movable coin the third equal roll
//      gives another roll
//   6  a capture gives another roll
//   7  reaching home gives another roll
//   8  a coin may enter its home column only after its seat has captured
//
// Depends on nothing. Usage: `RuleSettings s = RuleSettings::fromBits("101101110", 4, 1);`
#pragma once

namespace ludo {

constexpr int kRuleCount = 9;

struct RuleSettings {
  bool gameRule[kRuleCount] = {true, false, true, true, false, true, true, true, false};
  int coinCount = 4;   // coins per seat, 2..4
  int startValue = 1;  // the die face that always brings a coin out, 1..6

  bool isGameRule(int index) const { return index >= 0 && index < kRuleCount && gameRule[index]; }
  // Coins 2..4 and start value 1..6; the rule functions index fixed arrays with coinCount.
  bool isValid() const {
    return coinCount >= 2 && coinCount <= 4 && startValue >= 1 && startValue <= 6;
  }

  // Nine characters '0'/'1' for switches 0..8. Returns false (and leaves `out` alone) when the
  // text is not exactly that or the numbers are out of range.
  static bool parse(const char* bits, int coins, int start, RuleSettings& out);
  // Like parse, for texts known to be good (tests, benchmarks); bad input gives the defaults.
  static RuleSettings fromBits(const char* bits, int coins = 4, int start = 1);
};

}  // namespace ludo
