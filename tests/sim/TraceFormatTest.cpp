// The trace records: exact JSON lines for every event kind.
#include <gtest/gtest.h>

#include "host/sim/TraceFormat.h"

using namespace ludo::sim;

namespace {

// Compares each formatter's whole result with a literal, so key order, the lack of spaces and the
// closing newline are all part of the format. Lists are passed as a pointer and a count, and each
// call returns one complete line. A second test covers how a time becomes text.
TEST(TraceFormat, EveryEventKindHasItsExactLine) {
  const int movable[] = {0, 2, 3};
  const CoinRef captured[] = {{2, 1}, {3, 0}};
  const int order[] = {2, 0, 3, 1};
  EXPECT_EQ(traceRoll(1, 2.5, 0, 6), "{\"m\":1,\"t\":2.5,\"ev\":\"roll\",\"seat\":0,\"roll\":6}\n");
  EXPECT_EQ(traceResolve(3, 0, 1, 4, movable, 3),
            "{\"m\":3,\"t\":0,\"ev\":\"resolve\",\"seat\":1,\"roll\":4,\"movable\":[0,2,3]}\n");
  // The count alone decides how much is written: the same array with count 0 gives [].
  EXPECT_EQ(traceResolve(3, 0, 1, 4, movable, 0),
            "{\"m\":3,\"t\":0,\"ev\":\"resolve\",\"seat\":1,\"roll\":4,\"movable\":[]}\n");
  // With a count of 0 the pointer may be null, and the key still appears with an empty list.
  EXPECT_EQ(traceMove(2, 10, 0, 1, -1, 0, nullptr, 0),
            "{\"m\":2,\"t\":10,\"ev\":\"move\",\"seat\":0,\"coin\":1,\"from\":-1,\"to\":0,"
            "\"captured\":[]}\n");
  EXPECT_EQ(traceMove(2, 10, 0, 1, 24, 30, captured, 2),
            "{\"m\":2,\"t\":10,\"ev\":\"move\",\"seat\":0,\"coin\":1,\"from\":24,\"to\":30,"
            "\"captured\":[[2,1],[3,0]]}\n");
  EXPECT_EQ(tracePenalty(1, 0.125, 3, 2, 45),
            "{\"m\":1,\"t\":0.125,\"ev\":\"penalty\",\"seat\":3,\"coin\":2,\"from\":45}\n");
  EXPECT_EQ(traceFinish(1, 0, 2, 1),
            "{\"m\":1,\"t\":0,\"ev\":\"finish\",\"seat\":2,\"place\":1}\n");
  EXPECT_EQ(traceEnd(12, 0, order, 4), "{\"m\":12,\"t\":0,\"ev\":\"end\",\"order\":[2,0,3,1]}\n");
}

TEST(TraceFormat, TimeIsAPlainJsonNumber) {
  // Times are rounded to three decimals without trailing zeros, so 599.9996 becomes 600. Negative
  // zero and infinity both give 0, as JSON cannot express infinity.
  struct Case {
    double t;
    const char* text;
  } cases[] = {{0, "0"},           {-0.0, "0"},      {12.5, "12.5"},
               {3.14159, "3.142"}, {1e6, "1000000"}, {0.0004, "0"},
               {2.0000001, "2"},   {1.0 / 0.0, "0"}, {599.9996, "600"}};
  for (const Case& c : cases) EXPECT_EQ(formatTraceTime(c.t), c.text) << c.t;
}

}  // namespace
