// Kills of the real program: the desktop program runs on one store with --store-log while a
// script of taps changes settings on the guest profile and the setup screen, and is SIGKILLed at
// random moments (right after a random one of its writes began, or after a random delay from its
// launch). After each kill the store must open without being set aside as damaged, pass SQLite's
// integrity check, and hold for every key the value of its last finished write, or that of a write
// begun after it. The next run starts on the same store.
//
// LUDO_KILLS sets the number of kills (default 8; scripts/killtest runs 300); LUDO_KILL_SEED the
// seed of the moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/store/SqliteUserStore.h"
#include "tests/support/LudoProgram.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

std::string unhex(const std::string& hex) {
  if (hex == "-") return std::string();
  std::string out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  return out;
}

// What must be in the store for one key: the last finished write, and writes begun after it.
struct Expected {
  bool known = false;  // the key has a value the store must hold
  std::string value;
  std::vector<std::string> begun;
};

struct RunResult {
  int finished = 0;     // store-done lines read
  int begun = 0;        // store-begin lines read
  int ms = 0;           // from the start to the end of its output
  bool killed = false;  // we sent SIGKILL before the program ended
  int status = 0;       // waitpid status
};

// The last few thousand bytes of a file.
std::string tail(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return "(none)";
  std::string text;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return text.size() > 3000 ? text.substr(text.size() - 3000) : text;
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ludo_test::haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    program_ = ludo_test::ludoProgramPath();
    if (access(program_.c_str(), X_OK) != 0) GTEST_SKIP() << "no ludo program at " << program_;
    scratch_ = std::make_unique<ludo_test::Scratch>("kill-test");
    ASSERT_FALSE(scratch_->dir.empty());
    dir_ = scratch_->dir;
    store_ = dir_ + "/settings.db";
    script_ = dir_ + "/taps.txt";
    std::FILE* f = std::fopen(script_.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Play from the main menu; with no guest name yet the guest profile comes first (two
    // avatar steps, a name, OK), else these taps land on the setup screen's rule rows. Then
    // ten picks a second on the setup screen of a 540 x 960 window: seats, boards, the speed
    // slider, start values, coin counts and rule switches, each written to the store at once.
    std::fprintf(f,
                 "0 network off\n2.5 tap 270 480\n3.5 tap 320 515\n4 tap 320 515\n"
                 "4.5 tap 270 620\n5 text \"Ana\"\n5.5 key enter\n6.5 tap 270 761\n");
    const int picks[][2] = {{55, 80},   {140, 80},  {55, 165},  {140, 165}, {277, 128}, {425, 128},
                            {195, 345}, {255, 345}, {313, 345}, {373, 345}, {433, 345}, {493, 345},
                            {237, 415}, {296, 415}, {357, 415}, {495, 495}, {495, 565}, {495, 635},
                            {495, 705}, {495, 775}, {240, 277}, {330, 277}, {420, 277}, {480, 277}};
    std::mt19937 pick(7);
    for (int i = 0; i < 300; ++i) {
      const auto& p = picks[pick() % (sizeof picks / sizeof picks[0])];
      std::fprintf(f, "%.1f tap %d %d\n", 8.0 + i * 0.1, p[0], p[1]);
    }
    std::fclose(f);
  }

  // One run of the program; kills it after its `afterBegin`-th write began (if > 0) or after
  // `afterMs` milliseconds, and folds every log line into `expected`.
  RunResult runOnce(int afterBegin, int afterMs, std::mt19937* random) {
    RunResult result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(pipeFds[1], 1);
      const int err = open((dir_ + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
      if (err >= 0) dup2(err, 2);
      close(pipeFds[0]);
      execl(program_.c_str(), program_.c_str(), "--store", store_.c_str(), "--store-log", "--input",
            script_.c_str(), "--size", "540x960", static_cast<char*>(nullptr));
      std::fprintf(stderr, "kill test: cannot start %s: %s\n", program_.c_str(),
                   std::strerror(errno));
      _exit(127);
    }
    close(pipeFds[1]);
    const auto start = std::chrono::steady_clock::now();
    std::string pending;
    int begun = 0;
    bool eof = false;
    while (!eof) {
      const int elapsed = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               std::chrono::steady_clock::now() - start)
                                               .count());
      if (elapsed > 60000) {
        ADD_FAILURE() << "the program ran for a minute without ending";
        kill(pid, SIGKILL);
        result.killed = true;
      }
      int timeout = 1000;
      if (!result.killed && afterBegin <= 0) timeout = std::max(0, afterMs - elapsed);
      pollfd p{pipeFds[0], POLLIN, 0};
      const int ready = poll(&p, 1, timeout);
      if (ready == 0 && !result.killed && afterBegin <= 0) {
        kill(pid, SIGKILL);
        result.killed = true;
        continue;
      }
      char buf[4096];
      const ssize_t n = ready > 0 ? read(pipeFds[0], buf, sizeof buf) : 0;
      if (ready > 0 && n <= 0) eof = true;
      if (n > 0) pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        char what[32], key[512], value[4096];
        if (std::sscanf(line.c_str(), "%31s %511s %4095s", what, key, value) != 3) continue;
        const std::string k = unhex(key), v = unhex(value);
        const std::string w = what;
        if (w == "store-begin") {
          expected_[k].begun.push_back(v);
          ++begun;
          if (!result.killed && afterBegin > 0 && begun == afterBegin) {
            // A moment inside the write or just after it.
            std::uniform_int_distribution<int> us(0, 3000);
            usleep(static_cast<useconds_t>(us(*random)));
            kill(pid, SIGKILL);
            result.killed = true;
          }
        } else if (w == "store-done") {
          Expected& e = expected_[k];
          e.known = true;
          e.value = v;
          e.begun.clear();
          ++result.finished;
        }
      }
    }
    close(pipeFds[0]);
    waitpid(pid, &result.status, 0);
    result.begun = begun;
    result.ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now() - start)
                                     .count());
    return result;
  }

  // The store after a kill: opens undamaged, passes the integrity check, holds what it must.
  void checkStore(int kill) {
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open_v2(store_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK)
          << "kill " << kill;
      sqlite3_stmt* st = nullptr;
      ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr), SQLITE_OK);
      ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
      EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok")
          << "kill " << kill;
      sqlite3_finalize(st);
      sqlite3_close(db);
    }
    auto store = engine::SqliteUserStore::open(store_);
    ASSERT_NE(store, nullptr) << "kill " << kill;
    EXPECT_EQ(store->setAsidePath(), "") << "kill " << kill << ": the store was set aside";
    for (auto& [key, e] : expected_) {
      const bool has = store->hasKey(key);
      const std::string stored = store->getStringForKey(key, "");
      bool allowed = e.known ? has && stored == e.value : !has;
      for (const std::string& v : e.begun) allowed = allowed || (has && stored == v);
      EXPECT_TRUE(allowed) << "kill " << kill << ": " << key << " holds '" << stored
                           << "', its last finished write was '" << e.value << "'";
      // From here on the store's value is the one to keep.
      e.known = has;
      e.value = stored;
      e.begun.clear();
    }
  }

  std::unique_ptr<ludo_test::Scratch> scratch_;
  std::string program_, dir_, store_, script_;
  std::map<std::string, Expected> expected_;
};

