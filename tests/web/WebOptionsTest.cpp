// The page's options from its address: what each entry sets, and damaged entries left at their
// defaults rather than half read.
#include <gtest/gtest.h>

#include <cmath>

#include "host/web/WebOptions.h"

using ludo_host::parseWebOptions;
using ludo_host::WebOptions;

TEST(WebOptions, EachEntrySetsItsOption) {
  const WebOptions o = parseWebOptions("?match&seed=7&after=2.5&size=432x768");
  EXPECT_TRUE(o.match);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_DOUBLE_EQ(o.after, 2.5);
  EXPECT_EQ(o.width, 432);
  EXPECT_EQ(o.height, 768);

  const WebOptions none = parseWebOptions("");
  EXPECT_FALSE(none.match);
  EXPECT_FALSE(none.seedGiven);
  EXPECT_LT(none.after, 0);
  EXPECT_EQ(none.width, 540);
  EXPECT_EQ(none.height, 960);
}

TEST(WebOptions, DamagedEntriesKeepTheDefaults) {
  const char* cases[] = {
      "?seed=",           "?seed=-1",       "?seed=7x",       "?seed=99999999999",
      "?seed=2147483648", "?after=",        "?after=-1",      "?after=nan",
      "?after=inf",       "?after=2s",      "?after=4000",    "?size=540",
      "?size=540abcx960", "?size=32x960",   "?size=540x5000", "?size=x",
      "?size=+540x960",   "?sizes=100x100", "?&&=&",
  };
  for (const char* query : cases) {
    const WebOptions o = parseWebOptions(query);
    EXPECT_FALSE(o.seedGiven) << query;
    EXPECT_LT(o.after, 0) << query;
    EXPECT_EQ(o.width, 540) << query;
    EXPECT_EQ(o.height, 960) << query;
    EXPECT_FALSE(o.match) << query;
  }
  // The largest seed that fits the game's seed everywhere is taken.
  EXPECT_EQ(parseWebOptions("?seed=2147483647").seed, 2147483647u);
}
