// The ludo program where things go wrong outside it: numbers written other than as plain
// decimals, and a screenshot that cannot be written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/ludo/HostOptions.h"

TEST(HostFailures, SecondsArePlainDecimalsOnly) {
  for (const char* v : {" 2", "2 ", "0x10", "1e1", "+2", "2.5.1", ".", "inf", ""}) {
    const char* argv[] = {"ludo", "--screenshot", "a.png", "--after", v};
    ludo_host::HostOptions o;
    std::string error;
    EXPECT_FALSE(ludo_host::parseHostOptions(5, argv, &o, &error)) << "'" << v << "'";
  }
  for (const char* v : {"2", "0.5", ".5", "60."}) {
    const char* argv[] = {"ludo", "--screenshot", "a.png", "--after", v};
    ludo_host::HostOptions o;
    std::string error;
    EXPECT_TRUE(ludo_host::parseHostOptions(5, argv, &o, &error)) << v << ": " << error;
  }
}
