// The SQLite settings store: persistence, acknowledged writes surviving SIGKILL, damaged files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/headless/MemoryUserStore.h"
#include "engine/store/SqliteUserStore.h"

using namespace engine;

namespace {

class Store : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "ludo-store-XXXXXX";
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
    dir_ = tmpl;
    path_ = dir_ + "/settings.db";
  }
  void TearDown() override {
    std::string cmd = "rm -rf '" + dir_ + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::vector<std::string> filesInDir() {
    std::vector<std::string> out;
    std::string cmd = "ls -1 '" + dir_ + "'";
    FILE* p = popen(cmd.c_str(), "r");
    char line[512];
    while (p && fgets(line, sizeof line, p)) {
      std::string s(line);
      if (!s.empty() && s.back() == '\n') s.pop_back();
      out.push_back(s);
    }
    if (p) pclose(p);
    return out;
  }
  static std::string integrity(const std::string& path) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
  }
  static std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::string dir_;
  std::string path_;
};

TEST_F(Store, ValuesSurviveAReopenAndAreStoredAsGiven) {
  {
    auto s = SqliteUserStore::open(path_);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getStringForKey("boardNo", "0"), "0");
    EXPECT_TRUE(s->setStringForKey("boardNo", "1"));
    EXPECT_TRUE(s->setStringForKey("guestName", "O'Brien; DROP TABLE kv; --"));
    EXPECT_TRUE(s->setStringForKey("empty", ""));
    EXPECT_TRUE(s->setStringForKey("boardNo", "2"));
    EXPECT_TRUE(s->setStringForKey("gone", "x"));
    EXPECT_TRUE(s->deleteValueForKey("gone"));
  }
  auto s = SqliteUserStore::open(path_);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getStringForKey("boardNo"), "2");
  EXPECT_EQ(s->getStringForKey("guestName"), "O'Brien; DROP TABLE kv; --");
  EXPECT_TRUE(s->hasKey("empty"));
  EXPECT_EQ(s->getStringForKey("empty", "default"), "");
  EXPECT_FALSE(s->hasKey("gone"));
  EXPECT_EQ(s->setAsidePath(), "");
  EXPECT_EQ(integrity(path_), "ok");
}

