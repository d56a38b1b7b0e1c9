// Placeholder until the rule core and the match screen land: no runner yet.
#include "host/sim/MatchRunner.h"

namespace ludo {
namespace sim {

std::unique_ptr<MatchRunner> makeFastRunner(const SimOptions&, TraceSink*) { return nullptr; }
std::unique_ptr<MatchRunner> makeScreenRunner(const SimOptions&, TraceSink*, bool) {
  return nullptr;
}

}  // namespace sim
}  // namespace ludo
