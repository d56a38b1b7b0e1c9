// Simulation: the ludo-sim run (see Simulation.h).
#include "host/sim/Simulation.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

#include "host/sim/Arena.h"
#include "host/sim/MatchRunner.h"
#include "host/sim/SimOptions.h"
#include "host/sim/TraceSink.h"

namespace ludo {
namespace sim {

namespace {

// Lines that never reached their reader are a failed run: checked once, at the end.
int checkedOutput(std::FILE* out, std::FILE* err, int status) {
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "ludo-sim: writing the output failed: %s\n", std::strerror(errno));
    return status == 0 ? 1 : status;
  }
  return status;
}

// The local matches: the match screen or the rule core alone, one line per match.
int runLocal(const SimOptions& options, std::FILE* out, FileTraceSink* sink) {
  // The screen runner brings up the engine and the controller (which seeds the generator from
  // the clock on first use), so the explicit seed goes in after it, once.
  std::unique_ptr<MatchRunner> runner =
      options.fast ? makeFastRunner(options, sink) : makeScreenRunner(options, sink);
  if (options.hasSeed) {
    srand48(options.seed);
  } else if (options.fast) {
    srand48(static_cast<long>(std::time(nullptr)));
  }

  int status = 0;
  long rolls = 0;
  auto begin = std::chrono::steady_clock::now();
  for (int m = 1; m <= options.matches; ++m) {
    MatchOutcome outcome = runner->play(m);
    rolls += outcome.rolls;
    std::fprintf(out, "%s\n", matchLine(m, outcome).c_str());
    if (outcome.stuck) status = 1;
  }
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  runner.reset();
  std::fprintf(out, "%s\n", summaryLine(options.matches, wall, rolls).c_str());
  return status;
}

}  // namespace

int runSimulation(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  SimParse parse = parseSimOptions(args);
  if (parse.outcome == SimParse::kHelp) {
    std::fputs(simUsage().c_str(), out);
    return checkedOutput(out, err, 0);
  }
  if (parse.outcome == SimParse::kError) {
    std::fprintf(err, "ludo-sim: %s\n", parse.error.c_str());
    return 2;
  }
  const SimOptions& options = parse.options;
  if (options.arena) {
    if (!options.traceFile.empty()) {
      std::fprintf(err, "ludo-sim: --arena writes no trace\n");
      return 2;
    }
    for (int mode : options.seatModes) {
      if (mode == kSeatHuman) {
        std::fprintf(err, "ludo-sim: --arena plays computer seats only\n");
        return 2;
      }
    }
    return checkedOutput(out, err, runArena(options, out));
  }
  if (!options.fast) {
    for (int level : options.cpuLevels) {
      if (level != options.cpuLevels[0]) {
        std::fprintf(err,
                     "ludo-sim: different --cpu levels need --fast (the match screen "
                     "plays every computer seat at one level)\n");
        return 2;
      }
    }
  }

  std::FILE* traceFile = nullptr;
  if (!options.traceFile.empty()) {
    traceFile = std::fopen(options.traceFile.c_str(), "w");
    if (!traceFile) {
      std::fprintf(err, "ludo-sim: cannot write the trace file \"%s\": %s\n",
                   options.traceFile.c_str(), std::strerror(errno));
      return 1;
    }
  }
  std::unique_ptr<FileTraceSink> sink;
  if (traceFile) sink.reset(new FileTraceSink(traceFile));

  int status = 0;
  if (!options.onlineUrl.empty()) {
    status = runOnline(options, out, err, sink.get());
  } else {
    status = runLocal(options, out, sink.get());
  }

  if (traceFile) {
    bool failed = sink->failed();
    if (std::fclose(traceFile) != 0) failed = true;
    if (failed) {
      std::fprintf(err, "ludo-sim: writing the trace file \"%s\" failed\n",
                   options.traceFile.c_str());
      status = 1;
    }
  }
  return checkedOutput(out, err, status);
}

}  // namespace sim
}  // namespace ludo
