// OnlineSession: the game's side of one online room, over a WebSocketTransport.
//
// Matchmaking first (an HTTP POST to the server: create a private room, join one by its code,
// or quick match), then a WebSocket to the process holding the room (RoomFrames). The room
// decides; the session sends intents (roll, choose, start, leave) and applies every event the
// room sends to its own copy of the match through the rule core's pending-choice step, checking
// the room's state hash after each one; when they differ it says so (onHashMismatch) and asks
// the room for its whole state again. A connection lost before the end is taken up again by
// itself: joins by the same code with the seat token, with growing pauses, for at most
// `kRejoinSeconds`; the token is handed to the listener (onToken) so a restarted program can
// rejoin too (rejoin()).
//
// Everything happens in update(), which the game calls on its main thread in the frame step
// with its clock: the transport's events are read there and the listener is called there.
//
// Depends on engine/core WebSocketTransport, rules/core PendingStep and StateHash, RoomFrames,
// RapidJSON. Usage:
//   OnlineSession s(transport, "ws://127.0.0.1:2567", &listener);
//   s.setPlayer("Ann", 2); s.join("K7M2QX"); ... each frame: s.update(now);
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/WebSocketTransport.h"
#include "rules/core/MatchObserver.h"
#include "rules/core/PendingStep.h"

namespace ludo {
namespace online {

constexpr int kProtocolVersion = 1;
constexpr double kRejoinSeconds = 90.0;

struct RoomConfig {
  std::string rules = "101101110";
  int coins = 4;
  int start = 1;
  int seats = 2;
};

struct SeatInfo {
  std::string kind = "empty";  // "open", "human", "computer" or "empty"
  std::string name;
  int avatar = 1;
  bool away = false;
};

struct RoomFrame;

class SessionListener {
 public:
  virtual ~SessionListener() = default;
  virtual void onWelcome(const std::string& /*code*/, int /*seat*/) {}
  // The seat token of this room: keep it to rejoin after a restart.
  virtual void onToken(const std::string& /*code*/, const std::string& /*token*/) {}
  virtual void onPlayers(const std::array<SeatInfo, 4>& /*seats*/, bool /*started*/) {}
  virtual void onStart() {}
  // A roll ('r') or a choice ('c') applied to the copy; the copy's observer has its events.
  virtual void onStep(char /*kind*/, int /*seat*/, int /*value*/) {}
  virtual void onEnd(const FinishingOrder& /*order*/) {}
  virtual void onRefused(const std::string& /*what*/, const std::string& /*reason*/) {}
  // Getting in (or back in) failed for good: the reason, in words the player can read.
  virtual void onFailure(const std::string& /*reason*/) {}
  // False: the connection was lost and the session is getting back in; true: it is back.
  virtual void onConnection(bool /*connected*/) {}
  virtual void onHashMismatch(int /*event*/) {}
  // The copy was built again from the room's whole state (a welcome or a state answer), with
  // every event of the room's history applied.
  virtual void onRebuilt() {}
};

class OnlineSession {
 public:
  enum class State { Idle, Matchmaking, Connecting, InRoom, Rejoining, Ended, Failed };

  // `serverUrl` is ws://HOST:PORT (or wss://); matchmaking goes to the same host over http(s).
  // Several addresses may be given, separated by commas: when one cannot be reached the next
  // is asked (any process of the set can find, and restore, any room).
  OnlineSession(engine::WebSocketTransport& transport, std::string serverUrl,
                SessionListener* listener, MatchObserver* observer = nullptr);

  void setPlayer(const std::string& name, int avatar);
  void create(const RoomConfig& config);
  void join(const std::string& code);
  void quick(const RoomConfig& config);
  // Back into a room with the seat token kept from an earlier run.
  void rejoin(const std::string& code, const std::string& token);

  void roll();
  void choose(int coin);
  void start();
  void leave();
  // Drops the connection without a word (tests: what a lost network does).
  void dropConnection();

  // Reads the transport's events and acts on them; `now` in seconds from any fixed start.
  void update(double now);

  State state() const { return state_; }
  const std::string& code() const { return code_; }
  const std::string& token() const { return token_; }
  int seat() const { return seat_; }
  bool started() const { return started_; }
  // The copy of the match (meaningful once started()).
  const StepMatch& match() const { return match_; }
  const std::array<SeatInfo, 4>& seats() const { return seats_; }
  long hashesChecked() const { return hashesChecked_; }

 private:
  void matchmake(const std::string& method, const std::string& name, const std::string& options);
  std::string options(const std::string& extra) const;
  void onHttp(const engine::NetEvent& e);
  void onMessage(const std::string& bytes);
  void onClosed(const engine::NetEvent& e);
  void onRoomMessage(const RoomFrame& frame);
  void rebuild(const RoomFrame& frame);
  bool startOwnCopy(const void* payload);
  bool applyEvent(const void* ev, bool report);
  void fail(const std::string& reason);
  void scheduleRejoin();
  void send(const std::string& frame);

  engine::WebSocketTransport& transport_;
  std::string serverUrl_;  // the address asked now
  std::vector<std::string> serverUrls_;
  size_t serverIndex_ = 0;
  SessionListener* listener_;
  MatchObserver* observer_;
  std::string name_ = "Player";
  int avatar_ = 1;
  State state_ = State::Idle;
  std::string code_;
  std::string token_;
  int seat_ = -1;
  bool started_ = false;
  bool ended_ = false;
  bool leaving_ = false;
  StepMatch match_;
  RoomConfig config_;
  std::array<int, 4> modes_{{2, 2, 2, 2}};
  std::array<SeatInfo, 4> seats_{};
  int httpId_ = 0;
  int socketId_ = 0;
  long seen_ = 0;      // room events applied to the copy
  long reported_ = 0;  // room events the observer has had (never twice across rejoins)
  long hashesChecked_ = 0;
  double now_ = 0;
  double rejoinSince_ = -1;
  double rejoinAt_ = -1;
  double rejoinPause_ = 0.25;
};

}  // namespace online
}  // namespace ludo
