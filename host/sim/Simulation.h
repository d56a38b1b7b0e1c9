// Simulation: the whole ludo-sim run, from the command line to the exit status.
//
// Parses the options (help and errors are printed here: status 0 and 2), seeds the random
// generator once, plays the matches, prints one line per match and the summary, and returns
// 1 when a match got stuck or the trace could not be written, else 0.
//
// Depends on SimOptions and the match runners. Usage: `return runSimulation(args, stdout, stderr);`
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace ludo {
namespace sim {

int runSimulation(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace sim
}  // namespace ludo
