// SessionRoomLink: the session's events written as the room's news. Depends on
// SessionRoomLink.h, OnlineSession, the engine's log.
#include "online/SessionRoomLink.h"

#include "engine/core/Log.h"

namespace ludo {
namespace online {

namespace {

RoomConfig configOf(const RoomSetup& s) {
  RoomConfig c;
  c.rules = s.rules;
  c.coins = s.coins;
  c.start = s.start;
  c.seats = s.seats;
  return c;
}

}  // namespace

SessionRoomLink::SessionRoomLink(engine::WebSocketTransport& transport,
                                 const std::string& serverUrl)
    : session_(transport, serverUrl, this) {}

// Runs before each request to the session, so that the player's name and avatar are set first and
// the plays, failure and finishing order of an earlier room are gone before news of the next one
// arrives.
void SessionRoomLink::asking() {
  session_.setPlayer(name_, avatar_);
  news_ = RoomNews();
  news_.phase = RoomNews::Phase::Asking;
  resync_ = false;
}

void SessionRoomLink::create(const RoomSetup& setup) {
  asking();
  session_.create(configOf(setup));
}

void SessionRoomLink::join(const std::string& code) {
  asking();
  session_.join(code);
}

void SessionRoomLink::quick(const RoomSetup& setup) {
  asking();
  session_.quick(configOf(setup));
}

void SessionRoomLink::rejoin(const std::string& code, const std::string& token) {
  asking();
  session_.rejoin(code, token);
}

void SessionRoomLink::leave() {
  session_.leave();
  forgetSeat();
  news_.phase = RoomNews::Phase::Idle;
}

// The session calls the listener methods below from inside its update, so the copy is taken
// afterwards and holds the steps just applied.
void SessionRoomLink::update(double now) {
  session_.update(now);
  if (session_.started()) news_.copy = session_.match();
}

void SessionRoomLink::onWelcome(const std::string& code, int seat) {
  news_.code = code;
  news_.seat = seat;
  news_.failure.clear();
  // Only a first welcome moves the phase on. One that follows a lost connection finds Playing here
  // and must leave it, or the running match would look like a room still waiting.
  if (news_.phase == RoomNews::Phase::Asking) news_.phase = RoomNews::Phase::InRoom;
  engine::log("online: in room %s, seat %d", code.c_str(), seat);
}

void SessionRoomLink::onToken(const std::string& code, const std::string& token) {
  storeSeat(code, token);
}

void SessionRoomLink::onPlayers(const std::array<SeatInfo, 4>& seats, bool /*started*/) {
  for (int i = 0; i < 4; ++i) {
    news_.seats[i].kind = seats[i].kind;
    news_.seats[i].name = seats[i].name;
    news_.seats[i].avatar = seats[i].avatar;
    news_.seats[i].away = seats[i].away;
  }
}

// Turns the copy's rules back into the setup's text form, one '1' or '0' for each rule in index
// order. The text is cleared first because the loop appends to it.
void SessionRoomLink::readSetup() {
  const StepMatch& m = session_.match();
  news_.copy = m;
  for (int i = 0; i < 4; ++i) news_.modes[i] = m.state.playerMode[i];
  news_.setup.rules.clear();
  for (int i = 0; i < kRuleCount; ++i) news_.setup.rules += m.rules.gameRule[i] ? '1' : '0';
  news_.setup.coins = m.rules.coinCount;
  news_.setup.start = m.rules.startValue;
}

// Tells three cases apart. Before the start there is nothing to take. A match not yet known as
// Playing or Ended is entered with the room's copy. In a match already Playing, the copy is taken
// only if a mismatch set resync_; after a plain reconnection the queued plays stay, and the board
// goes on taking them one by one.
void SessionRoomLink::onRebuilt() {
  if (!session_.started()) return;
  if (news_.phase != RoomNews::Phase::Playing && news_.phase != RoomNews::Phase::Ended) {
    // Back into a match that was already running (a restarted program): the board starts
    // from the room's copy.
    news_.phase = RoomNews::Phase::Playing;
    readSetup();
    resync_ = true;
  }
  if (!resync_) return;
  resync_ = false;
  news_.takeCopy = true;
  // The copy already contains these plays, so keeping them would apply them twice.
  news_.plays.clear();
}

void SessionRoomLink::onStart() {
  news_.phase = RoomNews::Phase::Playing;
  readSetup();
  news_.plays.clear();
  engine::log("online: room %s starts", news_.code.c_str());
}

// resync_ covers the time from a mismatch until the room's state arrives, and takeCopy the time
// after that, so steps are held back without a gap between the two.
void SessionRoomLink::onStep(char kind, int seat, int value) {
  // What the board is about to take with the copy is in the copy already.
  if (news_.takeCopy || resync_) return;
  news_.plays.push_back(RoomPlay{kind, seat, value});
}

void SessionRoomLink::onEnd(const FinishingOrder& order) {
  news_.ended = true;
  news_.phase = RoomNews::Phase::Ended;
  news_.orderCount = order.count;
  std::string line;
  for (int i = 0; i < order.count && i < 4; ++i) {
    news_.order[i] = order.seat[i];
    // Each seat brings its own leading space, which is why the log format has none before its last
    // field: seats 2 and 0 give "order 2 0".
    line += " " + std::to_string(order.seat[i]);
  }
  engine::log("online: room %s ends, finishing order%s", news_.code.c_str(), line.c_str());
  forgetSeat();
}

void SessionRoomLink::onRefused(const std::string& what, const std::string& reason) {
  news_.refused = what + ": " + reason;
  engine::log("online: the room refused %s (%s)", what.c_str(), reason.c_str());
}

void SessionRoomLink::onFailure(const std::string& reason) {
  news_.failure = reason;
  news_.phase = RoomNews::Phase::Failed;
  engine::log("online: %s", reason.c_str());
  // A seat the room no longer knows cannot be taken back.
  if (reason.find("seat token") != std::string::npos ||
      reason.find("not found") != std::string::npos)
    forgetSeat();
}

void SessionRoomLink::onConnection(bool connected) {
  news_.connected = connected;
  engine::log("online: connection %s", connected ? "back" : "lost, getting back in");
}

// The plays queued so far are dropped and later ones held back until onRebuilt sees resync_ and
// hands over the room's copy.
void SessionRoomLink::onHashMismatch(int event) {
  ++news_.mismatches;
  resync_ = true;
  news_.plays.clear();
  engine::log("online: the match differs from the room's after event %d; taking the room's copy",
              event);
}

void SessionRoomLink::makeRoomsOver(engine::WebSocketTransport& transport) {
  engine::WebSocketTransport* t = &transport;
  // The maker runs long after this call returns, so it keeps a copy of the pointer; each link it
  // makes borrows the same transport.
  RoomLink::setMaker([t](const std::string& url) -> std::unique_ptr<RoomLink> {
    return std::make_unique<SessionRoomLink>(*t, url);
  });
}

}  // namespace online
}  // namespace ludo
