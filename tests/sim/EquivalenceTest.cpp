// One rule core, two speeds: seeded matches played through the real match screen (headless,
// virtual time) and through the rule core alone draw the same dice and must report the same
// events in the same order. Each case also plays its screen matches to their end.
#include <gtest/gtest.h>

#include <ostream>

#include "SimTestSupport.h"
#include "host/sim/MatchRunner.h"

namespace {

struct EquivalenceCase {
  const char* name;
  std::vector<std::string> args;
  long seed;
  int matches;
};

void PrintTo(const EquivalenceCase& c, std::ostream* os) { *os << c.name; }

const EquivalenceCase kCases[] = {
    {"FourComputers", {}, 11, 3},
    {"ComputerAndTapper", {"--seats", "cpu,none,human,none"}, 12, 3},
    {"TwoCoins", {"--coins", "2", "--seats", "human,cpu,human,cpu"}, 13, 3},
    {"StartSix", {"--start", "6", "--seats", "cpu,human,none,cpu"}, 14, 3},
    {"EveryRule", {"--rules", "111111111", "--seats", "human,cpu,cpu,human"}, 15, 3},
    {"NoRule", {"--rules", "000000000", "--seats", "cpu,cpu,human,none"}, 16, 3},
    {"FastestSpeed", {"--speed", "0.28", "--seats", "cpu,human,cpu,cpu"}, 18, 2},
    {"FourTappersSlow",
     {"--seats", "human,human,human,human", "--speed", "0.84", "--coins", "3"},
     17,
     2},
};

class Equivalence : public ::testing::TestWithParam<EquivalenceCase> {};

std::string context(const std::vector<std::string>& lines, size_t at) {
  std::string s;
  for (size_t i = at >= 3 ? at - 3 : 0; i < at && i < lines.size(); ++i) s += "    " + lines[i];
  return s;
}

TEST_P(Equivalence, ScreenAndRuleCoreReportTheSameEvents) {
  const EquivalenceCase& c = GetParam();
  ludo::sim::SimOptions options = simtest::optionsFor(c.args);
  ludo::sim::MemoryTraceSink fastTrace;
  ludo::sim::MemoryTraceSink screenTrace;
  // Both runners are built before seeding: bringing up the screen side seeds from the clock.
  auto screen = ludo::sim::makeScreenRunner(options, &screenTrace, /*timed=*/false);
  auto fast = ludo::sim::makeFastRunner(options, &fastTrace);
  ASSERT_TRUE(screen && fast);

  std::vector<ludo::sim::MatchOutcome> fastOutcomes;
  srand48(c.seed);
  for (int m = 1; m <= c.matches; ++m) fastOutcomes.push_back(fast->play(m));
  srand48(c.seed);
  for (int m = 1; m <= c.matches; ++m) {
    ludo::sim::MatchOutcome o = screen->play(m);
    std::string what = std::string(c.name) + " screen match " + std::to_string(m);
    simtest::expectCompleteOrder(o, options, what);
    EXPECT_EQ(o.order, fastOutcomes[m - 1].order) << what;
    EXPECT_EQ(o.rolls, fastOutcomes[m - 1].rolls) << what;
    EXPECT_GT(o.virtualSeconds, 0) << what;
  }

  const std::vector<std::string>& a = screenTrace.lines;
  const std::vector<std::string>& b = fastTrace.lines;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    ASSERT_EQ(a[i], b[i]) << "event " << i + 1 << " differs (screen vs rule core); before it:\n"
                          << context(a, i);
  }
  ASSERT_EQ(a.size(), b.size()) << "one side reported more events; the shorter ends after:\n"
                                << context(a.size() < b.size() ? a : b,
                                           std::min(a.size(), b.size()));
}

INSTANTIATE_TEST_SUITE_P(Settings, Equivalence, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EquivalenceCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
