// The ludo-sim command line: good and bad argument lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sim/SimOptions.h"

using ludo::sim::parseSimOptions;
using ludo::sim::SimOptions;
using ludo::sim::SimParse;

namespace {

TEST(SimOptions, DefaultsWithoutArguments) {
  SimParse p = parseSimOptions({});
  ASSERT_EQ(p.outcome, SimParse::kRun);
  const SimOptions& o = p.options;
  EXPECT_EQ(o.matches, 1);
  EXPECT_FALSE(o.hasSeed);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(o.seatModes[s], ludo::sim::kSeatCpu);
  EXPECT_EQ(o.coins, 4);
  EXPECT_EQ(o.startValue, 1);
  // Rule i is character i of the `--rules` word, so these defaults are the same as passing
  // 101101110.
  const bool defaults[9] = {true, false, true, true, false, true, true, true, false};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(o.rules[i], defaults[i]) << "rule " << i;
  EXPECT_FLOAT_EQ(o.speed, 0.4f);
  EXPECT_TRUE(o.traceFile.empty());
  EXPECT_FALSE(o.fast);
}

TEST(SimOptions, EveryOptionTakesItsValue) {
  // Mixes the two spellings, `--name value` and `--name=value`. In `--seed=-7` the value itself
  // starts with a dash and must still be read as a number.
  SimParse p = parseSimOptions({"--matches", "2000", "--seed=-7", "--seats", "human,none,cpu,none",
                                "--coins", "2", "--start=6", "--rules", "010000001", "--speed",
                                "0.84", "--trace", "out.jsonl", "--fast"});
  ASSERT_EQ(p.outcome, SimParse::kRun) << p.error;
  const SimOptions& o = p.options;
  EXPECT_EQ(o.matches, 2000);
  EXPECT_TRUE(o.hasSeed);
  EXPECT_EQ(o.seed, -7);
  const int modes[4] = {ludo::sim::kSeatHuman, ludo::sim::kSeatNone, ludo::sim::kSeatCpu,
                        ludo::sim::kSeatNone};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(o.seatModes[s], modes[s]) << "seat " << s;
  EXPECT_EQ(o.coins, 2);
  EXPECT_EQ(o.startValue, 6);
  // In 010000001 the ones stand at positions 1 and 8, counted from 0.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(o.rules[i], i == 1 || i == 8) << "rule " << i;
  EXPECT_FLOAT_EQ(o.speed, 0.84f);
  EXPECT_EQ(o.traceFile, "out.jsonl");
  EXPECT_TRUE(o.fast);
}

TEST(SimOptions, ComputerLevelsAndTheArena) {
  // In `--cpu=3=easy` the first equals sign ends the option's name and the second parts the seat
  // from the level.
  SimParse p =
      parseSimOptions({"--cpu", "0=hard", "--cpu=3=easy", "--cpu", "0=normal", "--cpu", "2=hard"});
  ASSERT_EQ(p.outcome, SimParse::kRun) << p.error;
  // Levels are stored as easy 0, normal 1 and hard 2. Seat 0 is given hard, then normal, and ends
  // at 1; seat 1 is not named and keeps the default, also 1.
  const int levels[4] = {1, 1, 2, 0};  // a repeated seat keeps its last level
  for (int s = 0; s < 4; ++s) EXPECT_EQ(p.options.cpuLevels[s], levels[s]) << "seat " << s;
  EXPECT_FALSE(p.options.arena);

  SimParse a = parseSimOptions({"--arena", "easy", "--against=hard"});
  ASSERT_EQ(a.outcome, SimParse::kRun) << a.error;
  EXPECT_TRUE(a.options.arena);
  EXPECT_EQ(a.options.arenaLevel, 0);
  EXPECT_EQ(a.options.againstLevel, 2);
}

TEST(SimOptions, RepeatedOptionKeepsTheLastValue) {
  SimParse p = parseSimOptions({"--coins", "2", "--coins", "3"});
  ASSERT_EQ(p.outcome, SimParse::kRun);
  EXPECT_EQ(p.options.coins, 3);
}

TEST(SimOptions, HelpWinsOverEverythingAfterIt) {
  EXPECT_EQ(parseSimOptions({"--help"}).outcome, SimParse::kHelp);
  // `--matches` has already taken its 3 when `-h` is met, and the unknown `--bogus` behind it no
  // longer turns the result into an error.
  EXPECT_EQ(parseSimOptions({"--matches", "3", "-h", "--bogus"}).outcome, SimParse::kHelp);
  EXPECT_NE(ludo::sim::simUsage().find("--trace FILE"), std::string::npos);
}

struct BadCase {
  std::vector<std::string> args;
  const char* mentions;  // the message must name what was wrong
};

TEST(SimOptions, BadArgumentsGiveOneClearMessage) {
  // Ranges are tried one step outside: 1 and 5 coins, start values 0 and 7, rule words of 8 and 10
  // characters. Leading blanks are listed because the C number functions skip white space and
  // would accept them, and nan because it is neither below nor above a bound, so a plain check for
  // too small or too large lets it pass.
  const BadCase cases[] = {
      {{"--bogus"}, "unknown option"},
      {{"matches"}, "unknown option"},
      {{"--matches"}, "needs a value"},
      {{"--matches", "0"}, "--matches"},
      {{"--matches", "12x"}, "--matches"},
      {{"--matches", "99999999999"}, "--matches"},
      {{"--matches", ""}, "--matches"},
      {{"--matches", " 5"}, "--matches"},
      {{"--matches", "\t5"}, "--matches"},
      {{"--seed", "one"}, "--seed"},
      {{"--seed", "1.5"}, "--seed"},
      {{"--seats", "cpu,cpu,cpu"}, "four"},
      {{"--seats", "cpu,cpu,cpu,cpu,cpu"}, "four"},
      {{"--seats", "cpu,CPU,cpu,cpu"}, "CPU"},
      {{"--seats", "cpu,,cpu,cpu"}, "seat word"},
      {{"--seats", "cpu,none,none,none"}, "two seats"},
      {{"--seats", "none,none,none,none"}, "two seats"},
      {{"--coins", "1"}, "--coins"},
      {{"--coins", "5"}, "--coins"},
      {{"--start", "0"}, "--start"},
      {{"--start", "7"}, "--start"},
      {{"--rules", "10110111"}, "--rules"},
      {{"--rules", "1011011100"}, "--rules"},
      {{"--rules", "10110111x"}, "--rules"},
      {{"--speed", "0.2"}, "--speed"},
      {{"--speed", "0.9"}, "--speed"},
      {{"--speed", "nan"}, "--speed"},
      {{"--speed", "0.4s"}, "--speed"},
      {{"--speed", "\n0.4"}, "--speed"},
      {{"--trace="}, "--trace"},
      {{"--fast=1"}, "--fast"},
      {{"--cpu", "4=hard"}, "--cpu"},
      {{"--cpu", "0=Hard"}, "--cpu"},
      {{"--cpu", "0hard"}, "--cpu"},
      {{"--cpu", "0="}, "--cpu"},
      {{"--arena", "expert"}, "--arena"},
      {{"--against", ""}, "--against"},
      {{"--jobs", "0"}, "--jobs"},
      {{"--jobs", "2x"}, "--jobs"},
  };
  for (const BadCase& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    SimParse p = parseSimOptions(c.args);
    EXPECT_EQ(p.outcome, SimParse::kError) << joined;
    // A piece of the message is looked for, so the wording may change as long as that piece stays.
    // The search minds case: for `cpu,CPU,cpu,cpu` the message has to quote CPU.
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << joined << "-> " << p.error;
  }
}

TEST(SimOptions, SpeedRangeEndsAreAccepted) {
  // 0.28 and 0.84 belong to the range but have no exact binary form, so a bounds check that mixes
  // float and double could refuse one of them.
  for (const char* v : {"0.28", "0.84", "0.4"}) {
    EXPECT_EQ(parseSimOptions({"--speed", v}).outcome, SimParse::kRun) << v;
  }
}

TEST(SimOptions, TwoSeatsInPlayIsEnough) {
  // Two is the smallest number of seats in play; one is refused in the bad cases above. The word's
  // position is the seat number, so the empty seats 0 and 2 must not shift the others.
  SimParse p = parseSimOptions({"--seats", "none,human,none,cpu"});
  ASSERT_EQ(p.outcome, SimParse::kRun) << p.error;
  EXPECT_EQ(p.options.seatModes[1], ludo::sim::kSeatHuman);
  EXPECT_EQ(p.options.seatModes[3], ludo::sim::kSeatCpu);
}

}  // namespace
