// Matches through the match screen in virtual time: the trace's clock and the stuck report.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "SimTestSupport.h"
#include "app/GameController.h"
#include "engine/core/Director.h"
#include "engine/headless/MemoryUserStore.h"
#include "host/sim/MatchRunner.h"

namespace {

struct Event {
  double t;
  std::string ev;
};

std::vector<Event> eventsOf(const std::vector<std::string>& lines) {
  std::vector<Event> events;
  const std::regex head(R"re(\{"m":1,"t":([0-9.]+),"ev":"([a-z]+)".*\}\n)re");
  for (const std::string& line : lines) {
    std::smatch g;
    EXPECT_TRUE(std::regex_match(line, g, head)) << line;
    if (!g.empty()) events.push_back({std::stod(g[1].str()), g[2].str()});
  }
  return events;
}

// A computer seat rolls 5 x speed after its turn begins and the roll is resolved 5 x speed
// after the roll; the first turn begins 5 x speed after the screen is built.
TEST(ScreenRun, TraceTimesFollowTheMatchClock) {
  for (const char* speedText : {"0.4", "0.84"}) {
    ludo::sim::SimOptions options = simtest::optionsFor({"--speed", speedText, "--coins", "2"});
    ludo::sim::MemoryTraceSink trace;
    auto runner = ludo::sim::makeScreenRunner(options, &trace);
    ASSERT_TRUE(runner);
    srand48(21);
    ludo::sim::MatchOutcome outcome = runner->play(1);
    simtest::expectCompleteOrder(outcome, options, speedText);

    const double speed = options.speed;
    std::vector<Event> events = eventsOf(trace.lines);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().ev, "roll");
    EXPECT_NEAR(events.front().t, 10 * speed, 1e-3) << speedText;
    double lastRoll = 0;
    for (size_t i = 0; i < events.size(); ++i) {
      if (i) {
        ASSERT_GE(events[i].t, events[i - 1].t) << "line " << i + 1;
      }
      if (events[i].ev == "roll") lastRoll = events[i].t;
      if (events[i].ev == "resolve") {
        ASSERT_NEAR(events[i].t - lastRoll, 5 * speed, 2e-3) << speedText << " line " << i + 1;
      }
    }
    EXPECT_EQ(events.back().ev, "end");
    EXPECT_NEAR(events.back().t, outcome.virtualSeconds, 1e-3);
  }
}

// The run configures the match through the controller only: the store is never written.
TEST(ScreenRun, PlayingWritesNothingToTheStore) {
  ludo::sim::SimOptions options = simtest::optionsFor(
      {"--seats", "human,none,cpu,none", "--coins", "2", "--rules", "111111111"});
  auto runner = ludo::sim::makeScreenRunner(options, nullptr);
  ASSERT_TRUE(runner);
  auto* store =
      dynamic_cast<engine::MemoryUserStore*>(engine::Director::getInstance()->getUserStore());
  ASSERT_NE(store, nullptr);
  srand48(4);
  simtest::expectCompleteOrder(runner->play(1), options, "tapper and computer");
  EXPECT_EQ(store->writeCount(), 0u);
}

// A match in which no seat ever gets the die makes no roll: reported stuck, not looped on.
TEST(ScreenRun, AMatchWithoutRollsIsReportedStuck) {
  ludo::sim::SimOptions options = simtest::optionsFor({});
  auto runner = ludo::sim::makeScreenRunner(options, nullptr);
  ASSERT_TRUE(runner);
  for (int s = 0; s < 4; ++s) GameController::getInstance()->setPlayerMode(s, 2);
  ludo::sim::MatchOutcome outcome = runner->play(1);
  EXPECT_TRUE(outcome.stuck);
  EXPECT_EQ(outcome.rolls, 0);
  EXPECT_TRUE(outcome.order.empty());
  EXPECT_NE(ludo::sim::matchLine(1, outcome).find("STUCK"), std::string::npos);
}

}  // namespace
