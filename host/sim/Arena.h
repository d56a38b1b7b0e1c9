// Arena: how strong a computer level is, measured against three players of another level.
//
// Matches run in the rule core (FastMatch). The tested level takes the playing seats in turn,
// match 1 the first playing seat, match 2 the next and so on; the other computer seats play at
// the opponents' level. A win is first place. The report gives, for each seat the tested level
// sat in and overall, the matches, the wins and the win rate with its 95 % Wilson interval, and
// the wall time of the tested level's choices among several coins (median and p99, read off a
// histogram of 10 ns steps), and the same for the processor time the choosing thread used
// (which a busy shared machine does not inflate when it gives the core to another process). Each
// match has its own die, the game's generator with a state drawn from the seed and the match's
// number, so a seed gives the same matches every time, on one thread or on --jobs of them.
//
// Depends on SimOptions, rules/core FastMatch and ComputerLevel.
// Usage: `return runArena(options, stdout, stderr);`
#pragma once

#include <cstdio>

#include "host/sim/SimOptions.h"

namespace ludo {
namespace sim {

// Plays options.matches arena matches and prints the report. Returns 1 when a match got stuck.
int runArena(const SimOptions& options, std::FILE* out);

// The 95 % Wilson score interval of `wins` in `n`, as two shares of 1.
void wilsonInterval(long wins, long n, double* low, double* high);

}  // namespace sim
}  // namespace ludo
