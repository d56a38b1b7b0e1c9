// Helpers shared by the ludo-sim tests: options from words, the finishing-order check, the
// program run in-process with its output captured, and paths from the test environment.
#pragma once

#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/sim/MatchOutcome.h"
#include "host/sim/SimOptions.h"
#include "host/sim/Simulation.h"

namespace simtest {

inline ludo::sim::SimOptions optionsFor(const std::vector<std::string>& args) {
  ludo::sim::SimParse p = ludo::sim::parseSimOptions(args);
  EXPECT_EQ(p.outcome, ludo::sim::SimParse::kRun) << p.error;
  return p.options;
}

// Every seat in play has exactly one place and no empty seat has one.
inline void expectCompleteOrder(const ludo::sim::MatchOutcome& o,
                                const ludo::sim::SimOptions& options, const std::string& what) {
  EXPECT_FALSE(o.stuck) << what;
  int playing = 0;
  for (int s = 0; s < 4; ++s) playing += options.seatModes[s] != ludo::sim::kSeatNone;
  ASSERT_EQ(static_cast<int>(o.order.size()), playing) << what;
  bool seen[4] = {};
  for (int seat : o.order) {
    ASSERT_TRUE(seat >= 0 && seat < 4) << what;
    EXPECT_FALSE(seen[seat]) << what << ": seat " << seat << " placed twice";
    EXPECT_NE(options.seatModes[seat], ludo::sim::kSeatNone) << what << ": empty seat placed";
    seen[seat] = true;
  }
  EXPECT_GT(o.rolls, 0) << what;
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The stream's buffer and size are only final once it is closed.
inline std::string drain(FILE* f, char** buf, size_t* size) {
  std::fclose(f);
  std::string s(*buf, *size);
  std::free(*buf);
  return s;
}

// runSimulation with its standard output and error captured.
inline CliRun runCli(const std::vector<std::string>& args) {
  char* outBuf = nullptr;
  char* errBuf = nullptr;
  size_t outSize = 0;
  size_t errSize = 0;
  FILE* out = open_memstream(&outBuf, &outSize);
  FILE* err = open_memstream(&errBuf, &errSize);
  CliRun run;
  run.status = ludo::sim::runSimulation(args, out, err);
  run.out = drain(out, &outBuf, &outSize);
  run.err = drain(err, &errBuf, &errSize);
  return run;
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

// A path below the environment directory `var` (LUDO_SOURCE_DIR, LUDO_BINARY_DIR).
inline std::string envPath(const char* var, const std::string& rel) {
  const char* dir = std::getenv(var);
  return dir ? std::string(dir) + "/" + rel : std::string();
}

}  // namespace simtest
