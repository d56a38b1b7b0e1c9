// Saved matches against SIGKILL of the real program: a seeded match of four computer seats is
// played once without a break; then the same match is played again on its own store and
// SIGKILLed at a random moment (right after a random write of the saved match, or a random
// time after the launch), and the program is started again on that store, where the main
// menu's question is answered yes. From the saved turn on, the resumed match must play exactly
// what the unbroken one played: the same rolls, the same moves and captures, the same passes
// of the die (the match's own log lines, without their times).
//
// LUDO_RESUME_KILLS sets the number of kills (default 2; scripts/killtest --resume runs more);
// LUDO_KILL_SEED the seed of the moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/store/SqliteUserStore.h"
#include "rules/core/SavedMatch.h"
#include "tests/support/LudoProgram.h"

namespace {

int envInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// The match's lines that say what was played, in order.
std::vector<std::string> playLines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (startsWith(line, "dicePoint==") || startsWith(line, "playerCoinTouch") ||
        startsWith(line, "setCoinMovingOff call curTurnPlayer") ||
        startsWith(line, "curTurnPlayer = ") || startsWith(line, "isPlayerWin[") ||
        startsWith(line, "resumed match at pass")) {
      out.push_back(line);
    }
  }
  return out;
}

// The unbroken run's lines after its `pass`-th pass of the die (and that pass's own lines).
std::vector<std::string> afterPass(const std::vector<std::string>& lines, long pass) {
  long seen = 0;
  size_t i = 0;
  for (; i < lines.size() && seen < pass; ++i) {
    if (startsWith(lines[i], "setCoinMovingOff call curTurnPlayer")) ++seen;
  }
  while (i < lines.size() && startsWith(lines[i], "curTurnPlayer = ")) ++i;
  return std::vector<std::string>(lines.begin() + static_cast<long>(i), lines.end());
}

class ResumeKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ludo_test::haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    program_ = ludo_test::ludoProgramPath();
    if (access(program_.c_str(), X_OK) != 0) GTEST_SKIP() << "no ludo program at " << program_;
    scratch_ = std::make_unique<ludo_test::Scratch>("resume-kill");
    ASSERT_FALSE(scratch_->dir.empty());
    dir_ = scratch_->dir;
    // Four computer seats, two coins each, the fastest speed: the match plays itself.
    {
      auto store = engine::SqliteUserStore::open(dir_ + "/start.db");
      ASSERT_NE(store, nullptr);
      for (const char* seat : {"playerMode1", "playerMode2", "playerMode3", "playerMode4"}) {
        store->setStringForKey(seat, "1");
      }
      store->setStringForKey("coinOptions", "2");
      store->setStringForKey("SpeedBar", "0.28");
      store->setStringForKey("guestName", "Ana");
    }
    write("plain.txt", "0 network off\n");
    // The main menu comes 2 s after the launch; its question is up 0.2 s later. Yes is the
    // question's right-hand button, in a 540 x 960 window.
    write("resume.txt", "0 network off\n3 tap 368 593\n");
  }

  void TearDown() override {
    if (scratch_) scratch_->keep = HasFailure();
  }

  void write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ + "/" + file) << text;
  }

  // One run; with killAfterSave > 0 it is SIGKILLed right after that many saved-match writes
  // began, with killAfterMs > 0 after that long. Returns the waitpid status.
  int run(const std::string& store, const std::vector<std::string>& extra, const std::string& err,
          int killAfterSave, int killAfterMs, int* ms = nullptr) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
      dup2(fds[1], 1);
      const int e = open((dir_ + "/" + err).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (e >= 0) dup2(e, 2);
      close(fds[0]);
      std::vector<std::string> args = {program_,      "--store", dir_ + "/" + store,
                                       "--store-log", "--size",  "540x960"};
      args.insert(args.end(), extra.begin(), extra.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(program_.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    const auto start = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
      return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
    };
    std::string pending;
    int saves = 0;
    bool killed = false, eof = false;
    // "savedMatch" as the store log writes a key, in hex.
    const std::string savedKey = "store-begin 73617665644d61746368 ";
    while (!eof) {
      if (elapsedMs() > 240000) {
        ADD_FAILURE() << "a run took four minutes";
        kill(pid, SIGKILL);
        killed = true;
      }
      int timeout = 1000;
      if (!killed && killAfterMs > 0) timeout = std::max(0, killAfterMs - elapsedMs());
      pollfd p{fds[0], POLLIN, 0};
      const int ready = poll(&p, 1, timeout);
      if (ready == 0 && !killed && killAfterMs > 0 && elapsedMs() >= killAfterMs) {
        kill(pid, SIGKILL);
        killed = true;
        continue;
      }
      char buf[4096];
      const ssize_t n = ready > 0 ? read(fds[0], buf, sizeof buf) : 0;
      if (ready > 0 && n <= 0) eof = true;
      if (n > 0) pending.append(buf, static_cast<size_t>(n));
      size_t nl;
      while ((nl = pending.find('\n')) != std::string::npos) {
        const std::string line = pending.substr(0, nl);
        pending.erase(0, nl + 1);
        if (!killed && killAfterSave > 0 && startsWith(line, savedKey.c_str()) &&
            ++saves == killAfterSave) {
          kill(pid, SIGKILL);
          killed = true;
        }
      }
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms) *ms = elapsedMs();
    return status;
  }

  std::unique_ptr<ludo_test::Scratch> scratch_;
  std::string program_, dir_;
};

