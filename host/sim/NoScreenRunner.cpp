// Stands in for the screen runner while the match layer is not in the tree: --fast only.
#include "host/sim/MatchRunner.h"

namespace ludo {
namespace sim {

std::unique_ptr<MatchRunner> makeScreenRunner(const SimOptions&, TraceSink*, bool) {
  return nullptr;
}

}  // namespace sim
}  // namespace ludo
