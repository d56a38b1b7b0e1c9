// OnlineSession: matchmaking, the room connection, the copy of the match and getting back in.
// Depends on OnlineSession.h, RoomFrames, rules/core, RapidJSON.
#include "online/OnlineSession.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "online/RoomFrames.h"
#include "rules/core/Finishing.h"
#include "rules/core/StateHash.h"

namespace ludo {
namespace online {

namespace {

// Runs one player's session with a room: an HTTP post asks for a seat, its answer gives the
// address of a WebSocket, and the frames on that socket drive a local copy of the match. The copy
// plays each room event through the step functions and compares result and state hash with the
// room's. update is the pump: it hands transport events to the handlers and starts a rejoin when
// one is due. state_ decides whether a lost connection is retried or final, seen_ counts the
// events in the present copy, and reported_ is the highest count reached by any copy, so a replay
// is not announced twice.
std::string hashHex(std::uint64_t h) {
  // Sixteen digits and the closing zero. The padding matters because applyEvent compares the hash
  // as text: 0x2A becomes 000000000000002a.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, h);
  return buf;
}

const char* resultWord(StepResult r) {
  switch (r) {
    case StepResult::Refused:
      return "refused";
    case StepResult::Settled:
      return "settled";
    case StepResult::Choose:
      return "choose";
  }
  return "refused";
}

std::string jsonString(const std::string& s) {
  rapidjson::StringBuffer buf;
  rapidjson::Writer<rapidjson::StringBuffer> w(buf);
  // The writer adds the quotes and escapes the content, so a quote in a player's name cannot end
  // the string early.
  w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
  return buf.GetString();
}

// A token refused by the room does not get better by asking again.
bool isFinalRefusal(const std::string& reason) {
  // Matches parts of the reason's text, case included: a reason containing "not found" ends a
  // rejoin, while "the server cannot be reached" is tried again.
  return reason.find("seat token") != std::string::npos ||
         reason.find("version") != std::string::npos ||
         reason.find("not found") != std::string::npos;
}

}  // namespace

OnlineSession::OnlineSession(engine::WebSocketTransport& transport, std::string serverUrl,
                             SessionListener* listener, MatchObserver* observer)
    : transport_(transport),
      serverUrl_(std::move(serverUrl)),
      listener_(listener),
      observer_(observer) {
  size_t begin = 0;
  const std::string all = serverUrl_;
  while (begin <= all.size()) {
    size_t comma = all.find(',', begin);
    if (comma == std::string::npos) comma = all.size();
    std::string url = all.substr(begin, comma - begin);
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (!url.empty()) serverUrls_.push_back(url);
    begin = comma + 1;
  }
  // Keeps the list non-empty, which the index below and the modulo in onHttp depend on.
  if (serverUrls_.empty()) serverUrls_.push_back(all);
  serverUrl_ = serverUrls_[0];
}

void OnlineSession::setPlayer(const std::string& name, int avatar) {
  name_ = name;
  avatar_ = avatar;
}

// extra holds ready-made JSON members without outer braces; it is inserted as it stands, so its
// strings must already be escaped.
std::string OnlineSession::options(const std::string& extra) const {
  std::string s = "{\"version\":" + std::to_string(kProtocolVersion) +
                  ",\"name\":" + jsonString(name_) + ",\"avatar\":" + std::to_string(avatar_);
  if (!extra.empty()) s += "," + extra;
  return s + "}";
}

static std::string configJson(const RoomConfig& c) {
  return "\"config\":{\"rules\":" + jsonString(c.rules) + ",\"coins\":" + std::to_string(c.coins) +
         ",\"start\":" + std::to_string(c.start) + ",\"seats\":" + std::to_string(c.seats) + "}";
}

void OnlineSession::create(const RoomConfig& config) {
  matchmake("create", "ludo", options(configJson(config)));
}

void OnlineSession::join(const std::string& code) { matchmake("joinById", code, options("")); }

void OnlineSession::quick(const RoomConfig& config) {
  RoomConfig c = config;
  // Quick play asks for four seats whatever the caller's setup says.
  c.seats = 4;
  matchmake("joinOrCreate", "ludo", options(configJson(c)));
}

void OnlineSession::rejoin(const std::string& code, const std::string& token) {
  code_ = code;
  token_ = token;
  matchmake("joinById", code, options("\"seatToken\":" + jsonString(token)));
}

void OnlineSession::matchmake(const std::string& method, const std::string& name,
                              const std::string& body) {
  std::string base = serverUrl_;
  if (base.rfind("ws", 0) == 0) base.replace(0, 2, "http");
  // Rejoining is kept so that onHttp and onClosed know to try again. A rejoin called from another
  // state counts as ordinary matchmaking, and a failed post then ends the session.
  if (state_ != State::Rejoining) state_ = State::Matchmaking;
  httpId_ = transport_.post(base + "/matchmake/" + method + "/" + name, body);
}

void OnlineSession::send(const std::string& frame) {
  // Intents outside the room are dropped, not queued. The join answer and the leave frame go
  // straight to the transport because they must also pass in other states.
  if (socketId_ && state_ == State::InRoom) transport_.send(socketId_, frame);
}

void OnlineSession::roll() { send(roomMessage("roll")); }
void OnlineSession::choose(int coin) { send(roomMessage("choose", {{"coin", coin}})); }
void OnlineSession::start() { send(roomMessage("start")); }

void OnlineSession::leave() {
  // Set before the close, so that onClosed settles the state instead of starting a rejoin.
  leaving_ = true;
  if (socketId_) {
    transport_.send(socketId_, leaveFrame());
    transport_.close(socketId_);
  }
}

void OnlineSession::dropConnection() {
  if (socketId_) transport_.close(socketId_);
}

void OnlineSession::update(double now) {
  // Stored first, because handlers run from this loop may call scheduleRejoin, which reckons from
  // now_.
  now_ = now;
  for (engine::NetEvent& e : transport_.poll()) {
    // Matching on the ids leaves out late events of an earlier request or socket.
    if (e.kind == engine::NetEvent::HttpDone && e.id == httpId_) {
      onHttp(e);
    } else if (e.id == socketId_ && e.kind == engine::NetEvent::Message) {
      onMessage(e.data);
    } else if (e.id == socketId_ && e.kind == engine::NetEvent::Closed) {
      onClosed(e);
    }
  }
  if (state_ == State::Rejoining && rejoinAt_ >= 0 && now_ >= rejoinAt_) {
    // Cleared before the attempt, so one schedule gives one request; a failure has to set a new
    // time.
    rejoinAt_ = -1;
    rejoin(code_, token_);
  }
}

void OnlineSession::fail(const std::string& reason) {
  state_ = State::Failed;
  if (listener_) listener_->onFailure(reason);
}

void OnlineSession::scheduleRejoin() {
  // The first loss opens the time window and later failures do not move it; only a rebuild clears
  // it.
  if (rejoinSince_ < 0) rejoinSince_ = now_;
  if (now_ - rejoinSince_ > kRejoinSeconds) {
    fail("the room could not be reached again");
    return;
  }
  state_ = State::Rejoining;
  rejoinAt_ = now_ + rejoinPause_;
  // Doubles the wait up to two seconds: from 0.25 the pauses run 0.25, 0.5, 1, 2, 2.
  rejoinPause_ = rejoinPause_ * 2 > 2.0 ? 2.0 : rejoinPause_ * 2;
}

void OnlineSession::onHttp(const engine::NetEvent& e) {
  httpId_ = 0;
  rapidjson::Document doc;
  std::string reason;
  if (!e.error.empty()) {
    reason = "the server cannot be reached (" + e.error + ")";
    // Only a transport error moves on to the next server, wrapping at the end of the list; a
    // refusal by a server that answered does not. The new address is used by the next matchmake.
    serverIndex_ = (serverIndex_ + 1) % serverUrls_.size();
    serverUrl_ = serverUrls_[serverIndex_];
  } else if (doc.Parse(e.data.c_str(), e.data.size()).HasParseError() || !doc.IsObject()) {
    reason = "the server's answer is not one the game understands";
  } else if (doc.HasMember("error") && doc["error"].IsString()) {
    reason = doc["error"].GetString();
  }
  std::string address;
  std::string path;
  // Every member is checked for presence and type before use, since RapidJSON asserts on a wrong
  // access.
  if (reason.empty()) {
    const auto room = doc.FindMember("room");
    const auto sid = doc.FindMember("sessionId");
    if (room == doc.MemberEnd() || !room->value.IsObject() || sid == doc.MemberEnd() ||
        !sid->value.IsString() || !room->value.HasMember("roomId") ||
        !room->value["roomId"].IsString() || !room->value.HasMember("processId") ||
        !room->value["processId"].IsString()) {
      reason = "the server's answer has no seat in it";
    } else {
      const auto pub = room->value.FindMember("publicAddress");
      // publicAddress is joined to a scheme taken from the server's own URL, so a wss server leads
      // to a wss room.
      std::string scheme = serverUrl_.rfind("wss", 0) == 0 ? "wss://" : "ws://";
      if (pub != room->value.MemberEnd() && pub->value.IsString()) {
        address = scheme + pub->value.GetString();
      } else {
        address = serverUrl_;
      }
      // With process p1, room r9 and session s3 this gives /p1/r9?sessionId=s3.
      path = std::string("/") + room->value["processId"].GetString() + "/" +
             room->value["roomId"].GetString() + "?sessionId=" + sid->value.GetString();
    }
  }
  if (!reason.empty()) {
    if (state_ == State::Rejoining && !isFinalRefusal(reason)) {
      scheduleRejoin();
    } else {
      fail(reason);
    }
    return;
  }
  // A rejoin stays in its state until rebuild, so a socket that closes before the welcome is
  // retried.
  if (state_ != State::Rejoining) state_ = State::Connecting;
  socketId_ = transport_.open(address + path);
}

void OnlineSession::onMessage(const std::string& bytes) {
  RoomFrame f = readFrame(bytes);
  switch (f.kind) {
    case RoomFrame::Joined:
      transport_.send(socketId_, joinAck());
      return;
    case RoomFrame::Error:
      if (state_ == State::Rejoining && !isFinalRefusal(f.text)) return;  // the close retries
      // Together with the failed state this makes the close that follows final.
      leaving_ = true;
      fail(f.text.empty() ? "the room refused the game" : f.text);
      return;
    case RoomFrame::Message:
      onRoomMessage(f);
      return;
    case RoomFrame::Unknown:
      return;
  }
}

void OnlineSession::onClosed(const engine::NetEvent& /*e*/) {
  // Cleared on every path, so leave and send no longer use the closed socket.
  socketId_ = 0;
  if (leaving_ || ended_ || state_ == State::Failed) {
    if (state_ != State::Failed) state_ = ended_ ? State::Ended : State::Idle;
    return;
  }
  // Getting back in needs both the code and the token; a connection lost before the room gave a
  // token ends the session.
  if (token_.empty() || code_.empty()) {
    fail("the connection to the room was lost");
    return;
  }
  // Reported only on the way out of InRoom, so failed attempts during a rejoin do not repeat it.
  if (state_ == State::InRoom && listener_) listener_->onConnection(false);
  scheduleRejoin();
}

// Fills at most four seats; those past the end of a shorter array, or all of them when the value
// is no array, keep what they had.
static void readSeats(const msgpack::object* arr, std::array<SeatInfo, 4>& seats) {
  if (!arr || arr->type != msgpack::type::ARRAY) return;
  for (uint32_t i = 0; i < arr->via.array.size && i < 4; ++i) {
    const msgpack::object& s = arr->via.array.ptr[i];
    seats[i].kind = stringOf(member(s, "kind"), 16);
    seats[i].name = stringOf(member(s, "name"), 64);
    seats[i].avatar = intOf(member(s, "avatar"), 1);
    seats[i].away = boolOf(member(s, "away"), false);
  }
}

void OnlineSession::rebuild(const RoomFrame& frame) {
  const msgpack::object& p = frame.payload.get();
  // Read before the state changes, as it decides whether the listener hears that the connection is
  // back.
  const bool wasRejoining = state_ == State::Rejoining;
  // Has to be set before the history is replayed: a mismatch there sends a sync request, which
  // send would drop in any other state.
  state_ = State::InRoom;
  seat_ = intOf(member(p, "seat"), seat_);
  code_ = stringOf(member(p, "code"), 16);
  const std::string token = stringOf(member(p, "token"), 128);
  // A message without a token leaves the known one in place for later rejoins.
  if (!token.empty()) {
    token_ = token;
    if (listener_) listener_->onToken(code_, token_);
  }
  if (const msgpack::object* c = member(p, "config")) {
    config_.rules = stringOf(member(*c, "rules"), 16);
    config_.coins = intOf(member(*c, "coins"), 4);
    config_.start = intOf(member(*c, "start"), 1);
    config_.seats = intOf(member(*c, "seats"), 2);
  }
  readSeats(member(p, "seats"), seats_);
  started_ = boolOf(member(p, "started"), false);
  // Being in the room again gives the next loss a full time window and a short first pause.
  rejoinSince_ = -1;
  rejoinPause_ = 0.25;
  if (frame.type == "welcome" && listener_) {
    listener_->onWelcome(code_, seat_);
    if (wasRejoining) listener_->onConnection(true);
  }
  if (listener_) listener_->onPlayers(seats_, started_);
  if (!started_) return;
  // The copy starts again from its first roll and the whole history is played on it, rather than
  // patching the old copy.
  if (!startOwnCopy(&p)) return;
  const msgpack::object* history = member(p, "history");
  if (history && history->type == msgpack::type::ARRAY) {
    for (uint32_t i = 0; i < history->via.array.size; ++i) {
      // With reported_ at 7 and ten events in the history, events 0 to 6 are applied silently and
      // 7 to 9 are reported. A disagreement stops here, before onRebuilt.
      if (!applyEvent(&history->via.array.ptr[i], seen_ >= reported_)) return;
    }
  }
  if (listener_) listener_->onRebuilt();
  // Covers a match that finished while this player was away; ended_ keeps a later end message from
  // reporting it twice.
  if (stepPhase(match_) == StepPhase::Over && !ended_) {
    ended_ = true;
    if (listener_) listener_->onEnd(finishingOrder(match_.state));
  }
}

// The copy of the match at its first roll, with the seats' modes the room sent and the room's
// settings; false (after failing the session) when those settings cannot be played here.
bool OnlineSession::startOwnCopy(const void* payload) {
  const msgpack::object& p = *static_cast<const msgpack::object*>(payload);
  const msgpack::object* modes = member(p, "modes");
  // Without a list of exactly four, the modes from before are kept.
  if (modes && modes->type == msgpack::type::ARRAY && modes->via.array.size == 4) {
    for (int i = 0; i < 4; ++i) modes_[i] = intOf(&modes->via.array.ptr[i], 2);
  }
  RuleSettings rules;
  if (!RuleSettings::parse(config_.rules.c_str(), config_.coins, config_.start, rules)) {
    fail("the room's settings are not ones this game can play");
    return false;
  }
  match_ = startStepMatch(rules, modes_);
  // reported_ is left alone here; it is what keeps a replay from announcing old steps again.
  seen_ = 0;
  return true;
}

// Applies one room event to the copy; false (after asking for the state again) when the copy
// does not agree with the room.
bool OnlineSession::applyEvent(const void* evp, bool report) {
  const msgpack::object& ev = *static_cast<const msgpack::object*>(evp);
  const int n = intOf(member(ev, "n"), -1);
  if (n < seen_) return true;  // had it already
  const std::string kind = stringOf(member(ev, "k"), 4);
  const int seat = intOf(member(ev, "s"), -1);
  const int value = intOf(member(ev, "v"), -1);
  // An event ahead of the copy (n is 9 while seen_ is 7) means some were missed; it is not applied
  // and counts as a disagreement.
  bool agrees = n == seen_ && (kind == "r" || kind == "c");
  if (agrees) {
    // The observer is passed only for new events, so replayed ones do not reach it again.
    MatchObserver* obs = report ? observer_ : nullptr;
    const StepResult r =
        kind == "r" ? stepRoll(match_, value, obs) : stepChoose(match_, value, obs);
    ++seen_;
    // Raised before the comparison, so a step that disagrees is not reported when the fresh state
    // replays it.
    if (seen_ > reported_) reported_ = seen_;
    // Both must match: the result word shows the step was taken alike, the hash that the whole
    // state came out alike.
    agrees = stringOf(member(ev, "r"), 16) == resultWord(r) &&
             stringOf(member(ev, "h"), 32) == hashHex(stateHash(match_));
    if (agrees) ++hashesChecked_;
  }
  if (!agrees) {
    if (listener_) listener_->onHashMismatch(n);
    send(roomMessage("sync"));
    return false;
  }
  if (report && listener_) listener_->onStep(kind[0], seat, value);
  return true;
}

void OnlineSession::onRoomMessage(const RoomFrame& f) {
  const msgpack::object& p = f.payload.get();
  if (f.type == "welcome" || f.type == "state") {
    rebuild(f);
  } else if (f.type == "players") {
    readSeats(member(p, "seats"), seats_);
    if (listener_) listener_->onPlayers(seats_, boolOf(member(p, "started"), started_));
  } else if (f.type == "start") {
    if (!startOwnCopy(&p)) return;
    started_ = true;
    if (listener_) listener_->onStart();
  } else if (f.type == "ev" && started_) {
    // Ignored until the copy has been set up. The report flag is worked out before the call, as
    // applyEvent changes both counts.
    applyEvent(&p, seen_ >= reported_);
  } else if (f.type == "end") {
    if (!ended_) {
      ended_ = true;
      // The order comes from the local copy, not from the message.
      if (listener_) listener_->onEnd(finishingOrder(match_.state));
    }
  } else if (f.type == "refused") {
    if (listener_) {
      listener_->onRefused(stringOf(member(p, "what"), 32), stringOf(member(p, "reason"), 256));
    }
  }
}

}  // namespace online
}  // namespace ludo
