// OnlineRun: ludo-sim's online mode: one seat of a room on a server, played by the computer.
//
// Creates a private room, joins one by its code, takes a quick match, or (with a token file
// that exists) rejoins the room it names; prints "room CODE" once it is in, then plays its
// seat with the computer player of its seat's --cpu level (Normal unless told) until the match
// ends, and prints the match line
// (the room's finishing order, the match's rolls) and the summary line as the local runs do.
// Every event the room sends is checked against the copy's state hash (OnlineSession).
//
// Depends on online/OnlineSession, engine/websocket (desktop) or engine/web (browser build)
// when built with them, SimObserver.
// Usage: through runSimulation with --online URL.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "host/sim/MatchOutcome.h"
#include "host/sim/SimObserver.h"
#include "host/sim/SimOptions.h"
#include "host/sim/TraceSink.h"

#ifdef LUDO_WITH_WEBSOCKET
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/web/BrowserWebSocketTransport.h"
#else
#include "engine/websocket/LwsWebSocketTransport.h"
#endif
#include "online/OnlineSession.h"
#include "rules/core/ComputerLevel.h"
#include "rules/core/Finishing.h"
#endif

namespace ludo {
namespace sim {

#ifdef LUDO_WITH_WEBSOCKET

namespace {

class SimSeat : public online::SessionListener {
 public:
  SimSeat(const SimOptions& options, std::FILE* out, std::FILE* err)
      : options_(options), out_(out), err_(err) {}

  void onWelcome(const std::string& code, int seat) override {
    if (!announced_) std::fprintf(out_, "room %s\n", code.c_str());
    announced_ = true;
    std::fflush(out_);
    acted_ = -1;
    (void)seat;
  }
  void onToken(const std::string& code, const std::string& token) override {
    if (options_.tokenFile.empty()) return;
    const std::string tmp = options_.tokenFile + ".new";
    std::FILE* f = std::fopen(tmp.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "%s %s\n", code.c_str(), token.c_str());
    if (std::fclose(f) == 0) std::rename(tmp.c_str(), options_.tokenFile.c_str());
  }
  void onEnd(const FinishingOrder& order) override {
    ended = true;
    this->order = order;
  }
  void onFailure(const std::string& reason) override {
    failed = true;
    std::fprintf(err_, "ludo-sim: %s\n", reason.c_str());
  }
  void onConnection(bool connected) override {
    std::fprintf(err_, "ludo-sim: %s\n",
                 connected ? "back in the room" : "connection lost, rejoining");
  }
  void onHashMismatch(int event) override {
    mismatches++;
    std::fprintf(
        err_, "ludo-sim: the room's state differs from ours after event %d; asking again\n", event);
  }
  void onRefused(const std::string& what, const std::string& reason) override {
    std::fprintf(err_, "ludo-sim: the room refused %s: %s\n", what.c_str(), reason.c_str());
  }

  // Acts for its seat once per state of the copy.
  void act(online::OnlineSession& s) {
    if (options_.idle || !s.started() || ended ||
        s.state() != online::OnlineSession::State::InRoom) {
      return;
    }
    const StepMatch& m = s.match();
    if (m.state.curTurnPlayer != s.seat() || s.hashesChecked() == acted_) return;
    const StepPhase phase = stepPhase(m);
    if (phase == StepPhase::Roll) {
      s.roll();
    } else if (phase == StepPhase::Choose) {
      s.choose(chooseCoin(cpuLevelFromNumber(options_.cpuLevels[s.seat()]), m.state, m.rules));
    } else {
      return;
    }
    acted_ = s.hashesChecked();
  }

  bool ended = false;
  bool failed = false;
  int mismatches = 0;
  FinishingOrder order;

 private:
  const SimOptions& options_;
  std::FILE* out_;
  std::FILE* err_;
  bool announced_ = false;
  long acted_ = -1;
};

bool readTokenFile(const std::string& file, std::string& code, std::string& token) {
  if (file.empty()) return false;
  std::ifstream in(file);
  return static_cast<bool>(in >> code >> token) && code.size() <= 16 && token.size() <= 128;
}

#ifdef __EMSCRIPTEN__
using Transport = engine::web::BrowserWebSocketTransport;
bool transportReady(const Transport&) { return true; }
#else
using Transport = engine::LwsWebSocketTransport;
bool transportReady(const Transport& t) { return t.isRunning(); }
#endif

// One seat's whole run, a step at a time: the desktop loops over step() with a short sleep,
// the browser build (ludo-sim.js under Node) steps from a timer so the host's event loop
// delivers the network's events in between.
class OnlineRun {
 public:
  OnlineRun(const SimOptions& options, std::FILE* out, std::FILE* err, TraceSink* trace)
      : options_(options),
        out_(out),
        err_(err),
        observer_(trace, nullptr, false),
        seat_(options_, out, err),
        session_(transport_, options_.onlineUrl, &seat_, &observer_) {}

