// The ludo program where things go wrong outside it: numbers written other than as plain
// decimals, a screenshot that cannot be written whole, and stores that are damaged or locked
// (also from before the launch).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/ludo/HostOptions.h"
#include "host/ludo/VideoDriver.h"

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

TEST(HostFailures, AWindowNobodySeesIsRefusedUnlessAskedForByName) {
  using ludo_host::isUnseenFallback;
  EXPECT_TRUE(isUnseenFallback("offscreen", nullptr));
  EXPECT_TRUE(isUnseenFallback("dummy", ""));
  EXPECT_TRUE(isUnseenFallback("offscreen", "x11,wayland"));
  EXPECT_FALSE(isUnseenFallback("offscreen", "offscreen"));
  EXPECT_FALSE(isUnseenFallback("offscreen", "x11,offscreen"));
  EXPECT_FALSE(isUnseenFallback("x11", nullptr));
  EXPECT_FALSE(isUnseenFallback("wayland", "offscreen"));
}

namespace {

std::string program() {
  const char* bin = std::getenv("LUDO_BINARY_DIR");
  return std::string(bin ? bin : ".") + "/host/ludo/ludo";
}

bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

// A fresh folder per test, inside the build tree.
class HostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
    const char* bin = std::getenv("LUDO_BINARY_DIR");
    std::string pattern = std::string(bin ? bin : ".") + "/host-failures-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) std::system(("chmod -R u+w '" + dir_ + "'; rm -rf '" + dir_ + "'").c_str());
  }
  // The program with the arguments after a shell prefix; stdout and stderr into *output.
  int run(const std::string& prefix, const std::vector<std::string>& args, std::string* output) {
    std::string command = prefix + "'" + program() + "'";
    for (const auto& a : args) command += " '" + a + "'";
    const std::string log = dir_ + "/out.txt";
    const int raw = std::system(("(" + command + ") >'" + log + "' 2>&1").c_str());
    output->clear();
    if (FILE* f = std::fopen(log.c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output->append(buf, n);
      std::fclose(f);
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  std::string dir_;
};

}  // namespace

TEST_F(HostRun, AScreenshotThatIsNotWrittenWholeFails) {
  struct Case {
    const char* what;
    std::string prefix;  // shell words before the program
    std::string file;
  };
  // A file-size limit stands in for a full disk (the signal it raises is ignored, so the
  // write fails as on a full disk).
  const Case cases[] = {
      {"a device that takes no byte", "", "/dev/full"},
      {"a disk that fills up in the picture", "trap '' XFSZ; ulimit -f 8; ", dir_ + "/cut.png"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string out;
    // A store of its own per case: under the file-size limit, a store left by the case before
    // (its WAL index) now and then crashes the leak checker's tracer at exit in a sanitizer
    // build, which has nothing to do with the picture.
    const std::string store = dir_ + "/s" + std::to_string(n++) + ".db";
    EXPECT_EQ(run(c.prefix, {"--screenshot", c.file, "--store", store}, &out), 1) << c.what << "\n"
                                                                                  << out;
    EXPECT_EQ(out.find("wrote"), std::string::npos) << c.what << "\n" << out;
    EXPECT_NE(out.find("cannot write the screenshot"), std::string::npos) << c.what;
    if (c.file != "/dev/full") {
      EXPECT_NE(access(c.file.c_str(), F_OK), 0) << "a cut PNG is left";
    }
  }
}

// The game starts on each store it cannot keep settings in, or that another program holds
// locked: the first frame is drawn and one line says what became of the settings.
TEST_F(HostRun, TheGameStartsOnEveryDamagedOrLockedStore) {
  const std::string store = dir_ + "/settings.db";
  sqlite3* holder = nullptr;  // the other program's connection, holding a write transaction
  auto exec = [](sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  };
  struct Case {
    const char* what;
    std::function<bool()> make;
    const char* says;
  };
  const Case cases[] = {
      {"a folder at the path", [&] { return mkdir(store.c_str(), 0755) == 0; }, "will not be kept"},
      {"a view for kv",
       [&] {
         sqlite3* db = nullptr;
         const bool ok = sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
                         exec(db, "CREATE TABLE t(key, value); CREATE VIEW kv AS SELECT * FROM t");
         sqlite3_close(db);
         return ok;
       },
       "was damaged"},
      {"a store another program holds locked",
       [&] {
         return sqlite3_open(store.c_str(), &holder) == SQLITE_OK &&
                exec(holder, "PRAGMA journal_mode=WAL") &&
                exec(holder, "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, value TEXT)") &&
                exec(holder, "BEGIN IMMEDIATE");
       },
       "locked by another program"},
  };
  for (const Case& c : cases) {
    std::system(("rm -rf '" + store + "'*").c_str());
    ASSERT_TRUE(c.make()) << c.what;
    std::string out;
    const std::string shot = dir_ + "/shot.png";
    EXPECT_EQ(run("", {"--screenshot", shot, "--after", "1", "--store", store}, &out), 0)
        << c.what << "\n"
        << out;
    EXPECT_NE(out.find("wrote"), std::string::npos) << c.what << "\n" << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.what << "\n" << out;
    if (holder) {
      exec(holder, "ROLLBACK");
      sqlite3_close(holder);
      holder = nullptr;
    }
  }
}

// Another process holds the store in exclusive locking mode from before the launch and lets go
// once the game has met the lock (as a second copy of the game, or a backup tool, might): the
// run starts on its defaults, and the settings it writes are in the file afterwards.
TEST_F(HostRun, AStoreLockedAtLaunchTakesTheRunsSettingsOnceFree) {
  const std::string store = dir_ + "/settings.db";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; CREATE TABLE kv (key TEXT PRIMARY KEY NOT "
                           "NULL, value TEXT NOT NULL); INSERT INTO kv VALUES ('boardNo', '2')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    sqlite3* db = nullptr;
    const bool held = sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
                      sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                                   nullptr, nullptr) == SQLITE_OK;
    const char c = held ? 'y' : 'n';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    alarm(20);  // never outlives a test that went wrong; the lock ends with the process
    pause();
    _exit(0);
  }
  close(ready[1]);
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  ASSERT_EQ(c, 'y') << "the other process could not lock the store";
  const std::string command = "'" + program() + "' --screenshot '" + dir_ +
                              "/shot.png' --after 1 --store '" + store + "' 2>&1";
  FILE* game = popen(command.c_str(), "r");
  ASSERT_NE(game, nullptr);
  std::string out;
  char line[4096];
  bool released = false;
  while (std::fgets(line, sizeof line, game)) {
    out += line;
    if (!released && std::string(line).find("UserStore:") != std::string::npos) {
      kill(holder, SIGTERM);  // the game has met the lock (or given the store up)
      released = true;
    }
  }
  const int status = pclose(game);
  kill(holder, SIGTERM);
  waitpid(holder, nullptr, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("locked by another program"), std::string::npos) << out;
  EXPECT_EQ(out.find("will not be kept"), std::string::npos) << out;
  EXPECT_NE(out.find("settings held"), std::string::npos) << out;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = 'gameCounter'", -1, &st, nullptr),
      SQLITE_OK);
  EXPECT_EQ(sqlite3_step(st), SQLITE_ROW) << "the run's settings reached the file";
  sqlite3_finalize(st);
  sqlite3_close(db);
}

