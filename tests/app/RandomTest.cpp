// Random numbers, their draw order on the generator, seeding, the clock and opponent names.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

#include "app/GameController.h"
#include "match/OpponentNames.h"

namespace {

// Draws a set of values from `draw` and returns the distinct ones seen.
template <typename F>
std::set<int> valuesSeen(int times, F draw) {
  std::set<int> seen;
  for (int i = 0; i < times; ++i) seen.insert(draw());
  return seen;
}

TEST(RandomTest, RangeFormYieldsEveryValueOfTheRangeAndNothingElse) {
  srand48(1);
  struct Case {
    int min, max;
  };
  for (const Case c : {Case{1, 6}, Case{0, 0}, Case{0, 1}, Case{-3, 3}, Case{0, 64}}) {
    const std::set<int> seen =
        valuesSeen(5000, [&] { return GameController::getRandom(c.min, c.max); });
    std::set<int> all;
    for (int v = c.min; v <= c.max; ++v) all.insert(v);
    EXPECT_EQ(seen, all) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, EachFormConsumesTheGeneratorAsDocumented) {
  const long seed = 20261223;
  srand48(seed);
  std::vector<long> raw(12);
  for (long& r : raw) r = lrand48();

  srand48(seed);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GameController::getRandom(1, 6), 1 + raw[i] % 6);
  // The step form is one draw over the multiples: 5..23 in fives is 5 x (1..4).
  EXPECT_EQ(GameController::getRandom(5, 23, 5), 5 * (1 + raw[4] % 4));
  EXPECT_EQ(lrand48(), raw[5]);

  // The exclusion form draws until it leaves the list: replay that by hand.
  srand48(seed);
  const std::vector<int> excluded = {1, 2, 3};
  size_t k = 0;
  long expected;
  do {
    expected = 1 + raw[k++] % 6;
  } while (expected <= 3);
  EXPECT_EQ(GameController::getRandom(1, 6, excluded), expected);
  EXPECT_EQ(lrand48(), raw[k]);
}

TEST(RandomTest, ExclusionAndStepForms) {
  srand48(3);
  EXPECT_EQ(valuesSeen(500,
                       [] {
                         return GameController::getRandom(1, 6, {1, 2, 3, 4, 5});
                       }),
            (std::set<int>{6}));
  EXPECT_EQ(valuesSeen(500, [] { return GameController::getRandom(5, 23, 5); }),
            (std::set<int>{5, 10, 15, 20}));
  EXPECT_EQ(valuesSeen(500, [] { return GameController::getRandom(0, 10, 5); }),
            (std::set<int>{0, 5, 10}));
  // Below zero too the multiples stay inside the bounds.
  EXPECT_EQ(valuesSeen(500, [] { return GameController::getRandom(-7, 7, 5); }),
            (std::set<int>{-5, 0, 5}));
  EXPECT_EQ(valuesSeen(500, [] { return GameController::getRandom(-12, -3, 5); }),
            (std::set<int>{-10, -5}));
}

TEST(RandomTest, ArgumentsWithNoAnswerReturnInsteadOfCrashingOrHanging) {
  srand48(4);
  // Every value excluded: one plain draw instead of an endless loop.
  const int all = GameController::getRandom(1, 3, {3, 2, 1, 2});
  EXPECT_GE(all, 1);
  EXPECT_LE(all, 3);
  // An empty range and a zero step would divide by zero.
  EXPECT_EQ(GameController::getRandom(6, 1), 6);
  EXPECT_EQ(GameController::getRandom(4, 9, 0), 4);
  // The widest range must not overflow.
  GameController::getRandom(INT_MIN, INT_MAX);
}

// Runs in a fresh process (the death-test child re-executes this one test), where the
// controller does not exist yet.
TEST(RandomSeedDeathTest, ControllerSeedsTheGeneratorWithTheTimeInSeconds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const time_t before = time(nullptr);
        GameController::getInstance();
        const time_t after = time(nullptr);
        std::vector<int> drawn(8);
        for (int& v : drawn) v = GameController::getRandom(1, 6);
        // Any process seeded in the same second draws the same sequence.
        bool matched = false;
        for (time_t t = before; t <= after && !matched; ++t) {
          srand48(static_cast<long>(t));
          matched = true;
          for (int v : drawn) matched = matched && v == GameController::getRandom(1, 6);
        }
        std::exit(matched ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ClockTest, CurrentTimeMillisIsTheLow32BitsOfTheEpochMilliseconds) {
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const long got = GameController::currentTimeMillis();
  EXPECT_GE(got, INT32_MIN);
  EXPECT_LE(got, INT32_MAX);
  const uint32_t apart = static_cast<uint32_t>(got) - static_cast<uint32_t>(ms);
  EXPECT_LT(apart, 5000u);
}

TEST(OpponentNameTest, FullNamesComeFromThePoolEvenlyOneDrawEach) {
  GameController* gc = GameController::getInstance();
  const auto& pool = ludo::fullNamePool();
  ASSERT_EQ(pool.size(), 65u);
  srand48(11);
  std::map<std::string, int> count;
  for (int i = 0; i < 65 * 100; ++i) ++count[gc->getFBopponentName()];
  EXPECT_EQ(count.size(), 65u);
  for (const auto& [name, n] : count) {
    EXPECT_NE(std::find(pool.begin(), pool.end(), name), pool.end()) << name;
    EXPECT_GT(n, 50) << name;
    EXPECT_LT(n, 150) << name;
  }

  srand48(12);
  const long first = lrand48();
  const long second = lrand48();
  srand48(12);
  EXPECT_EQ(gc->getFBopponentName(), pool[first % 65]);
  EXPECT_EQ(lrand48(), second);
}

TEST(OpponentNameTest, GuestNamesPickASubListHalfTheTimeThenAnEntry) {
  GameController* gc = GameController::getInstance();
  const auto& one = ludo::givenNamePool(1);
  const auto& two = ludo::givenNamePool(2);
  ASSERT_EQ(one.size(), 67u);
  ASSERT_EQ(two.size(), 70u);
  const std::set<std::string> inOne(one.begin(), one.end());
  std::map<std::string, int> perEntry;
  for (const auto& e : one) perEntry[e] = 0;
  // The one entry that stands twice in sub-list 1.
  std::string doubled;
  for (const auto& e : one)
    if (std::count(one.begin(), one.end(), e) == 2) doubled = e;
  ASSERT_FALSE(doubled.empty());

  srand48(13);
  const int calls = 40000;
  int fromOne = 0;
  for (int i = 0; i < calls; ++i) {
    const std::string name = gc->getGuestOpponentName();
    if (inOne.count(name)) {
      ++fromOne;
      ++perEntry[name];
    } else {
      EXPECT_NE(std::find(two.begin(), two.end(), name), two.end()) << name;
    }
  }
  EXPECT_NEAR(fromOne / double(calls), 0.5, 0.02);
  const double single = fromOne / 67.0;
  EXPECT_NEAR(perEntry[doubled] / single, 2.0, 0.4);

  // Two draws per call: the coin flip, then the entry.
  srand48(14);
  const long flip = lrand48();
  const long pick = lrand48();
  const long next = lrand48();
  srand48(14);
  const auto& chosen = flip % 2 == 1 ? one : two;
  EXPECT_EQ(gc->getGuestOpponentName(), chosen[pick % chosen.size()]);
  EXPECT_EQ(lrand48(), next);
}

}  // namespace