TEST_F(ResumeKillTest, AResumedMatchPlaysOnAsTheUnbrokenOne) {
  const int kills = envInt("LUDO_RESUME_KILLS", 2);
  std::mt19937 random(static_cast<unsigned>(envInt("LUDO_KILL_SEED", 1)));
  namespace fs = std::filesystem;
  fs::copy_file(dir_ + "/start.db", dir_ + "/plain.db");
  int plainMs = 0;
  const int plain =
      run("plain.db", {"--seed", "5", "--match", "--input", dir_ + "/plain.txt", "--after", "1200"},
          "plain.err", 0, 0, &plainMs);
  ASSERT_TRUE(WIFEXITED(plain) && WEXITSTATUS(plain) == 0) << "status " << plain;
  const std::vector<std::string> unbroken = playLines(dir_ + "/plain.err");
  ASSERT_GT(unbroken.size(), 200u);
  int passes = 0;
  for (const std::string& line : unbroken) {
    passes += startsWith(line, "setCoinMovingOff call curTurnPlayer") ? 1 : 0;
  }

  int compared = 0, beforeFirstSave = 0, ended = 0;
  for (int k = 0; k < kills && !HasFailure(); ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const std::string store = "kill" + std::to_string(k) + ".db";
    fs::copy_file(dir_ + "/start.db", dir_ + "/" + store);
    const bool bySave = k % 2 == 0;
    const int status = run(
        store, {"--seed", "5", "--match", "--input", dir_ + "/plain.txt", "--after", "1200"},
        "killed.err", bySave ? std::uniform_int_distribution<int>(2, passes * 9 / 10)(random) : 0,
        bySave ? 0 : std::uniform_int_distribution<int>(plainMs / 3, plainMs * 9 / 10)(random));
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !bySave) {
      ++ended;  // a slow machine ran the whole match before the moment came
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    long pass = 0;
    {
      auto s = engine::SqliteUserStore::open(dir_ + "/" + store);
      ASSERT_NE(s, nullptr);
      if (!s->hasKey("savedMatch")) {
        ++beforeFirstSave;  // killed before the first turn: nothing to continue
        continue;
      }
      ludo::SavedMatch saved;
      std::string why;
      ASSERT_TRUE(ludo::decodeSavedMatch(s->getStringForKey("savedMatch", ""), saved, &why)) << why;
      pass = saved.passes;
    }
    const int resumed =
        run(store, {"--input", dir_ + "/resume.txt", "--after", "300"}, "resumed.err", 0, 0);
    ASSERT_TRUE(WIFEXITED(resumed) && WEXITSTATUS(resumed) == 0) << "status " << resumed;
    std::vector<std::string> lines = playLines(dir_ + "/resumed.err");
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines[0],
              "resumed match at pass " + std::to_string(pass) + lines[0].substr(lines[0].find(',')))
        << "the resumed match did not start at the saved pass";
    lines.erase(lines.begin());
    const std::vector<std::string> expected = afterPass(unbroken, pass);
    ASSERT_GT(lines.size(), 40u) << "the resumed match played too little to compare";
    ASSERT_GE(expected.size(), lines.size()) << "the unbroken run ended before the resumed one";
    // The resumed run stops in the middle of a turn; everything it played must match.
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i], expected[i]) << "line " << i << " after the resume at pass " << pass;
    }
    compared += static_cast<int>(lines.size());
  }
  std::printf(
      "resume kill test: %d runs, %d killed before the first save, %d ended before their moment, "
      "%d lines after the resumes equal the unbroken run's\n",
      kills, beforeFirstSave, ended, compared);
}

}  // namespace
