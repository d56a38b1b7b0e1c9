// RecordingObserver: the events of a match as short lines, for comparing whole stories.
//
// Depends on MatchObserver. Usage: `RecordingObserver rec; ...; EXPECT_EQ(rec.lines, ...);`
#pragma once

#include <string>
#include <vector>

#include "rules/core/MatchObserver.h"

namespace ludo::test {

// Each callback turns its arguments into text and appends it to lines, so the vector keeps the
// order in which the match reported its events. Tests compare these strings exactly, so a changed
// space or separator breaks their expectations. Clearing withRolls before play leaves moves,
// penalties, finishes and the end.
struct RecordingObserver : MatchObserver {
  std::vector<std::string> lines;
  bool withRolls = true;  // roll and resolve lines too

  void onRoll(int seat, int roll) override {
    if (withRolls) lines.push_back("roll " + std::to_string(seat) + " " + std::to_string(roll));
  }
  void onResolve(int seat, int roll, const MovableCoins& m) override {
    if (!withRolls) return;
    std::string s = "resolve " + std::to_string(seat) + " " + std::to_string(roll) + " [";
    // The comma goes before every coin but the first: coins 0 and 2 give "[0,2]", and no movable
    // coin gives "[]".
    for (int i = 0; i < m.count; ++i) s += (i ? "," : "") + std::to_string(m.coin[i]);
    lines.push_back(s + "]");
  }
  void onMove(int seat, int coin, int from, int to, const Captures& cap) override {
    std::string s = "move " + std::to_string(seat) + "." + std::to_string(coin) + " " +
                    std::to_string(from) + ">" + std::to_string(to);
    // A capture adds its own suffix to the move's line, as in "move 0.0 10>14 x1.0".
    for (int i = 0; i < cap.count; ++i) {
      s += " x" + std::to_string(cap.coin[i].seat) + "." + std::to_string(cap.coin[i].coin);
    }
    lines.push_back(s);
  }
  void onPenalty(int seat, int coin, int from) override {
    lines.push_back("penalty " + std::to_string(seat) + "." + std::to_string(coin) + " " +
                    std::to_string(from));
  }
  void onFinish(int seat, int place) override {
    lines.push_back("finish " + std::to_string(seat) + " " + std::to_string(place));
  }
  void onEnd(const FinishingOrder& o) override {
    std::string s = "end";
    for (int i = 0; i < o.count; ++i) s += " " + std::to_string(o.seat[i]);
    lines.push_back(s);
  }
};

}  // namespace ludo::test
