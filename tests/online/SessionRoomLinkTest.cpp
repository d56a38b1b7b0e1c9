// SessionRoomLink over a stand-in transport that plays the room's side: the seat token goes into
// the store at the welcome, the room's rolls and choices are queued in order, a copy that differs
// asks for the room's state and the board is then told to take it, a restarted program's rejoin
// into a running match takes the copy instead of replaying it, and the end forgets the seat.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "match/RoomLink.h"
#include "online/RoomFrames.h"
#include "online/SessionRoomLink.h"
#include "rules/core/StateHash.h"

namespace ludo::online {
namespace {

// Plays the network by hand: requests and sent bytes are only recorded, and replies exist once a
// test queues them with answerMatchmaking() or message(). The link then receives them through
// poll(), so a test decides exactly what arrives between two updates.
class StandInTransport : public engine::WebSocketTransport {
 public:
  int post(const std::string& url, const std::string& body) override {
    posts.push_back(url + " " + body);
    return ++last;
  }
  // Sockets and posts draw ids from the same counter, so an event's id can't fit both a request
  // and a socket.
  int open(const std::string&) override { return socket = ++last; }
  void send(int, const std::string& bytes) override { sent.push_back(bytes); }
  void close(int id) override {
    engine::NetEvent e;
    e.kind = engine::NetEvent::Closed;
    e.id = id;
    queue.push_back(e);
  }
  std::vector<engine::NetEvent> poll() override {
    std::vector<engine::NetEvent> out;
    // The swap empties the queue, so an event is handed out once, and one queued while the caller
    // works through the list waits for the next poll.
    out.swap(queue);
    return out;
  }
  void answerMatchmaking() {
    engine::NetEvent e;
    e.kind = engine::NetEvent::HttpDone;
    // Answers the latest id handed out, so this has to be called before anything else is posted or
    // opened.
    e.id = last;
    e.status = 200;
    e.data = R"({"room":{"roomId":"r1","processId":"p1"},"sessionId":"s1"})";
    queue.push_back(e);
  }
  void message(const std::string& bytes) {
    engine::NetEvent e;
    e.kind = engine::NetEvent::Message;
    e.id = socket;
    e.data = bytes;
    queue.push_back(e);
  }
  // Compares whole messages with roomMessage(type), so one that carried anything more would not be
  // found.
  bool sentMessage(const std::string& type) const {
    for (const std::string& s : sent)
      if (s == roomMessage(type)) return true;
    return false;
  }
  std::vector<engine::NetEvent> queue;
  std::vector<std::string> posts, sent;
  int last = 0, socket = 0;
};

using Packer = msgpack::packer<msgpack::sbuffer>;

// Builds a room message as one code byte, the packed type, then whatever the callback packs. The
// buffer is copied with its size because packed data may hold zero bytes.
std::string frame(const std::string& type, const std::function<void(Packer&)>& payload) {
  msgpack::sbuffer buf;
  Packer p(buf);
  p.pack(type);
  payload(p);
  return std::string(1, static_cast<char>(kFrameMessage)) + std::string(buf.data(), buf.size());
}

std::string hex(std::uint64_t h) {
  // Sixteen digits and the terminator. The zero padding keeps the width fixed, so 0xab gives
  // 00000000000000ab and hashes can be compared as text.
  char b[17];
  std::snprintf(b, sizeof b, "%016" PRIx64, h);
  return b;
}

struct Ev {
  int n;
  char k;
  int s, v;
  std::string r, h;
};

void packEv(Packer& p, const Ev& e) {
  // The count must equal the key and value pairs packed below, or a reader would take the
  // following bytes wrongly.
  p.pack_map(6);
  p.pack("n"), p.pack(e.n);
  p.pack("k"), p.pack(std::string(1, e.k));
  p.pack("s"), p.pack(e.s);
  p.pack("v"), p.pack(e.v);
  p.pack("r"), p.pack(e.r);
  p.pack("h"), p.pack(e.h);
}

// The room's match: seeded faces, the computer's choice for every seat, each step's event.
std::vector<Ev> roomEvents(StepMatch m, int count) {
  // The fixed seed and the plain remainder give the same faces on each run and platform, which a
  // standard distribution would not promise.
  std::mt19937 rng(11);
  std::vector<Ev> out;
  static const char* words[] = {"refused", "settled", "choose"};
  for (int n = 0; n < count && stepPhase(m) != StepPhase::Over; ++n) {
    // Read before the step, which may pass the turn; the hash below is taken after it. The match
    // is a by-value copy, so the caller's stays at its start.
    const int seat = m.state.curTurnPlayer;
    const bool roll = stepPhase(m) == StepPhase::Roll;
    const int v = roll ? static_cast<int>(rng() % 6) + 1 : stepComputerChoice(m);
    const StepResult r = roll ? stepRoll(m, v) : stepChoose(m, v);
    out.push_back({n, roll ? 'r' : 'c', seat, v, words[static_cast<int>(r)], hex(stateHash(m))});
  }
  return out;
}

void packRoom(Packer& p, bool started, const std::vector<Ev>& history) {
  // Eight keys follow, with nested maps and arrays counted on their own. Modes, rules, coins and
  // start value must agree with startOfRoom(), or the hashes in the history would belong to a
  // different match.
  p.pack_map(8);
  p.pack("modes"), p.pack_array(4);
  for (int m : {0, 0, 2, 2}) p.pack(m);
  p.pack("seat"), p.pack(1);
  p.pack("code"), p.pack(std::string("K7M2QX"));
  p.pack("token"), p.pack(std::string("seat-token-1"));
  p.pack("config"), p.pack_map(4);
  p.pack("rules"), p.pack(std::string("101101110"));
  p.pack("coins"), p.pack(2);
  p.pack("start"), p.pack(1);
  p.pack("seats"), p.pack(2);
  p.pack("seats"), p.pack_array(2);
  for (const char* name : {"Ann", "Bob"}) {
    p.pack_map(4);
    p.pack("kind"), p.pack(std::string("human"));
    p.pack("name"), p.pack(std::string(name));
    p.pack("avatar"), p.pack(2);
    p.pack("away"), p.pack(false);
  }
  p.pack("started"), p.pack(started);
  p.pack("history"), p.pack_array(static_cast<uint32_t>(history.size()));
  for (const Ev& e : history) packEv(p, e);
}

void packStart(Packer& p) {
  p.pack_map(1);
  p.pack("modes"), p.pack_array(4);
  for (int m : {0, 0, 2, 2}) p.pack(m);
}

class SessionRoomLinkTest : public ::testing::Test {
 protected:
  StepMatch startOfRoom() {
    RuleSettings r;
    EXPECT_TRUE(RuleSettings::parse("101101110", 2, 1, r));
    return startStepMatch(r, {0, 0, 2, 2});
  }
  void step() {
    // Two rounds, so that an event queued during the first can still be taken in the second.
    link.update(0);
    link.update(0);
  }
  // Matchmaking answered, the socket's "joined" acknowledged, then the room's first message.
  void enter(const std::string& first) {
    t.answerMatchmaking();
    // The socket has to be open before message() is used, because that stamps events with the
    // socket's id, which is 0 until open() runs.
    step();
    // The explicit length 9 counts two length bytes plus "tok" and "none": 1 + 3 + 1 + 4.
    t.message(std::string(1, static_cast<char>(kFrameJoin)) + std::string("\x03tok\x04none", 9));
    t.message(first);
    step();
  }
  // A missing key and an empty value both read as "", so a check against "" accepts either.
  std::string stored(const char* key) { return host.memoryStore().getStringForKey(key, ""); }