TEST_F(Store, AcknowledgedWritesSurviveSigkillAtRandomMoments) {
  std::mt19937 rng(20261223);
  const int kRounds = 300;
  const int kKeys = 16;
  // The last acknowledged write index of each key, over all rounds.
  std::vector<long> acked(kKeys, -1);
  long next = 0;
  int killedMidway = 0, wantMidway = 0, ackedTotal = 0;
  for (int round = 0; round < kRounds; ++round) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    long first = next;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pipefd[0]);
      auto s = SqliteUserStore::open(path_);
      if (!s) _exit(3);
      for (long i = first;; ++i) {
        if (!s->setStringForKey("k" + std::to_string(i % kKeys), std::to_string(i))) _exit(4);
        // Only now is the write acknowledged.
        if (write(pipefd[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
      }
    }
    close(pipefd[1]);
    // Let a random number of writes be acknowledged (none: the kill lands in the open), then
    // kill a random moment later, so the kill falls anywhere in a write however fast the disk is.
    std::uniform_int_distribution<int> writes(0, 10), wait(0, 3000);
    int target = writes(rng);
    if (target > 0) ++wantMidway;
    long i;
    long last = first - 1;
    for (int seen = 0;
         seen < target && read(pipefd[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i); ++seen) {
      acked[static_cast<size_t>(i % kKeys)] = i;
      last = i;
      ++ackedTotal;
    }
    usleep(static_cast<useconds_t>(wait(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with " << WEXITSTATUS(status);
    while (read(pipefd[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) {
      acked[static_cast<size_t>(i % kKeys)] = i;
      last = i;
      ++ackedTotal;
    }
    close(pipefd[0]);
    if (last >= first) ++killedMidway;
    next = last + 2;  // a write after the last acknowledged one may or may not have landed

    if (access(path_.c_str(), F_OK) != 0 && last < first)
      continue;  // killed before the file existed
    ASSERT_EQ(integrity(path_), "ok") << "round " << round;
    auto s = SqliteUserStore::open(path_);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->setAsidePath(), "") << "round " << round;
    for (int k = 0; k < kKeys; ++k) {
      if (acked[k] < 0) continue;
      long stored = std::stol(s->getStringForKey("k" + std::to_string(k), "-1"));
      // Never older than the acknowledged value; newer only by the one unacknowledged write.
      ASSERT_GE(stored, acked[k]) << "round " << round << " key " << k;
      ASSERT_LE(stored, last + 1) << "round " << round << " key " << k;
      acked[k] = stored;
    }
  }
  // The kills really landed among the writes, not only before the first one.
  RecordProperty("killedAmongWrites", killedMidway);
  RecordProperty("writesAcknowledged", ackedTotal);
  EXPECT_GE(killedMidway, wantMidway);
  EXPECT_GT(wantMidway, kRounds / 2);
}

TEST_F(Store, DamagedFileIsSetAsideUntouchedAndTheStoreStartsEmpty) {
  struct Case {
    const char* what;
    bool realDatabase;  // else: a file that is no database at all
    bool journal;       // a rollback journal left beside it
  };
  const Case cases[] = {{"not a database", false, false},
                        {"corrupted pages", true, false},
                        {"not a database, with its journal", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.realDatabase) {
      {
        auto s = SqliteUserStore::open(path_);
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < 300; ++i)
          ASSERT_TRUE(s->setStringForKey("key" + std::to_string(i), std::string(200, 'v')));
      }
      // Checkpointed by the close; now scribble over the pages after the header.
      std::string bytes = readAll(path_);
      ASSERT_GT(bytes.size(), 8192u);
      std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(4096);
      std::string junk(bytes.size() - 4096, '\x5a');
      f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    } else {
      std::ofstream(path_, std::ios::binary) << std::string(5000, 'x') << "settings the old way";
    }
    const std::string original = readAll(path_);
    // As a tool in persistent-journal mode leaves it: the header zeroed, so SQLite leaves it
    // alone (a journal that looks hot is played back and deleted before we can see it).
    const std::string journal = std::string(28, '\0') + std::string(700, 'j');
    if (c.journal) std::ofstream(path_ + "-journal", std::ios::binary) << journal;

    std::vector<std::string> lines;
    LogSink old =
        setLogSink([&](int, const std::string&, const std::string& l) { lines.push_back(l); });
    auto s = SqliteUserStore::open(path_);
    setLogSink(old);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->setAsidePath(), "");
    EXPECT_EQ(readAll(s->setAsidePath()), original);
    if (c.journal) {
      EXPECT_EQ(readAll(s->setAsidePath() + "-journal"), journal) << "the journal goes with it";
      EXPECT_NE(access((path_ + "-journal").c_str(), F_OK), 0);
    }
    EXPECT_FALSE(s->hasKey("key1"));
    EXPECT_TRUE(s->setStringForKey("fresh", "1"));
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("damaged"), std::string::npos);
    s.reset();
    EXPECT_EQ(integrity(path_), "ok");
    EXPECT_EQ(SqliteUserStore::open(path_)->getStringForKey("fresh"), "1");
    std::remove(path_.c_str());
    std::remove((path_ + "-wal").c_str());
    std::remove((path_ + "-shm").c_str());
  }
  // Every damaged copy is still there, each under its own name.
  int aside = 0;
  for (const std::string& f : filesInDir())
    if (f.find(".damaged-") != std::string::npos && f.find("-wal") == std::string::npos &&
        f.find("-shm") == std::string::npos && f.find("-journal") == std::string::npos)
      ++aside;
  EXPECT_EQ(aside, 3);
}

TEST_F(Store, APathThatCannotBeOpenedIsLeftAlone) {
  // A folder where the file should be, and a file in a folder that is not there: no store, and
  // nothing moved aside (that is for damaged files only).
  ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
  EXPECT_EQ(SqliteUserStore::open(path_), nullptr);
  EXPECT_EQ(SqliteUserStore::open(dir_ + "/missing/settings.db"), nullptr);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"settings.db"});
}

TEST(MemoryStore, RefusedWritesKeepTheOldValue) {
  MemoryUserStore s;
  EXPECT_TRUE(s.setStringForKey("a", "1"));
  s.setFailWrites(true);
  EXPECT_FALSE(s.setStringForKey("a", "2"));
  EXPECT_EQ(s.getStringForKey("a"), "1");
  EXPECT_EQ(s.getStringForKey("b", "d"), "d");
}

}  // namespace
