// The golden trace: one seeded --fast match kept as a file. Any change in how a rule plays
// out shows up here as the first line that differs.
#include <gtest/gtest.h>

#include <fstream>

#include "SimTestSupport.h"
#include "host/sim/MatchRunner.h"

namespace {

// Replays one seeded match through the rule core and compares its trace with a stored file, line
// by line. The same argument list sets up the runner and builds the regenerate command shown on
// failure, so the advice cannot drift from what was played.
const char* const kGoldenArgs[] = {"--fast",   "--matches",          "1",       "--seed", "2",
                                   "--seats",  "cpu,human,cpu,none", "--coins", "2",      "--rules",
                                   "101101111"};
const char kGoldenFile[] = "tests/sim/data/golden_fast.jsonl";

TEST(GoldenTrace, SeededFastMatchesPlayExactlyAsRecorded) {
  std::string path = simtest::envPath("LUDO_SOURCE_DIR", kGoldenFile);
  ASSERT_FALSE(path.empty()) << "LUDO_SOURCE_DIR is not set";
  std::ifstream in(path);
  ASSERT_TRUE(in) << "cannot read " << path;
  std::vector<std::string> expected;
  // getline drops the newline, and the lines in the sink keep theirs, so it is put back before
  // comparing.
  for (std::string line; std::getline(in, line);) expected.push_back(line + "\n");

  std::vector<std::string> args(std::begin(kGoldenArgs), std::end(kGoldenArgs));
  ludo::sim::SimOptions options = simtest::optionsFor(args);
  ludo::sim::MemoryTraceSink sink;
  auto runner = ludo::sim::makeFastRunner(options, &sink);
  // Seeding comes after the runner is built, so the first match starts at the head of the seeded
  // sequence.
  srand48(options.seed);
  for (int m = 1; m <= options.matches; ++m) ASSERT_FALSE(runner->play(m).stuck);

  std::string command = "BUILD/host/sim/ludo-sim";
  for (const std::string& a : args) command += " " + a;
  command += std::string(" --trace ") + kGoldenFile;
  // The shared part is compared first, so a changed rule is reported at the first differing line.
  // The length check below is reached only when one trace is a prefix of the other.
  size_t n = std::min(expected.size(), sink.lines.size());
  for (size_t i = 0; i < n; ++i) {
    ASSERT_EQ(sink.lines[i], expected[i])
        << "the seeded match now plays differently from line " << i + 1 << " of " << kGoldenFile
        << ". If a rule was changed on purpose, regenerate the file from the source folder "
           "(BUILD being your build folder) with\n  "
        << command;
  }
  ASSERT_EQ(sink.lines.size(), expected.size())
      << "the trace has a different length; if a rule was changed on purpose, regenerate with\n  "
      << command;
}

}  // namespace
