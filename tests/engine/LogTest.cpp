// The log: lines reach the sink with their exact text, short or long, and a switched-off log
// formats and delivers nothing until it is switched on again; text from outside is made safe
// for one line, and an address loses its password.
#include <gtest/gtest.h>

#include <string>
#include <utility>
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

TEST(LogSafe, OutsideTextCannotStartALineOrMoveTheTerminal) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"Ana", "Ana"},
      {"", ""},
      {"\x1b[2J\nkit: facebook login: forged line",
       "\\x1b[2J\\x0akit: facebook login: forged line"},
      {"a\rb\tc\x7f\x01", "a\\x0db\\x09c\\x7f\\x01"},
      {std::string("nul\0in", 6), "nul\\x00in"},
      {"\xc2\x9b"
       "2J C1 CSI",
       "\\x9b2J C1 CSI"},                                    // U+009B
      {"caf\xc3\xa9 \xc2\xa0ok", "caf\xc3\xa9 \xc2\xa0ok"},  // é and a no-break space stay
      {"back\\x1b", "back\\\\x1b"},                          // a written \x1b is not an escape
  };
  for (const auto& c : cases) EXPECT_EQ(engine::logSafe(c.in), c.out) << c.in;
}

TEST(LogSafe, LongTextIsCutOnACharacterAndSaysItsLength) {
  EXPECT_EQ(engine::logSafe(std::string(10, 'x'), 10), std::string(10, 'x'));
  EXPECT_EQ(engine::logSafe(std::string(11, 'x'), 10),
            std::string(10, 'x') + "... (11 bytes in all)");
  // "é" is two bytes: a cut through it drops it whole.
  EXPECT_EQ(engine::logSafe("abcdefghi\xc3\xa9z", 10), "abcdefghi... (12 bytes in all)");
  EXPECT_EQ(engine::logSafe("abcdefgh\xc3\xa9z", 10), "abcdefgh\xc3\xa9... (11 bytes in all)");
  EXPECT_EQ(engine::logSafe(std::string(70000, '{')).size(),
            engine::kLogValueMaxBytes + std::string("... (70000 bytes in all)").size());
}

TEST(LogSafe, AnAddressLosesItsUserinfo) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://user:hunter2@127.0.0.1:9/", "http://127.0.0.1:9/"},
      {"https://a@b@127.0.0.1/x?q=1@2", "https://127.0.0.1/x?q=1@2"},
      {"http://hunter2@127.0.0.1", "http://127.0.0.1"},
      {"http://127.0.0.1:9/me?mail=a@b", "http://127.0.0.1:9/me?mail=a@b"},
      {"http://127.0.0.1/#x@y", "http://127.0.0.1/#x@y"},
      {"not an address", "not an address"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(engine::logSafeUrl(in), out) << in;
  EXPECT_EQ(engine::logSafeUrl("http://u:p@h/\n"), "http://h/\\x0a");
}

}  // namespace
