// ludo-sim where things go wrong outside it: numbers written other than as plain decimals, and
// output that cannot be written.
#include <gtest/gtest.h>

#include <cstdio>

#include "SimTestSupport.h"

using ludo::sim::parseSimOptions;
using ludo::sim::SimParse;

TEST(SimFailures, ASpeedIsAPlainDecimalOnly) {
  for (const char* v : {"0x0.6p0", " 0.4", "0.4 ", "+0.4", "4e-1", "0.4.0", ".", "0,4", "inf"}) {
    EXPECT_EQ(parseSimOptions({"--speed", v}).outcome, SimParse::kError) << "'" << v << "'";
  }
  for (const char* v : {".5", "0.50", "0.28"}) {
    EXPECT_EQ(parseSimOptions({"--speed", v}).outcome, SimParse::kRun) << v;
  }
}

TEST(SimFailures, OutputThatCannotBeWrittenFailsTheRun) {
  // Each run's exit status against /dev/full, for the two kinds of output it makes.
  const std::vector<std::vector<std::string>> runs = {{"--fast", "--matches", "2", "--seed", "1"},
                                                      {"--help"}};
  for (const auto& args : runs) {
    FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    char* errBuf = nullptr;
    size_t errSize = 0;
    FILE* err = open_memstream(&errBuf, &errSize);
    const int status = ludo::sim::runSimulation(args, full, err);
    std::fclose(full);
    const std::string errText = simtest::drain(err, &errBuf, &errSize);
    EXPECT_EQ(status, 1) << args[0];
    EXPECT_NE(errText.find("writing the output failed"), std::string::npos) << errText;
  }
}
