// ludo-sim as a program: exit statuses, the per-match and summary lines, seeding, the trace
// file, and whole matches (through the match screen and --fast) for the settings the game
// must always finish with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>

#include "SimTestSupport.h"
#include "host/sim/MatchRunner.h"

using simtest::CliRun;
using simtest::runCli;
using simtest::splitLines;

namespace {

// Each setting on its own, then two mixes with several tapper seats.
const std::vector<std::vector<std::string>> kFinishingSettings = {
    {},
    {"--seats", "cpu,none,human,none"},
    {"--coins", "2"},
    {"--start", "6"},
    {"--rules", "111111111"},
    {"--rules", "000000000"},
    {"--seats", "human,human,human,human", "--coins", "3", "--rules", "111111111"},
    {"--seats", "none,human,cpu,human", "--start", "6", "--rules", "000000000"},
};

// Labels a settings list in failure messages. The empty list, first in kFinishingSettings, would
// otherwise show as nothing.
std::string joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += a + " ";
  return s.empty() ? "(defaults)" : s;
}

TEST(SimRun, HelpAndBadOptions) {
  CliRun help = runCli({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with start 0 can match at position 0 only, so this is a prefix test: it gives 0 when the
  // text begins with the words and npos otherwise.
  EXPECT_EQ(help.out.rfind("usage: ludo-sim", 0), 0u);
  EXPECT_TRUE(help.err.empty());

  CliRun bad = runCli({"--coins", "9"});
  // Status 2 stands for a refused command line, while the output failures below give 1; scripts
  // can tell the two apart.
  EXPECT_EQ(bad.status, 2);
  EXPECT_TRUE(bad.out.empty());
  EXPECT_EQ(bad.err.rfind("ludo-sim: --coins", 0), 0u) << bad.err;

  CliRun noDir = runCli({"--fast", "--trace", "no-such-dir/x/trace.jsonl"});
  EXPECT_EQ(noDir.status, 1);  // as --help says: a trace that cannot be written
  EXPECT_NE(noDir.err.find("cannot write the trace file"), std::string::npos) << noDir.err;

  // The file opens but takes no byte: the matches are played and reported, the run fails.
  CliRun full = runCli({"--fast", "--matches", "2", "--seed", "1", "--trace", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  // Two match lines and the summary still reach standard output.
  EXPECT_EQ(splitLines(full.out).size(), 3u) << full.out;
  EXPECT_NE(full.err.find("writing the trace file \"/dev/full\" failed"), std::string::npos)
      << full.err;
}

// The arena's report: a line per seat and overall, win counts that add up, and the choice times.
TEST(SimRun, ArenaReportsEachSeatAndTheChoiceTimes) {
  // 41 does not divide by four, so the uneven share between the seats is tested too.
  CliRun run = runCli({"--arena", "easy", "--matches", "41", "--seed", "3", "--coins", "2"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Groups: 1 the seat or `overall`, 2 the matches, 3 the wins, 4 and 5 the ends of the interval.
  // Lines of another form are skipped by the loop, which is why the seat count and the `overall`
  // flag are checked after it.
  const std::regex seatLine(
      R"((seat [0-3]|overall): ([0-9]+) matches, ([0-9]+) wins, [0-9.]+ % \(95 % interval )"
      R"(([0-9.]+) to ([0-9.]+)\))");
  long matches = 0, wins = 0;
  int seats = 0;
  bool overall = false;
  for (const std::string& line : splitLines(run.out)) {
    std::smatch g;
    if (!std::regex_match(line, g, seatLine)) continue;
    EXPECT_LE(std::stod(g[4].str()), std::stod(g[5].str())) << line;
    if (g[1].str() == "overall") {
      overall = true;
      EXPECT_EQ(std::stol(g[2].str()), 41);
      // Compares with the sum gathered so far, so the overall line has to come after the four seat
      // lines.
      EXPECT_EQ(std::stol(g[3].str()), wins);
    } else {
      ++seats;
      matches += std::stol(g[2].str());
      wins += std::stol(g[3].str());
      // 41 matches round four seats: 11, 10, 10, 10.
      EXPECT_EQ(std::stol(g[2].str()), seats == 1 ? 11 : 10) << line;
    }
  }
  EXPECT_EQ(seats, 4) << run.out;
  EXPECT_TRUE(overall) << run.out;
  EXPECT_EQ(matches, 41);
  EXPECT_TRUE(std::regex_search(
      run.out, std::regex(R"(choices of easy: [0-9]+, median [0-9.]+ us, p99 [0-9.]+ us)")))
      << run.out;
  EXPECT_TRUE(std::regex_search(
      run.out,
      std::regex(R"(\nprocessor time of those choices: median [0-9.]+ us, p99 [0-9.]+ us\n)")))
      << run.out;
  // The same seed gives the same matches again, on however many threads they are played.
  for (const char* jobs : {"1", "3"}) {
    // The text is compared up to the word `choices`, since the times printed from there on differ
    // from run to run. The first run named no `--jobs`, so its result must match those of one and
    // three threads as well.
    EXPECT_EQ(runCli({"--arena", "easy", "--matches", "41", "--seed", "3", "--coins", "2", "--jobs",
                      jobs})
                  .out.substr(0, run.out.find("choices")),
              run.out.substr(0, run.out.find("choices")))
        << jobs;
  }

  // Each of these options is valid by itself; the combination with `--arena` is what gets refused,
  // with the same status as a malformed option.
  EXPECT_EQ(runCli({"--arena", "hard", "--seats", "human,cpu,cpu,cpu"}).status, 2);
  EXPECT_EQ(runCli({"--arena", "hard", "--trace", "t.jsonl"}).status, 2);
  // The match screen plays every computer seat at the one stored level.
  CliRun mixed = runCli({"--cpu", "0=hard", "--matches", "1"});
  EXPECT_EQ(mixed.status, 2);
  EXPECT_NE(mixed.err.find("--fast"), std::string::npos) << mixed.err;
}

// A level given to every seat plays through the match screen as through the rule core.
TEST(SimRun, LevelsPlayTheSameMatchesThroughTheScreenAndTheCore) {
  // All four seats get the same level because the match screen refuses a mix, as the test above
  // shows.
  const std::vector<std::string> levels = {"--cpu",  "0=easy", "--cpu",   "1=easy",    "--cpu",
                                           "2=easy", "--cpu",  "3=easy",  "--matches", "3",
                                           "--seed", "5",      "--coins", "2"};
  std::vector<std::string> fast = levels;
  fast.push_back("--fast");
  auto orders = [](const CliRun& run) {
    std::vector<std::string> out;
    for (const std::string& line : splitLines(run.out)) {
      // Cuts each line before ` rolls`: `match 1: order 0,1,2,3; 57 rolls; ...` becomes `match 1:
      // order 0,1,2,3; 57`. The order and the number of rolls stay, and the virtual time goes,
      // because it is 0 in a fast run and would never agree with the screen's.
      if (line.rfind("match ", 0) == 0) out.push_back(line.substr(0, line.find(" rolls")));
    }
    return out;
  };
  const CliRun screen = runCli(levels);
  ASSERT_EQ(screen.status, 0) << screen.err;
  EXPECT_EQ(orders(screen), orders(runCli(fast)));
  // The same seed at the default level must play differently. Without this, the equality above
  // would also hold if both sides ignored `--cpu`.
  EXPECT_NE(orders(runCli(fast)),
            orders(runCli({"--matches", "3", "--seed", "5", "--coins", "2", "--fast"})));
}

TEST(SimRun, OneLinePerMatchThenTheSummary) {
  CliRun run = runCli({"--fast", "--matches", "5", "--seed", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> lines = splitLines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  // The rule core alone has no clock, so a fast run reports exactly 0 virtual seconds. The roll
  // count may not be zero.
  const std::regex matchLine(
      R"(match ([1-5]): order ([0-3],){3}[0-3]; [1-9][0-9]* rolls; 0 virtual s)");
  for (int m = 0; m < 5; ++m) {
    std::smatch g;
    ASSERT_TRUE(std::regex_match(lines[m], g, matchLine)) << lines[m];
    EXPECT_EQ(g[1].str(), std::to_string(m + 1));
  }
  EXPECT_TRUE(std::regex_match(
      lines[5], std::regex(R"(5 matches in [0-9]+\.[0-9]{3} s: [0-9]+ matches/s, [0-9]+ rolls/s)")))
      << lines[5];
}

TEST(SimRun, TheSeedMakesARunRepeatable) {
  auto matchLines = [](const char* seed) {
    std::vector<std::string> lines =
        splitLines(runCli({"--fast", "--matches", "8", "--seed", seed}).out);
    lines.pop_back();  // the summary has wall-clock figures
    return lines;
  };
  EXPECT_EQ(matchLines("42"), matchLines("42"));
  // Guards against a run that ignores the seed, which would pass the line above.
  EXPECT_NE(matchLines("42"), matchLines("43"));
}

TEST(SimRun, FastTraceFileHoldsEveryMatchWithTimeZero) {
  // The process id keeps test programs running at the same time in one directory from writing to
  // the same file.
  std::string path = "sim_fast_trace_" + std::to_string(getpid()) + ".jsonl";
  CliRun run = runCli({"--fast", "--matches", "3", "--seed", "5", "--trace", path});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(path);
  std::string line;
  int lines = 0;
  int ends = 0;
  int lastMatch = 1;
  const std::string timeAndEvent = ",\"t\":0,\"ev\":\"";
  while (std::getline(in, line)) {
    ++lines;
    ASSERT_EQ(line.rfind("{\"m\":", 0), 0u) << line;
    // `{"m":` is five characters long, so the match number starts at index 5. For `{"m":12,"t":0`
    // this finds index 7, and the two characters between are the number.
    size_t afterNumber = line.find_first_not_of("0123456789", 5);
    ASSERT_NE(afterNumber, std::string::npos) << line;
    ASSERT_EQ(line.compare(afterNumber, timeAndEvent.size(), timeAndEvent), 0) << line;
    ASSERT_EQ(line.back(), '}') << line;
    int m = std::stoi(line.substr(5, afterNumber - 5));
    // The lines of one match stand together and the numbers rise by one, without gaps or steps
    // back.
    EXPECT_TRUE(m == lastMatch || m == lastMatch + 1) << line;
    if (m != lastMatch) {
      // On the step from match 2 to match 3, two end events must have been counted. As lastMatch
      // starts at 1, a trace that begins with match 2 fails here too, with no end seen.
      EXPECT_EQ(ends, lastMatch) << "match " << lastMatch << " has no end";
    }
    lastMatch = m;
    ends += line.find("\"ev\":\"end\"") != std::string::npos;
  }
  std::remove(path.c_str());
  EXPECT_EQ(lastMatch, 3);
  EXPECT_EQ(ends, 3);
  // A low floor that a trace holding little more than the end events would miss.
  EXPECT_GT(lines, 100);
}

// The program's own lines: every match has a place for each seat in play and none is stuck.
void expectFinishedRun(const CliRun& run, const ludo::sim::SimOptions& options, int matches,
                       const std::string& what) {
  ASSERT_EQ(run.status, 0) << what << run.err;
  std::vector<std::string> lines = splitLines(run.out);
  ASSERT_EQ(static_cast<int>(lines.size()), matches + 1) << what << run.out;
  // The digits of the seats in play in rising order, such as 023 when seat 1 is empty.
  std::string playing;
  for (int s = 0; s < 4; ++s) {
    if (options.seatModes[s] != ludo::sim::kSeatNone) playing += std::to_string(s);
  }
  const std::regex line(
      R"(match [0-9]+: order ([0-3](,[0-3])*); [1-9][0-9]* rolls; [0-9.]+ virtual s)");
  for (int m = 0; m < matches; ++m) {
    std::smatch g;
    ASSERT_TRUE(std::regex_match(lines[m], g, line)) << what << lines[m];
    std::string seats = g[1].str();
    // The finishing order 2,0,3 becomes 203 and, sorted, 023. Equality with `playing` then shows
    // in one comparison that no seat is missing, placed twice or placed though empty.
    seats.erase(std::remove(seats.begin(), seats.end(), ','), seats.end());
    std::sort(seats.begin(), seats.end());
    EXPECT_EQ(seats, playing) << what << lines[m];
  }
}

TEST(SimRun, ScreenMatchesFinishForEverySetting) {
  for (const std::vector<std::string>& extra : kFinishingSettings) {
    std::vector<std::string> args = extra;
    args.insert(args.end(), {"--matches", "3", "--seed", "1"});
    expectFinishedRun(runCli(args), simtest::optionsFor(args), 3, joined(extra));
    // A failed ASSERT in the helper leaves only the helper, so the loop has to stop itself;
    // otherwise each later setting would add its own failures.
    if (HasFailure()) return;
  }
}

TEST(SimRun, FastMatchesFinishForEverySetting) {
  for (const std::vector<std::string>& extra : kFinishingSettings) {
    std::vector<std::string> args = extra;
    args.insert(args.end(), {"--fast"});
    ludo::sim::SimOptions options = simtest::optionsFor(args);
    // The runner is driven directly here, not through runSimulation, so the test seeds the shared
    // drand48 generator itself. It does so once per setting: the 40 matches draw on from one
    // another, and a failing match is reached again only by playing those before it.
    srand48(1);
    auto runner = ludo::sim::makeFastRunner(options, nullptr);
    for (int m = 1; m <= 40; ++m) {
      simtest::expectCompleteOrder(runner->play(m), options,
                                   joined(extra) + "match " + std::to_string(m));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
