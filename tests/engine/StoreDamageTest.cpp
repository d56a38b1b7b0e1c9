// The settings store a desktop host installs, on stores that are damaged, odd or locked: the
// game always gets a store, starts on its defaults where nothing can be read, keeps the run's
// values in memory, and never touches a damaged file beyond setting it aside.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/PersistentUserStore.h"

using engine::PersistentUserStore;
using engine::SqliteUserStore;

namespace {

std::string readAll(const std::string& path) {
  if (std::filesystem::is_directory(path)) return "(a folder)";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void sql(const std::string& path, const char* text) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* err = nullptr;
  EXPECT_EQ(sqlite3_exec(db, text, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
  sqlite3_free(err);
  sqlite3_close(db);
}

std::string query(const std::string& path, const char* text) {
  sqlite3* db = nullptr;
  std::string out = "?";
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, text, -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

// Runs fn in a child process that cannot write where its owner could (a read-only folder means
// nothing to root, so root drops to the unprivileged "nobody" first); "" means it passed.
std::string inUnprivilegedChild(const std::function<std::string()>& fn) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return "no pipe";
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipefd[0]);
    std::string verdict;
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) verdict = "cannot drop root";
    if (verdict.empty()) verdict = fn();
    if (write(pipefd[1], verdict.data(), verdict.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipefd[1]);
  std::string verdict;
  char buf[256];
  ssize_t n;
  while ((n = read(pipefd[0], buf, sizeof buf)) > 0) verdict.append(buf, static_cast<size_t>(n));
  close(pipefd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + verdict;
  return verdict;
}

class StoreDamage : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = ::testing::TempDir() + "ludo-store-damage-XXXXXX";
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
    dir_ = tmpl;
    chmod(dir_.c_str(), 0755);  // the unprivileged child must reach into it
    old_ = engine::setLogSink(
        [this](int, const std::string&, const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    engine::setLogSink(old_);
    std::error_code ignored;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_, ignored))
      chmod(e.path().c_str(), 0755);
    std::filesystem::remove_all(dir_, ignored);
  }
  std::vector<std::string> files(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  int linesWith(const std::string& text) {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(text) != std::string::npos;
    return n;
  }

  std::string dir_;
  std::vector<std::string> lines_;
  engine::LogSink old_;
};

// Stores the game cannot keep anything in: it starts on its defaults, the run's values stay
// in memory, one line says why, and whatever is at the path is left exactly as it was.
TEST_F(StoreDamage, AStoreThatCannotBeUsedKeepsTheRunInMemoryAndTouchesNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::string& folder, const std::string& path)> make;
    const char* why;  // in the one line
  };
  const Case cases[] = {
      {"a folder at the store's path",
       [](const std::string&, const std::string& path) { mkdir(path.c_str(), 0755); },
       "is a folder"},
      {"a sound store in a read-only folder",
       [](const std::string& folder, const std::string& path) {
         {
           auto s = SqliteUserStore::open(path);
           ASSERT_NE(s, nullptr);
           ASSERT_TRUE(s->setStringForKey("boardNo", "1"));
         }
         chmod(path.c_str(), 0644);
         chmod(folder.c_str(), 0555);
       },
       "cannot be used"},
      {"a damaged file in a read-only folder",
       [](const std::string& folder, const std::string& path) {
         std::ofstream(path, std::ios::binary) << std::string(3000, '\x17') << "damaged";
         chmod(path.c_str(), 0644);
         chmod(folder.c_str(), 0555);
       },
       "damaged and cannot be moved aside"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string folder = dir_ + "/case" + std::to_string(++n);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/settings.db";
    c.make(folder, path);
    const std::vector<std::string> before = files(folder);
    const std::string bytes = readAll(path);
    const std::string why = c.why;
    const std::string verdict = inUnprivilegedChild([&]() -> std::string {
      std::vector<std::string> lines;
      engine::setLogSink(
          [&lines](int, const std::string&, const std::string& l) { lines.push_back(l); });
      auto store = PersistentUserStore::open(path);
      if (!store) return "no store";
      if (store->isKept()) return "the store says it keeps the settings";
      if (store->hasKey("boardNo")) return "a value was read";
      if (store->setStringForKey("boardNo", "1")) return "a write says it was kept";
      if (store->getStringForKey("boardNo", "0") != "1") return "the run lost its value";
      store.reset();
      if (lines.size() != 1) return "log lines: " + std::to_string(lines.size());
      if (lines[0].find("will not be kept") == std::string::npos ||
          lines[0].find(why) == std::string::npos)
        return "log line: " + lines[0];
      return "";
    });
    EXPECT_EQ(verdict, "");
    EXPECT_EQ(files(folder), before);
    EXPECT_TRUE(readAll(path) == bytes) << "the file at the path was changed";
  }
}

// A database that is sound but whose kv is not a key-value table we can write: set aside like
// a damaged file, and a fresh store is kept from then on.
TEST_F(StoreDamage, AForeignKvIsSetAsideAndAFreshStoreKept) {
  struct Case {
    const char* what;
    const char* schema;
  };
  const Case cases[] = {
      {"a view", "CREATE TABLE t(key TEXT, value TEXT); CREATE VIEW kv AS SELECT * FROM t;"},
      {"another table", "CREATE TABLE kv(id INTEGER PRIMARY KEY, payload BLOB);"},
      {"a column nothing fills", "CREATE TABLE kv(key TEXT, value TEXT, owner TEXT NOT NULL);"},
      {"an index of that name", "CREATE TABLE t(a); CREATE INDEX kv ON t(a);"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_ + "/foreign" + std::to_string(++n) + ".db";
    sql(path, c.schema);
    const std::string bytes = readAll(path);
    {
      auto store = PersistentUserStore::open(path);
      ASSERT_TRUE(store->isKept());
      ASSERT_NE(store->file()->setAsidePath(), "");
      EXPECT_TRUE(readAll(store->file()->setAsidePath()) == bytes) << "set aside as it was";
      EXPECT_TRUE(store->setStringForKey("boardNo", "1"));
    }
    EXPECT_EQ(SqliteUserStore::open(path)->getStringForKey("boardNo"), "1");
  }
}

TEST_F(StoreDamage, AKvWithoutAPrimaryKeyGrowsNoDuplicates) {
  const std::string path = dir_ + "/nokey.db";
  sql(path,
      "CREATE TABLE kv(key TEXT, value TEXT);"
      "INSERT INTO kv VALUES('boardNo', '0'), ('boardNo', '0');");
  for (int start = 0; start < 3; ++start) {
    auto store = SqliteUserStore::open(path);
    ASSERT_NE(store, nullptr);
    for (const char* key : {"boardNo", "coinOptions", "guestName"})
      ASSERT_TRUE(store->setStringForKey(key, std::to_string(start)));
    ASSERT_TRUE(store->deleteValueForKey("guestName"));
  }
  EXPECT_EQ(query(path, "SELECT count(*) FROM kv WHERE key = 'coinOptions'"), "1");
  EXPECT_EQ(query(path, "SELECT count(*) FROM kv WHERE key = 'guestName'"), "0");
  // The two old rows of one key are both updated, so they never disagree.
  EXPECT_EQ(query(path, "SELECT count(DISTINCT value) FROM kv WHERE key = 'boardNo'"), "1");
  EXPECT_EQ(SqliteUserStore::open(path)->getStringForKey("boardNo"), "2");
}

// Another program holds a write transaction: nothing waits on it beyond a first short try,
// the run keeps every value, and the held values go in once the store is free.
TEST_F(StoreDamage, ALockedStoreHoldsTheValuesAndWritesThemWhenFree) {
  const std::string path = dir_ + "/locked.db";
  { ASSERT_NE(SqliteUserStore::open(path), nullptr); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  auto store = PersistentUserStore::open(path);
  ASSERT_TRUE(store->isKept());
  for (int i = 0; i < 25; ++i)
    EXPECT_FALSE(store->setStringForKey("k" + std::to_string(i), std::to_string(i)));
  EXPECT_EQ(store->getStringForKey("k24"), "24");
  EXPECT_EQ(store->pendingCount(), 25u);
  EXPECT_FALSE(store->retryPending());
  EXPECT_EQ(linesWith("locked by another program"), 1) << "said once, not per write";
  EXPECT_EQ(query(path, "SELECT count(*) FROM kv"), "0");

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_TRUE(store->retryPending());
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_EQ(query(path, "SELECT count(*) FROM kv"), "25");

  // Locked again until the end of the run: the held values are named as lost.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store->setStringForKey("k3", "changed"));
  EXPECT_FALSE(store->deleteValueForKey("k4"));
  EXPECT_EQ(linesWith("locked by another program"), 2) << "a second lock is said again";
  store.reset();
  EXPECT_EQ(linesWith("2 settings could not be written"), 1);
  EXPECT_EQ(linesWith("lost: k3, k4"), 1);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(SqliteUserStore::open(path)->getStringForKey("k3"), "3");
}

}  // namespace

// Another program holds the store in exclusive locking mode from before the start: the game
// starts on its defaults (nothing can be read), holds the run's writes, and once the lock
// ends opens the file and writes them; what the file held and the run did not change stays.
TEST_F(StoreDamage, AStoreLockedAtTheStartIsOpenedOnceFree) {
  const std::string path = dir_ + "/locked-at-start.db";
  {
    auto s = SqliteUserStore::open(path);
    ASSERT_TRUE(s->setStringForKey("boardNo", "2"));
    ASSERT_TRUE(s->setStringForKey("guestName", "Ana"));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                         nullptr),
            SQLITE_OK);

  auto store = PersistentUserStore::open(path);
  ASSERT_TRUE(store->isKept()) << "a lock is not a reason to give the store up";
  EXPECT_EQ(store->getStringForKey("boardNo", "0"), "0");
  EXPECT_FALSE(store->setStringForKey("boardNo", "3"));
  EXPECT_FALSE(store->setStringForKey("SpeedBar", "0.84"));
  EXPECT_FALSE(store->retryPending());
  EXPECT_EQ(store->getStringForKey("SpeedBar"), "0.84");
  EXPECT_EQ(store->pendingCount(), 2u);
  EXPECT_EQ(linesWith("locked by another program"), 1);
  EXPECT_EQ(linesWith("will not be kept"), 0);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);  // exclusive locking mode holds the lock until the connection ends
  EXPECT_TRUE(store->retryPending());
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_EQ(store->getStringForKey("guestName"), "Ana") << "the file's values once it is open";
  EXPECT_EQ(store->getStringForKey("boardNo"), "3") << "the run's change stands";
  EXPECT_EQ(linesWith("wrote the 2 settings held"), 1);
  EXPECT_TRUE(store->setStringForKey("diceType", "1"));
  store.reset();
  EXPECT_EQ(query(path, "SELECT value FROM kv WHERE key = 'boardNo'"), "3");
  EXPECT_EQ(query(path, "SELECT value FROM kv WHERE key = 'SpeedBar'"), "0.84");
  EXPECT_EQ(query(path, "SELECT value FROM kv WHERE key = 'diceType'"), "1");
}

// A store in rollback-journal mode (made by another tool) that another program is writing
// at the start cannot be switched to write-ahead logging yet, but it can be read: the game
// starts on its values and switches it once it is free.
TEST_F(StoreDamage, ARollbackStoreBeingWrittenAtTheStartIsReadAtOnce) {
  const std::string path = dir_ + "/rollback.db";
  sql(path,
      "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
      "INSERT INTO kv VALUES ('boardNo', '2');");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto store = PersistentUserStore::open(path);
  EXPECT_EQ(linesWith("locked by another program"), 1);
  EXPECT_EQ(store->getStringForKey("boardNo"), "2");
  EXPECT_FALSE(store->setStringForKey("boardNo", "4"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->retryPending());
  store.reset();
  EXPECT_EQ(query(path, "SELECT value FROM kv WHERE key = 'boardNo'"), "4");
  EXPECT_EQ(query(path, "PRAGMA journal_mode"), "wal");
}
