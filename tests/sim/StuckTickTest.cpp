// The tick at which a match counts as stuck: exactly where the test in seconds first holds.
#include <gtest/gtest.h>

#include "host/sim/StuckTick.h"

namespace {

using ludo::sim::stuckAt;
using ludo::sim::stuckTick;

// Starts and rolls as a long run meets them (times that are no exact binary fraction, a first
// match at 0, late matches hours in), and limits down to none at all.
TEST(StuckTick, IsTheFirstTickAtWhichTheTestInSecondsHolds) {
  struct Case {
    double start, lastRoll, limit;
  } cases[] = {
      {0, 0, 600},          {0, 0, 0},        {3022.84, 0, 600},
      {3022.84, 17.3, 600}, {0.1, 0.2, 600},  {123456.789, 2999.999999999, 600},
      {1e-9, 0, 600},       {0.3, 0.7, 1e-9}, {86400.000000001, 0.000000001, 600},
  };
  for (const Case& c : cases) {
    const engine::Ticks t = stuckTick(c.start, c.lastRoll, c.limit);
    SCOPED_TRACE(testing::Message() << c.start << " " << c.lastRoll << " " << c.limit);
    ASSERT_GT(t, 0);
    EXPECT_TRUE(stuckAt(t, c.start, c.lastRoll, c.limit));
    EXPECT_FALSE(stuckAt(t - 1, c.start, c.lastRoll, c.limit));
    // Where seconds and ticks line up, it is the tick right after start + last roll + limit.
    if (c.start == 0 && c.lastRoll == 0) EXPECT_EQ(t, engine::toTicks(c.limit) + 1);
  }
}

}  // namespace
