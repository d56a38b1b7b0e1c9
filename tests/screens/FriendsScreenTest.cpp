// The friends' screen: the three ways into a room, the code's check, the room before its match
// (code, players, Start for the creator, Copy), refusals in words, the hand-over to the match
// and Back leaving the room.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Clipboard.h"
#include "engine/ui/EditBox.h"
#include "match/RoomLink.h"
#include "rules/GamePlay.h"
#include "screens/FriendsScreen.h"
#include "screens/MainScreen.h"
#include "screens/Message.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// A fake room link stands in for the server: it notes each request it records in a Sent that the
// fixture owns, and leaves the answers to the test. A tap makes the screen build the link through
// the maker set in SetUp and ask for something. The test then writes the room's state into the
// link's news by hand and steps the host, and the screen reads it and changes its view. The record
// lives outside the link because leaving a room destroys the current link before the test counts
// the leave.
struct Sent {
  std::vector<std::string> intents;
  int leaves = 0;
};

class FakeLink : public ludo::RoomLink {
 public:
  // The pointer is borrowed from the fixture and must outlive the link, since leave() and say()
  // write through it.
  explicit FakeLink(Sent* sent) : sent_(sent) {}
  void create(const ludo::RoomSetup& s) override {
    say("create " + s.rules + " " + std::to_string(s.coins) + " " + std::to_string(s.start));
  }
  void join(const std::string& code) override { say("join " + code); }
  void quick(const ludo::RoomSetup&) override { say("quick"); }
  // Nothing is noted here and the phase is not moved to Asking, so a test of the rejoin path has
  // to set the news itself.
  void rejoin(const std::string&, const std::string&) override {}
  void start() override { say("start"); }
  void roll() override {}
  void choose(int) override {}
  // Counted apart from the intents, so intents.back() is still the last request after a room is
  // left.
  void leave() override { ++sent_->leaves; }
  void update(double) override {}
  const std::string& name() const { return name_; }

 private:
  // The name is read from the base class at the moment of asking, so "as Ann" in a record proves
  // the screen set the name before the request. Moving the phase to Asking is what a test then
  // sees through view().
  void say(const std::string& what) {
    sent_->intents.push_back(what + " as " + name_);
    news_.phase = ludo::RoomNews::Phase::Asking;
  }
  Sent* sent_;
};

class FriendsScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    screens::setMessageListener([this](const std::string& m) { messages.push_back(m); });
    store().setStringForKey("guestName", "Ann");
    loadStore();
    ludo::RoomLink::setMaker(
        [this](const std::string&) { return std::make_unique<FakeLink>(&sent); });
  }
  // The hooks outlive a single test and hold this fixture, or a test's local string in the
  // clipboard's case. They are taken out before the base fixture goes, so that no later call
  // reaches a dead object.
  void TearDown() override {
    ludo::RoomLink::setMaker(nullptr);
    screens::setMessageListener(nullptr);
    engine::setClipboardHook(nullptr);
    ScreenFixture::TearDown();
  }
  FriendsScreen* open() {
    director().replaceScene(FriendsScreen::createScene());
    host->stepSeconds(0.1);
    return runningLayer<FriendsScreen>();
  }
  // Returns the link's own news for editing in place. There must be a current link, so call it
  // after a tap or goStraight() has made one.
  ludo::RoomNews& news() { return ludo::RoomLink::current()->news(); }
  std::string lastMessage() const { return messages.empty() ? "" : messages.back(); }
  std::string text(const std::string& name) {
    auto* label = dynamic_cast<engine::Label*>(find(name));
    return label ? label->getString() : "<none>";
  }

  Sent sent;
  std::vector<std::string> messages;
};

TEST_F(FriendsScreenTest, TheMainMenuLeadsHere) {
  gc->createScene(GameController::kMainScreen, 0, 0);
  host->stepSeconds(0.5);
  tap(find("friends"));
  host->stepSeconds(0.1);
  EXPECT_NE(runningLayer<FriendsScreen>(), nullptr);
}