TEST_F(KillTest, EveryFinishedWriteSurvivesASigkillAtARandomMoment) {
  const int kills = envInt("LUDO_KILLS", 8);
  std::mt19937 random(static_cast<unsigned>(envInt("LUDO_KILL_SEED", 1)));
  int killed = 0, midWrites = 0, finishedWrites = 0;
  // The moments spread over a whole run: its writes and its time, as the last run that was not
  // killed had them (about 500 writes in a second or two at first).
  int fullWrites = 500, fullMs = 1300;
  for (int i = 0; i < kills && !HasFailure(); ++i) {
    std::uniform_int_distribution<int> nth(1, fullWrites), ms(0, fullMs * 19 / 20);
    const bool byWrite = i % 2 == 0;
    const RunResult run = runOnce(byWrite ? nth(random) : 0, byWrite ? 0 : ms(random), &random);
    const bool sigkilled = WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL;
    const bool ended = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    ASSERT_TRUE(sigkilled || ended)
        << "run " << i << " ended otherwise (status " << run.status << "); its stderr ends:\n"
        << tail(dir_ + "/stderr.txt");
    killed += sigkilled;
    if (ended && run.begun > 0) {
      fullWrites = run.begun;
      fullMs = std::max(50, run.ms);
    }
    finishedWrites += run.finished;
    for (const auto& kv : expected_) midWrites += !kv.second.begun.empty();
    checkStore(i);
  }
  std::printf(
      "kill test: %d runs, %d SIGKILLed (%d with a write begun and not finished), "
      "%d finished writes checked\n",
      kills, killed, midWrites, finishedWrites);
}

}  // namespace
