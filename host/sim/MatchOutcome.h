// MatchOutcome: what one simulated match came to, and the one-line report of it.
//
// Depends on nothing. Usage: `std::string line = matchLine(7, outcome);`
#pragma once

#include <string>
#include <vector>

namespace ludo {
namespace sim {

struct MatchOutcome {
  std::vector<int> order;     // seats by place, as far as the match got
  long rolls = 0;             // die rolls made
  double virtualSeconds = 0;  // virtual time from building the match to its end (0 with no clock)
  bool stuck = false;         // stopped making progress before its end
};

// "match 3: order 2,0,3,1; 512 rolls; 2034.2 virtual s", or a "stuck" line.
std::string matchLine(int match, const MatchOutcome& outcome);

// "N matches in X s: Y matches/s, Z rolls/s" (wall-clock seconds).
std::string summaryLine(int matches, double wallSeconds, long rolls);

}  // namespace sim
}  // namespace ludo
