// The announcer: the sentences of a whole seeded match against a golden list (any change in
// what a listening player hears shows here), and the wording of positions and of the landings
// offered for a choice, captures included, in small set-ups.
//
// LUDO_UPDATE_GOLDEN=1 writes the golden list anew instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "rules/core/Announcer.h"
#include "rules/core/FastMatch.h"
#include "tests/rules_core/RuleTestHelpers.h"

namespace ludo {
namespace {

using Lines = std::vector<std::string>;
const char* const kGolden = "/tests/rules_core/data/announcements-seed7.txt";

TEST(Announcer, ASeededMatchTellsTheSameStoryAsItsGoldenList) {
  Lines said;
  Announcer announcer([&](const std::string& s) { said.push_back(s); }, {"Ana", "", "", "CPU"});
  srand48(7);
  // Red (human, the lowest movable coin each time) against Blue (computer), two coins each.
  const FastMatchResult r =
      FastMatch(test::rulesWith({}, 2), {kModeHuman, kModeEmpty, kModeEmpty, kModeComputer},
                &announcer)
          .play();
  ASSERT_FALSE(r.stuck);
  std::ostringstream text;
  for (const std::string& s : said) text << s << "\n";

  const char* src = std::getenv("LUDO_SOURCE_DIR");
  ASSERT_NE(src, nullptr) << "LUDO_SOURCE_DIR is not set";
  const std::string path = std::string(src) + kGolden;
  if (std::getenv("LUDO_UPDATE_GOLDEN")) {
    std::ofstream(path) << text.str();
    GTEST_SKIP() << "wrote " << path;
  }
  std::ifstream in(path);
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(text.str(), golden.str());
  // The story opens with the seats and ends with the order.
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front(),
            "The match begins with 2 coins each: Red, Ana, human; Blue, CPU, computer.");
  EXPECT_EQ(said.back().rfind("The match is over. First: ", 0), 0u) << said.back();
}

TEST(Announcer, PositionsAreCountedFromTheSeatsOwnStart) {
  struct Case {
    int seat, position;
    const char* said;
  };
  const Case cases[] = {{0, -1, "the yard"},       {0, 0, "square 1"},   {2, 26, "square 1"},
                        {3, 39 + 51, "square 52"}, {3, 60, "square 22"}, {1, 100, "home column 1"},
                        {1, 104, "home column 5"}, {1, 105, "home"}};
  for (const Case& c : cases)
    EXPECT_EQ(Announcer::where(c.seat, c.position), c.said) << c.seat << " " << c.position;
}

// Red rolls 2 with coins on its squares 1 and 21; a Green coin stands two cells on (board cell
// 22, a plain square), so Red's coin 2 would capture it.
TEST(Announcer, AChoiceSaysWhereEachCoinWouldLandAndWhatItWouldCapture) {
  Lines said;
  Announcer a([&](const std::string& s) { said.push_back(s); });
  MatchState st = MatchState::forSeats({kModeHuman, kModeComputer, kModeEmpty, kModeEmpty});
  st.coinPosition[0][0] = 0;
  st.coinPosition[0][1] = 20;
  st.coinPosition[1][0] = 22;
  a.onStart(st, test::rulesWith({}, 2));
  said.clear();
  MovableCoins m;
  m.count = 2;
  m.coin[0] = 0;
  m.coin[1] = 1;
  a.onRoll(0, 2);
  a.onResolve(0, 2, m);
  EXPECT_EQ(said, (Lines{"Red rolls 2.",
                         "Choose a coin: coin 1 to square 3; coin 2 to square 23, capturing "
                         "Green coin 1."}));
  Captures k;
  k.count = 1;
  k.coin[0] = {1, 0};
  a.onMove(0, 1, 20, 22, k);
  a.onFinish(0, 1);
  EXPECT_EQ(said.at(2), "Red coin 2 moves to square 23. It captures Green coin 1.");
  EXPECT_EQ(said.at(3), "Red finishes first.");
}

}  // namespace
}  // namespace ludo
