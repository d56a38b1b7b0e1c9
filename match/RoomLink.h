// RoomLink: the game's view of one online room, as the friends' screen and the room-driven
// match see it. The room decides; a link sends the local player's intents (create, join, quick
// match, start, roll, choose, leave) and keeps what the room said in plain fields (RoomNews):
// the code, the seats as players arrive, the rolls and choices still to be shown (in order),
// the connection, a failure in words a player can read, and the room's own copy of the match.
//
// The link itself is made by the host (a native WebSocket on the desktop, the browser's in the
// page) through a maker the host installs once; without one the game has no online play and
// says so. The link is kept by the game while a room is open (RoomLink::current), so the screen
// that made it and the match screen share it. The seat token and the room's code go into the
// settings store (kRoomCodeKey, kSeatTokenKey) so a restarted program can rejoin, and are
// deleted when the player leaves or the match ends.
//
// Depends on rules/core (MatchState, PendingStep) and the engine's user store. Usage:
//   RoomLink::setMaker([](const std::string& url) { return std::make_unique<MyLink>(url); });
//   RoomLink* link = RoomLink::open(url); link->join("K7M2QX"); each frame: link->update(now);
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "rules/core/PendingStep.h"

namespace ludo {

struct RoomSeatNews {
  std::string kind = "empty";  // "open", "human", "computer" or "empty"
  std::string name;
  int avatar = 1;
  bool away = false;
};

// The match configuration a room is made with (the setup screen's).
struct RoomSetup {
  std::string rules = "101101110";  // the nine rule switches, '1' on
  int coins = 4;
  int start = 1;
  int seats = 2;
};

struct RoomPlay {
  char kind = 'r';  // 'r' a roll (value: the face), 'c' a choice (value: the coin)
  int seat = -1;
  int value = 0;
};

struct RoomNews {
  enum class Phase { Idle, Asking, InRoom, Playing, Ended, Failed };
  Phase phase = Phase::Idle;
  std::string code;
  int seat = -1;  // this player's seat
  std::array<RoomSeatNews, 4> seats{};
  bool connected = true;                   // false while the connection is being taken up again
  std::string failure;                     // why getting (back) in failed, for the player
  std::string refused;                     // the room's last refusal of an intent
  RoomSetup setup;                         // the room's configuration (once in the room)
  std::array<int, 4> modes{{2, 2, 2, 2}};  // seat modes at the start (0 human, 1 computer)
  std::deque<RoomPlay> plays;              // rolls and choices not yet shown
  StepMatch copy;                          // the room's match as this client has it
  bool takeCopy = false;  // the board should take `copy` (copies differed, or a rejoin)
  long mismatches = 0;
  bool ended = false;
  std::array<int, 4> order{{-1, -1, -1, -1}};  // the room's finishing order, at the end
  int orderCount = 0;
};

class RoomLink {
 public:
  using Maker = std::function<std::unique_ptr<RoomLink>(const std::string& serverUrl)>;
  // (A new maker, or none, drops the link the game holds without leaving its room: the seat
  // stays the player's, for a restarted program to take back.)

  virtual ~RoomLink() = default;
  virtual void create(const RoomSetup& setup) = 0;
  virtual void join(const std::string& code) = 0;
  virtual void quick(const RoomSetup& setup) = 0;
  virtual void rejoin(const std::string& code, const std::string& token) = 0;
  virtual void start() = 0;
  virtual void roll() = 0;
  virtual void choose(int coin) = 0;
  virtual void leave() = 0;
  // Reads the network and brings the news up to date; main thread, `now` in seconds.
  virtual void update(double now) = 0;

  // Who plays here, checked as the guest profile checks a name; false says why.
  void setPlayer(const std::string& name, int avatar) {
    name_ = name;
    avatar_ = avatar;
  }
  RoomNews& news() { return news_; }
  const RoomNews& news() const { return news_; }

  // ---- the one link the game keeps (the host installs the maker) ----
  static void setMaker(Maker maker);
  static bool available();
  // A new link to the server (the one before it left and dropped); null without a maker.
  static RoomLink* open(const std::string& serverUrl);
  static RoomLink* current();
  // Leaves the room (when in one) and drops the link.
  static void close();

  // The server's address: the stored setting, else the default.
  static constexpr const char* kServerKey = "onlineServer";
  static constexpr const char* kDefaultServer = "ws://127.0.0.1:2567";
  static constexpr const char* kRoomCodeKey = "onlineRoomCode";
  static constexpr const char* kSeatTokenKey = "onlineSeatToken";
  static std::string serverUrl();
  // This run's server, before the stored setting (the command line's --server); empty: none.
  static void setServerOverride(const std::string& url);
  // The seat kept for a restarted program; false when none is stored.
  static bool storedSeat(std::string* code, std::string* token);
  static void storeSeat(const std::string& code, const std::string& token);
  static void forgetSeat();

 protected:
  std::string name_ = "Player";
  int avatar_ = 1;
  RoomNews news_;
};

// Seconds of a steady clock: what the link's update takes as `now`. The network's pauses and
// time limits are real time, whatever the game's clock does.
double roomClock();

// Whether a player's name may be sent to a room: 1 to 15 characters of valid UTF-8 with no
// control characters (as the guest profile's edit box takes them); false says why.
bool isRoomName(const std::string& name, std::string* why);

}  // namespace ludo
