// The log: lines reach the sink with their exact text, short or long, and a switched-off log
// formats and delivers nothing until it is switched on again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Replaces the global log sink with one that records each line, then logs through the public calls
// and compares the records. The sink and the on/off switch are shared by the whole process, so
// every test must hand both back.
struct Captured {
  int priority;
  std::string tag;
  std::string line;
};

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::setLogSink([this](int p, const std::string& tag, const std::string& line) {
      lines_.push_back({p, tag, line});
    });
  }
  void TearDown() override {
    engine::setLogEnabled(true);
    // The test's sink captures this fixture, so it must be gone before the fixture is destroyed.
    engine::setLogSink(previous_);
  }

  std::vector<Captured> lines_;
  engine::LogSink previous_;
};

TEST_F(LogTest, LinesKeepTheirTextAtEveryLength) {
  const std::string longWord(1000, 'x');
  // The finished line is n + 4 characters long: "[] 7" for 0, and 1004 characters for 1000.
  for (size_t n : {size_t(0), size_t(1), size_t(254), size_t(255), size_t(256), size_t(1000)}) {
    lines_.clear();
    const std::string word = longWord.substr(0, n);
    engine::log("[%s] %d", word.c_str(), 7);
    // Stops the test when nothing was captured, so that lines_[0] is not read from an empty
    // vector.
    ASSERT_EQ(lines_.size(), 1u) << n;
    EXPECT_EQ(lines_[0].line, "[" + word + "] 7") << n;
    EXPECT_EQ(lines_[0].priority, engine::LOG_DEBUG);
    EXPECT_EQ(lines_[0].tag, "");
  }
  lines_.clear();
  engine::logWithTag(engine::LOG_WARN, "ludo", "%s!", longWord.c_str());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].line, longWord + "!");
  EXPECT_EQ(lines_[0].tag, "ludo");
  EXPECT_EQ(lines_[0].priority, engine::LOG_WARN);
}

TEST_F(LogTest, SwitchedOffDropsLinesUntilSwitchedOn) {
  EXPECT_TRUE(engine::isLogEnabled());
  // setLogEnabled returns the state before the call: true here, false when the log is switched on
  // again below.
  EXPECT_TRUE(engine::setLogEnabled(false));
  engine::log("dropped %d", 1);
  engine::logWithTag(engine::LOG_INFO, "t", "dropped %d", 2);
  EXPECT_TRUE(lines_.empty());
  EXPECT_FALSE(engine::setLogEnabled(true));
  engine::log("kept %d", 3);
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_EQ(lines_[0].line, "kept 3");
}

}  // namespace