TEST_F(FriendsScreenTest, JoinChecksTheCodeThenSendsItWithThePlayersName) {
  FriendsScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  // The last two have the right length, so they are refused for their final character alone.
  for (const char* bad : {"", "K7M2Q", "K7M2Q0", "K7M2QI"}) {  // short, 0 and I look alike
    screen->getCodeBox()->setText(bad);
    tap(find("join"));
    EXPECT_EQ(lastMessage(), "A room code is six letters and digits.") << bad;
  }
  EXPECT_TRUE(sent.intents.empty());
  // Lower case is accepted and reaches the link in capitals, as the record below shows.
  screen->getCodeBox()->setText("k7m2qx");
  tap(find("join"));
  ASSERT_EQ(sent.intents.size(), 1u);
  EXPECT_EQ(sent.intents[0], "join K7M2QX as Ann");
  EXPECT_EQ(screen->view(), FriendsScreen::View::Asking);
}

TEST_F(FriendsScreenTest, ANameTheRoomWouldRefuseIsNotSent) {
  // The hex escape stops at the n, which is no hex digit, so the name holds one byte of value 1
  // between "bad" and "name". It replaces the "Ann" of SetUp.
  store().setStringForKey("guestName", "bad\x01name");
  FriendsScreen* screen = open();
  tap(find("quick"));
  EXPECT_EQ(lastMessage(), "The name has a control character.");
  EXPECT_TRUE(sent.intents.empty());
  EXPECT_EQ(screen->view(), FriendsScreen::View::Choose);
}

TEST_F(FriendsScreenTest, TheCreatorsRoomShowsItsCodeAndPlayersAndStartsAtTwo) {
  gc->setCoinOptionsNo(3);
  gc->setStartCoinNo(6);
  FriendsScreen* screen = open();
  tap(find("create"));
  ASSERT_EQ(sent.intents.size(), 1u);
  // rfind from position 0 is a test for a prefix. The text of the rules between the prefix and the
  // numbers is left open.
  EXPECT_EQ(sent.intents[0].rfind("create ", 0), 0u);
  EXPECT_NE(sent.intents[0].find(" 3 6 as Ann"), std::string::npos);  // the setup's coins, start

  news().phase = ludo::RoomNews::Phase::InRoom;
  news().code = "K7M2QX";
  // Seat 0 is this player's, which is why seat0 reads "Ann (you)" while seat1 later reads plain
  // "Bo".
  news().seat = 0;
  news().seats[0] = {"human", "Ann", 2, false};
  news().seats[1] = {"open", "", 1, false};
  host->stepSeconds(0.1);
  EXPECT_EQ(screen->view(), FriendsScreen::View::Room);
  EXPECT_EQ(text("roomCode"), "K7M2QX");
  EXPECT_EQ(text("seat0"), "Ann (you)");
  auto* start = dynamic_cast<engine::MenuItem*>(find("start"));
  ASSERT_NE(start, nullptr);
  // One human and one open seat are not enough. The same item becomes enabled once seat 1 turns
  // human.
  EXPECT_FALSE(start->isEnabled());
  news().seats[1] = {"human", "Bo", 3, false};
  host->stepSeconds(0.1);
  EXPECT_EQ(text("seat1"), "Bo");
  EXPECT_TRUE(start->isEnabled());
  tap(start);
  EXPECT_EQ(sent.intents.back(), "start as Ann");

  std::string copied;
  engine::setClipboardHook([&copied](const std::string& t) {
    copied = t;
    return true;
  });
  tap(find("copy"));
  EXPECT_EQ(copied, "K7M2QX");

  // The room's match starts: the match screen takes the room over.
  news().phase = ludo::RoomNews::Phase::Playing;
  // Two humans and two seats out of play. The modes and coins are filled in before the step,
  // because the step is when the screen reads the news and hands over.
  news().modes = {0, 0, 2, 2};
  news().setup.coins = 3;
  host->stepSeconds(0.1);
  EXPECT_NE(runningLayer<GamePlay>(), nullptr);
  // The link has to survive this change of screen, unlike Back, which leaves the room and clears
  // it.
  EXPECT_NE(ludo::RoomLink::current(), nullptr);
}

