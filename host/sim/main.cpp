// ludo-sim: plays whole Ludo matches headless and prints what happened (see --help).
//
// Depends on ludo_sim_lib. Usage: `ludo-sim --matches 2000 --seed 1`
#include <string>
#include <vector>

#include "host/sim/Simulation.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ludo::sim::runSimulation(args, stdout, stderr);
}
