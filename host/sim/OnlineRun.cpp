// OnlineRun: ludo-sim's online mode: one seat of a room on a server, played by the computer.
//
// Creates a private room, joins one by its code, takes a quick match, or (with a token file
// that exists) rejoins the room it names; prints "room CODE" once it is in, then plays its
// seat with the computer player of its seat's --cpu level (Normal unless told) until the match
// ends, and prints the match line
// (the room's finishing order, the match's rolls) and the summary line as the local runs do.
// Every event the room sends is checked against the copy's state hash (OnlineSession).
//
// Depends on online/OnlineSession, engine/websocket (when built with it), SimObserver.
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
#include "engine/websocket/LwsWebSocketTransport.h"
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

}  // namespace

int runOnline(const SimOptions& options, std::FILE* out, std::FILE* err, TraceSink* trace) {
  engine::LwsWebSocketTransport transport;
  if (!transport.isRunning()) {
    std::fprintf(err, "ludo-sim: the network library did not start\n");
    return 1;
  }
  SimObserver observer(trace, nullptr, false);
  observer.beginMatch(1);
  SimSeat seat(options, out, err);
  online::OnlineSession session(transport, options.onlineUrl, &seat, &observer);
  session.setPlayer(options.playerName, 1);
  online::RoomConfig config;
  for (int i = 0; i < 9; ++i) config.rules[i] = options.rules[i] ? '1' : '0';
  config.coins = options.coins;
  config.start = options.startValue;
  config.seats = options.roomSeats;

  std::string code;
  std::string token;
  if (readTokenFile(options.tokenFile, code, token)) {
    session.rejoin(code, token);
  } else if (options.onlineHow == SimOptions::kJoin) {
    session.join(options.roomCode);
  } else if (options.onlineHow == SimOptions::kQuick) {
    session.quick(config);
  } else {
    session.create(config);
  }

  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  bool dropped = false;
  while (!seat.ended && !seat.failed) {
    const double now = std::chrono::duration<double>(Clock::now() - begin).count();
    if (now > static_cast<double>(options.timeoutSeconds)) {
      std::fprintf(err, "ludo-sim: no end of the match within %ld s\n", options.timeoutSeconds);
      break;
    }
    session.update(now);
    if (options.dropAfter > 0 && !dropped && session.hashesChecked() >= options.dropAfter) {
      dropped = true;
      session.dropConnection();
    }
    seat.act(session);
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  MatchOutcome outcome;
  outcome.order.assign(seat.order.seat, seat.order.seat + seat.order.count);
  outcome.rolls = session.match().rolls;
  outcome.stuck = !seat.ended;
  if (seat.ended) session.leave();
  for (int i = 0; i < 50 && session.state() != online::OnlineSession::State::Idle &&
                  session.state() != online::OnlineSession::State::Ended;
       ++i) {
    session.update(wall);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::fprintf(out, "%s\n", matchLine(1, outcome).c_str());
  std::fprintf(out, "%s\n", summaryLine(1, wall, outcome.rolls).c_str());
  std::fprintf(out, "hashes checked %ld, differed %d\n", session.hashesChecked(), seat.mismatches);
  return seat.ended && seat.mismatches == 0 ? 0 : 1;
}

#else

int runOnline(const SimOptions& /*options*/, std::FILE* /*out*/, std::FILE* err,
              TraceSink* /*trace*/) {
  std::fprintf(err, "ludo-sim: this build has no online play (libwebsockets was missing)\n");
  return 1;
}

#endif

}  // namespace sim
}  // namespace ludo