  bool ready() const { return transportReady(transport_); }

  void begin() {
    observer_.beginMatch(1);
    session_.setPlayer(options_.playerName, 1);
    online::RoomConfig config;
    for (int i = 0; i < 9; ++i) config.rules[i] = options_.rules[i] ? '1' : '0';
    config.coins = options_.coins;
    config.start = options_.startValue;
    config.seats = options_.roomSeats;
    std::string code;
    std::string token;
    if (readTokenFile(options_.tokenFile, code, token)) {
      session_.rejoin(code, token);
    } else if (options_.onlineHow == SimOptions::kJoin) {
      session_.join(options_.roomCode);
    } else if (options_.onlineHow == SimOptions::kQuick) {
      session_.quick(config);
    } else {
      session_.create(config);
    }
    begin_ = Clock::now();
  }

  // False once the match ended, failed or ran out of time (and from then on).
  bool step() {
    if (seat_.ended || seat_.failed || timedOut_) return false;
    const double now = elapsed();
    if (now > static_cast<double>(options_.timeoutSeconds)) {
      std::fprintf(err_, "ludo-sim: no end of the match within %ld s\n", options_.timeoutSeconds);
      timedOut_ = true;
      return false;
    }
    session_.update(now);
    if (options_.dropAfter > 0 && !dropped_ && session_.hashesChecked() >= options_.dropAfter) {
      dropped_ = true;
      session_.dropConnection();
    }
    seat_.act(session_);
    return true;
  }

  // Leaves the room after its end; true while the goodbye is still on its way.
  bool leaving() {
    if (leaveSteps_ == 0) {
      wall_ = elapsed();
      if (seat_.ended) session_.leave();
    }
    if (session_.state() == online::OnlineSession::State::Idle ||
        session_.state() == online::OnlineSession::State::Ended || ++leaveSteps_ > 50) {
      return false;
    }
    session_.update(wall_);
    return true;
  }

  // Prints the match's lines; the program's status.
  int report() {
    MatchOutcome outcome;
    outcome.order.assign(seat_.order.seat, seat_.order.seat + seat_.order.count);
    outcome.rolls = session_.match().rolls;
    outcome.stuck = !seat_.ended;
    std::fprintf(out_, "%s\n", matchLine(1, outcome).c_str());
    std::fprintf(out_, "%s\n", summaryLine(1, wall_, outcome.rolls).c_str());
    std::fprintf(out_, "hashes checked %ld, differed %d\n", session_.hashesChecked(),
                 seat_.mismatches);
    std::fflush(out_);
    return seat_.ended && seat_.mismatches == 0 ? 0 : 1;
  }

 private:
  using Clock = std::chrono::steady_clock;
  double elapsed() const { return std::chrono::duration<double>(Clock::now() - begin_).count(); }

  const SimOptions options_;
  std::FILE* out_;
  std::FILE* err_;
  Transport transport_;
  SimObserver observer_;
  SimSeat seat_;
  online::OnlineSession session_;
  Clock::time_point begin_ = Clock::now();
  bool dropped_ = false;
  bool timedOut_ = false;
  int leaveSteps_ = 0;
  double wall_ = 0;
};

}  // namespace

#ifdef __EMSCRIPTEN__

int runOnline(const SimOptions& options, std::FILE* out, std::FILE* err, TraceSink* trace) {
  if (trace) {
    std::fprintf(err, "ludo-sim: --trace is not kept in the browser build's online mode\n");
    return 2;
  }
  // Lives until the program exits from its last step.
  auto* run = new OnlineRun(options, out, err, nullptr);
  run->begin();
  emscripten_set_timeout_loop(
      [](double, void* data) -> EM_BOOL {
        auto* r = static_cast<OnlineRun*>(data);
        if (r->step() || r->leaving()) return EM_TRUE;
        // A moment for the last frames (a goodbye, a close) to go out before the exit.
        static int status = 0;
        status = r->report();
        std::fflush(stderr);
        emscripten_set_timeout([](void*) { emscripten_force_exit(status); }, 100, nullptr);
        return EM_FALSE;
      },
      1, run);
  return 0;
}

#else

int runOnline(const SimOptions& options, std::FILE* out, std::FILE* err, TraceSink* trace) {
  OnlineRun run(options, out, err, trace);
  if (!run.ready()) {
    std::fprintf(err, "ludo-sim: the network library did not start\n");
    return 1;
  }
  run.begin();
  while (run.step()) std::this_thread::sleep_for(std::chrono::microseconds(300));
  while (run.leaving()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return run.report();
}

#endif

#else

int runOnline(const SimOptions& /*options*/, std::FILE* /*out*/, std::FILE* err,
              TraceSink* /*trace*/) {
  std::fprintf(err, "ludo-sim: this build has no online play (libwebsockets was missing)\n");
  return 1;
}

#endif

}  // namespace sim
}  // namespace ludo