  engine::HeadlessHost host;
  // Declared before the link, which is constructed from it and so is also destroyed first.
  StandInTransport t;
  SessionRoomLink link{t, "ws://127.0.0.1:1"};
};

TEST_F(SessionRoomLinkTest, TheRoomsStepsAreQueuedInOrderAndAMismatchTakesTheRoomsCopy) {
  link.setPlayer("Bob", 5);
  link.join("K7M2QX");
  ASSERT_EQ(t.posts.size(), 1u);
  EXPECT_NE(t.posts[0].find("/matchmake/joinById/K7M2QX"), std::string::npos);
  EXPECT_NE(t.posts[0].find("\"name\":\"Bob\""), std::string::npos);
  enter(frame("welcome", [](Packer& p) { packRoom(p, false, {}); }));
  EXPECT_EQ(link.news().phase, RoomNews::Phase::InRoom);
  EXPECT_EQ(link.news().seat, 1);
  EXPECT_EQ(link.news().seats[0].name, "Ann");
  EXPECT_EQ(stored(RoomLink::kRoomCodeKey), "K7M2QX");  // a restarted program can come back
  EXPECT_EQ(stored(RoomLink::kSeatTokenKey), "seat-token-1");

  t.message(frame("start", packStart));
  const std::vector<Ev> evs = roomEvents(startOfRoom(), 30);
  // All twenty are queued before a single step(), so the order has to survive several events
  // arriving together.
  for (size_t i = 0; i < 20; ++i) t.message(frame("ev", [&](Packer& p) { packEv(p, evs[i]); }));
  step();
  EXPECT_EQ(link.news().phase, RoomNews::Phase::Playing);
  ASSERT_EQ(link.news().plays.size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(link.news().plays[i].kind, evs[i].k);
    EXPECT_EQ(link.news().plays[i].value, evs[i].v);
  }
  EXPECT_FALSE(link.news().takeCopy);

  // The room's 21st step does not agree with this copy: say so, ask, and take what comes.
  Ev bad = evs[20];
  // Only the hash is changed; the step itself stays playable, so the disagreement can come from
  // nothing but the comparison of states.
  bad.h = "0000000000000000";
  t.message(frame("ev", [&](Packer& p) { packEv(p, bad); }));
  step();
  EXPECT_EQ(link.news().mismatches, 1);
  EXPECT_TRUE(t.sentMessage("sync"));
  EXPECT_FALSE(link.news().takeCopy) << "not before the room's state has come";
  // Steps 0 to 24, while the link was sent only 0 to 20. The final hash can therefore match only
  // if the copy is built from this history.
  const std::vector<Ev> history(evs.begin(), evs.begin() + 25);
  t.message(frame("state", [&](Packer& p) { packRoom(p, true, history); }));
  step();
  EXPECT_TRUE(link.news().takeCopy);
  // The copy already contains the steps queued earlier, so playing them on top would apply them
  // twice.
  EXPECT_TRUE(link.news().plays.empty());
  EXPECT_EQ(hex(stateHash(link.news().copy)), history.back().h);

  t.message(frame("end", [](Packer& p) { p.pack_map(0); }));
  step();
  EXPECT_TRUE(link.news().ended);
  EXPECT_EQ(stored(RoomLink::kSeatTokenKey), "");  // nothing left to come back to
}

TEST_F(SessionRoomLinkTest, ARejoinIntoARunningMatchTakesTheCopyRatherThanReplayingIt) {
  link.setPlayer("Bob", 5);
  link.rejoin("K7M2QX", "seat-token-1");
  EXPECT_NE(t.posts[0].find("\"seatToken\":\"seat-token-1\""), std::string::npos);
  const std::vector<Ev> evs = roomEvents(startOfRoom(), 18);
  // The welcome itself carries the started flag and 18 steps, so no "start" or "ev" message is
  // needed to reach Playing.
  enter(frame("welcome", [&](Packer& p) { packRoom(p, true, evs); }));
  EXPECT_EQ(link.news().phase, RoomNews::Phase::Playing);
  EXPECT_TRUE(link.news().takeCopy);
  EXPECT_TRUE(link.news().plays.empty());
  EXPECT_EQ(link.news().setup.coins, 2);
  EXPECT_EQ(hex(stateHash(link.news().copy)), evs.back().h);
}

}  // namespace
}  // namespace ludo::online