// Without a display the game says so and stops, rather than running in a window nobody sees;
// a run that names the driver that draws into memory gets it.
TEST(HostFailures, WithoutADisplayTheGameSaysSoUnlessTheInvisibleDriverIsNamed) {
  const char* bin = std::getenv("LUDO_BINARY_DIR");
  std::string pattern = std::string(bin ? bin : ".") + "/no-display-XXXXXX";
  ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
  const std::string dir = pattern;
  auto run = [&](const std::string& env, std::string* out) {
    const std::string command = "cd '" + dir + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + env +
                                " timeout 60 '" + program() +
                                "' --store s.db --screenshot shot.png >out.txt 2>&1";
    const int raw = std::system(command.c_str());
    out->clear();
    if (FILE* f = std::fopen((dir + "/out.txt").c_str(), "r")) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out->append(buf, n);
      std::fclose(f);
    }
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  std::string out;
  EXPECT_EQ(run("", &out), 1) << out;
  EXPECT_NE(out.find("ludo: cannot open a window (is there a display? try xvfb-run)"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("window,"), std::string::npos) << "no window was shown: " << out;
  EXPECT_NE(access((dir + "/shot.png").c_str(), F_OK), 0);
  // A forced driver that is not there is refused as before.
  EXPECT_EQ(run("SDL_VIDEODRIVER=x11", &out), 1) << out;
  EXPECT_NE(out.find("is there a display?"), std::string::npos) << out;
  EXPECT_EQ(run("SDL_VIDEODRIVER=offscreen", &out), 0) << out;
  EXPECT_EQ(access((dir + "/shot.png").c_str(), F_OK), 0) << out;
  std::system(("rm -rf '" + dir + "'").c_str());
}

// The game starts on damaged data files, as a player would meet them: the picture of a coin cut
// short (which once hung the loader for good), the die's sheet and a sparkle file scribbled.
// The window shows the match; the damaged files are logged and treated as missing.
TEST_F(HostRun, TheGameStartsOnDamagedDataFiles) {
  const char* assets = std::getenv("LUDO_ASSET_DIR");
  ASSERT_NE(assets, nullptr);
  const std::string copy = dir_ + "/assets";
  ASSERT_EQ(std::system(("cp -r '" + std::string(assets) + "' '" + copy + "'").c_str()), 0);
  ASSERT_EQ(truncate((copy + "/piece_0.png").c_str(), 41), 0);
  ASSERT_EQ(truncate((copy + "/dice_ss.plist").c_str(), 300), 0);
  if (FILE* f = std::fopen((copy + "/sparkel1.plist").c_str(), "r+")) {
    std::fputs("<plist><dict><key>speed</key><real>1e39", f);
    std::fclose(f);
  }
  std::string out;
  EXPECT_EQ(run("",
                {"--screenshot", dir_ + "/shot.png", "--after", "3", "--match", "--assets", copy,
                 "--store", dir_ + "/s.db"},
                &out),
            0)
      << out;
  EXPECT_NE(out.find("wrote"), std::string::npos) << out;
  EXPECT_NE(out.find("cannot decode \"piece_0.png\""), std::string::npos) << out;
  EXPECT_NE(out.find("dice_ss.plist"), std::string::npos) << out;
}
