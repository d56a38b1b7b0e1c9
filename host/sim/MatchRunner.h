// MatchRunner: plays one whole match after another with the options of a run, either through
// the real match screen on the headless engine or through the rule core alone.
//
// Both report every event to the same kind of observer, so their traces can be compared line
// by line. The random generator is the process's POSIX 48-bit one; the caller seeds it.
//
// Depends on SimOptions, MatchOutcome, TraceSink. Usage:
// `auto r = makeFastRunner(opts, &sink); MatchOutcome o = r->play(1);`
#pragma once

#include <cstdio>
#include <memory>

#include "host/sim/MatchOutcome.h"
#include "host/sim/SimOptions.h"
#include "host/sim/TraceSink.h"

namespace ludo {
namespace sim {

// No roll for this many virtual seconds while the match is not over: the match is stuck.
constexpr double kStuckSeconds = 600;

class MatchRunner {
 public:
  virtual ~MatchRunner() = default;
  // Plays match number `match` (from 1) to its end, or until it stops making progress.
  virtual MatchOutcome play(int match) = 0;
};

// trace may be null. `timed` false writes every "t" as 0 (for comparing the two ways).
std::unique_ptr<MatchRunner> makeFastRunner(const SimOptions& options, TraceSink* trace);
// The online mode (--online): one seat of a room on a server; prints its own lines and returns
// the exit status.
int runOnline(const SimOptions& options, std::FILE* out, std::FILE* err, TraceSink* trace);
std::unique_ptr<MatchRunner> makeScreenRunner(const SimOptions& options, TraceSink* trace,
                                              bool timed = true);

}  // namespace sim
}  // namespace ludo