TEST_F(FriendsScreenTest, AGuestSeesNoStartAndBackLeavesTheRoom) {
  FriendsScreen* screen = open();
  screen->getCodeBox()->setText("K7M2QX");
  tap(find("join"));
  news().phase = ludo::RoomNews::Phase::InRoom;
  // Any seat but the creator's would do: Start is hidden here, not just disabled as it is for a
  // creator still waiting.
  news().seat = 1;
  host->stepSeconds(0.1);
  EXPECT_FALSE(find("start")->isVisible());
  EXPECT_EQ(text("status"), "The room's creator starts the match.");
  tap(find("back"));
  EXPECT_EQ(sent.leaves, 1);
  EXPECT_EQ(ludo::RoomLink::current(), nullptr);
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
}

TEST_F(FriendsScreenTest, RefusalsAreSaidInWordsAndTheWaysInComeBack) {
  // Some reasons carry details, such as the code or a cause in brackets, which the words shown to
  // the player leave out.
  struct Case {
    const char* reason;
    const char* said;
  } cases[] = {
      {"no room with code K7M2QX", "No room has that code."},
      {"this room is full", "That room is full."},
      {"this match has already started", "That room's match has already started."},
      {"the server cannot be reached (connection refused)", "The server cannot be reached."},
  };
  FriendsScreen* screen = open();
  // One screen goes through the whole list, so each later round also proves that the refusal
  // before it left the code box and Join usable.
  for (const Case& c : cases) {
    screen->getCodeBox()->setText("K7M2QX");
    tap(find("join"));
    news().phase = ludo::RoomNews::Phase::Failed;
    news().failure = c.reason;
    host->stepSeconds(0.1);
    EXPECT_EQ(lastMessage(), c.said);
    EXPECT_EQ(screen->view(), FriendsScreen::View::Choose);
    EXPECT_EQ(ludo::RoomLink::current(), nullptr);
  }
}

TEST_F(FriendsScreenTest, AQuickMatchWaitsForPlayersWithNoCodeOrStart) {
  FriendsScreen* screen = open();
  tap(find("quick"));
  EXPECT_EQ(sent.intents.back(), "quick as Ann");
  news().phase = ludo::RoomNews::Phase::InRoom;
  news().code = "K7M2QX";
  news().seat = 0;
  news().seats[0] = {"human", "Ann", 2, false};
  host->stepSeconds(0.1);
  EXPECT_EQ(screen->view(), FriendsScreen::View::Room);
  // This player has seat 0, as a room's creator does, so the seat number alone must not bring up
  // Start or the code.
  EXPECT_FALSE(find("start")->isVisible());
  EXPECT_FALSE(find("roomCode")->isVisible());
  EXPECT_EQ(text("seat0"), "Ann (you)");
}

TEST_F(FriendsScreenTest, AStoredSeatWhoseRoomIsGoneIsSaidSo) {
  FriendsScreen::Straight back;
  // The failure below is the same text that Join turns into "No room has that code.". Coming in by
  // Rejoin is what selects the other message.
  back.how = FriendsScreen::Straight::How::Rejoin;
  back.code = "K7M2QX";
  back.token = "t";
  FriendsScreen::goStraight(back);
  host->stepSeconds(0.1);
  news().phase = ludo::RoomNews::Phase::Failed;
  news().failure = "no room with code K7M2QX";
  host->stepSeconds(0.1);
  EXPECT_EQ(lastMessage(), "The match you were in is over or cannot be joined again.");
}

TEST_F(FriendsScreenTest, WithoutOnlinePlayInTheBuildTheScreenSaysSo) {
  // Takes away the maker that SetUp installed, before the screen opens, so Create finds nothing to
  // build a link with.
  ludo::RoomLink::setMaker(nullptr);
  open();
  tap(find("create"));
  EXPECT_EQ(lastMessage(), "This build of the game has no online play.");
}

}  // namespace
