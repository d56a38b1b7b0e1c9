// The match screen driven by a room: the board plays the room's rolls and choices in order and
// ends with the room's finishing order; taps become intents only for this player's seat; the
// room's copy is taken when asked; the banner, away marks and the way out.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "match/RoomDriver.h"
#include "match/RoomLink.h"
#include "rules/core/Finishing.h"
#include "tests/rules/MatchFixture.h"

namespace {

class FakeLink : public ludo::RoomLink {
 public:
  void create(const ludo::RoomSetup&) override {}
  void join(const std::string&) override {}
  void quick(const ludo::RoomSetup&) override {}
  void rejoin(const std::string&, const std::string&) override {}
  void start() override {}
  void roll() override { ++rolls; }
  void choose(int coin) override { chosen.push_back(coin); }
  void leave() override { ++*leaves; }
  void update(double) override {}
  int rolls = 0;
  std::vector<int> chosen;
  int* leaves = nullptr;
};

// A room's whole match as the room plays it: seeded faces, the computer's choice for every seat.
std::vector<ludo::RoomPlay> roomMatch(ludo::StepMatch& m, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<ludo::RoomPlay> plays;
  for (int i = 0; i < 20000 && ludo::stepPhase(m) != ludo::StepPhase::Over; ++i) {
    const int seat = m.state.curTurnPlayer;
    if (ludo::stepPhase(m) == ludo::StepPhase::Roll) {
      const int face = static_cast<int>(rng() % 6) + 1;
      (void)ludo::stepRoll(m, face);
      plays.push_back({'r', seat, face});
    } else {
      const int coin = ludo::stepComputerChoice(m);
      (void)ludo::stepChoose(m, coin);
      plays.push_back({'c', seat, coin});
    }
  }
  return plays;
}

class RoomDriverTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    configure({1, 1, 1, 1}, "000000000", 3, 6);  // the player's own setup, kept aside
    ludo::RoomLink::setMaker([this](const std::string&) {
      auto made = std::make_unique<FakeLink>();
      made->leaves = &leaves;
      return made;
    });
    link = static_cast<FakeLink*>(ludo::RoomLink::open("ws://127.0.0.1:1"));
  }
  void TearDown() override {
    ludo::RoomLink::setMaker(nullptr);
    MatchFixture::TearDown();
  }

  // The room's news at its start: seat 0 is this player's.
  void roomStarts(const char* rules, int coins, int start, std::array<int, 4> modes) {
    ludo::RoomNews& n = link->news();
    n.phase = ludo::RoomNews::Phase::Playing;
    n.seat = 0;
    n.setup.rules = rules;
    n.setup.coins = coins;
    n.setup.start = start;
    n.modes = modes;
    const char* names[4] = {"Ann", "Bo", "Cy", "Di"};
    for (int s = 0; s < 4; ++s) {
      n.seats[s].kind = modes[s] == 0 ? "human" : modes[s] == 1 ? "computer" : "empty";
      n.seats[s].name = names[s];
      n.seats[s].avatar = s + 2;
    }
    ludo::RuleSettings r;
    ASSERT_TRUE(ludo::RuleSettings::parse(rules, coins, start, r));
    room = ludo::startStepMatch(r, modes);
    n.copy = room;
  }

  GamePlay* showMatch() {
    engine::Scene* scene = ludo::RoomDriver::scene(link);
    host.director().runWithScene(scene);
    game = dynamic_cast<GamePlay*>(scene->getChildren().at(0));
    return game;
  }

  ludo::RoomDriver& driver() { return static_cast<ludo::RoomDriver&>(game->getDriver()); }

  void runUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 200000 && !done(); ++i) host.director().stepFrame(1.0f / 30);
  }

  FakeLink* link = nullptr;
  int leaves = 0;
  ludo::StepMatch room;
};

struct RoomCase {
  const char* rules;
  int coins;
  int start;
  std::array<int, 4> modes;
  unsigned seed;
};

TEST_F(RoomDriverTest, TheBoardPlaysTheRoomsWholeMatchInOrderAndEndsWithItsFinishingOrder) {
  const RoomCase cases[] = {
      {"101101110", 2, 1, {0, 1, 2, 2}, 1},  // against the room's computer
      {"111111111", 2, 6, {0, 0, 2, 1}, 7},  // a remote human and a computer, every rule
      {"000000000", 3, 1, {0, 2, 0, 2}, 3},  // no rule at all
  };
  for (const RoomCase& c : cases) {
    SCOPED_TRACE(c.rules);
    roomStarts(c.rules, c.coins, c.start, c.modes);
    ludo::StepMatch played = room;
    // Everything arrives at once, long before the board can show it.
    for (const ludo::RoomPlay& p : roomMatch(played, c.seed)) link->news().plays.push_back(p);
    showMatch();
    runUntil([this] { return game->isMatchOver(); });
    ASSERT_TRUE(game->isMatchOver());
    EXPECT_TRUE(link->news().plays.empty());
    const ludo::FinishingOrder want = ludo::finishingOrder(played.state);
    const ludo::FinishingOrder got = ludo::finishingOrder(game->state());
    ASSERT_EQ(got.count, want.count);
    for (int k = 0; k < want.count; ++k) EXPECT_EQ(got.seat[k], want.seat[k]);
    for (int s = 0; s < 4; ++s)
      for (int k = 0; k < c.coins; ++k)
        EXPECT_EQ(game->state().coinPosition[s][k], played.state.coinPosition[s][k]);
    EXPECT_EQ(link->rolls, 0);  // nobody tapped: the room played this seat too
    ASSERT_NE(game->getWinnerLayer(), nullptr);
    // A room's match is not played again from its winners list.
    for (engine::Node* n : game->getWinnerLayer()->getChildren()) {
      for (engine::Node* item : n->getChildren()) {
        if (item->getName() == "replay") {
          EXPECT_FALSE(item->isVisible());
        }
      }
    }
    host.director().replaceScene(engine::Scene::create());
    host.director().stepFrame(0.01f);
  }
}

TEST_F(RoomDriverTest, TapsBecomeIntentsOnlyForThisPlayersSeatAndTheDieWaitsForTheRoomsFace) {
  roomStarts("101101110", 4, 1, {0, 0, 2, 2});
  showMatch();
  auto* gc = GameController::getInstance();
  EXPECT_EQ(gc->getCoinOptionsNo(), 4);  // the board reads the room's configuration
  runUntil([this] { return driver().waiting() == ludo::RoomDriver::Wait::Roll; });
  ASSERT_EQ(game->state().curTurnPlayer, 0);
  ASSERT_TRUE(game->isDiceEnabled());
  game->diceTouch();
  game->diceTouch();
  EXPECT_EQ(link->rolls, 1);  // one intent, the die off until the room answers
  EXPECT_FALSE(game->isDiceEnabled());
  step(5);
  EXPECT_EQ(game->state().dicePoint, 6);  // nothing rolled here
  EXPECT_FALSE(game->state().coinAnyMoving);

  // The room's 1 (the start value): any of the four yard coins may come out.
  ludo::StepMatch mirror = room;
  auto roomSays = [&](char kind, int value) {
    link->news().plays.push_back({kind, mirror.state.curTurnPlayer, value});
    (void)(kind == 'r' ? ludo::stepRoll(mirror, value) : ludo::stepChoose(mirror, value));
  };
  roomSays('r', 1);
  runUntil([this] { return driver().waiting() == ludo::RoomDriver::Wait::Choice; });
  game->coinTouch(0, 3);
  game->coinTouch(0, 2);
  ASSERT_EQ(link->chosen.size(), 1u);
  EXPECT_EQ(link->chosen[0], 3);
  step(5);
  EXPECT_EQ(game->state().coinPosition[0][3], -1);  // it moves when the room says so
  roomSays('c', 3);
  runUntil([this] { return game->state().coinPosition[0][3] != -1; });
  EXPECT_EQ(game->state().coinPosition[0][3], mirror.state.coinPosition[0][3]);

  // On to the remote human's turn: its die takes no tap here.
  for (int i = 0; i < 20 && mirror.state.curTurnPlayer != 1; ++i) {
    if (ludo::stepPhase(mirror) == ludo::StepPhase::Choose) {
      roomSays('c', ludo::stepComputerChoice(mirror));
    } else {
      roomSays('r', 2);
    }
  }
  runUntil([this] {
    return game->state().curTurnPlayer == 1 && driver().waiting() == ludo::RoomDriver::Wait::Roll;
  });
  ASSERT_EQ(game->state().curTurnPlayer, 1);
  EXPECT_FALSE(game->isDiceEnabled());
  game->diceTouchCall(0);
  EXPECT_EQ(link->rolls, 1);
  EXPECT_EQ(game->getPlayerName(1), "Bo");
}

TEST_F(RoomDriverTest, TheRoomsCopyIsTakenAtTheNextTurnAndPlayGoesOnFromIt) {
  roomStarts("101101110", 2, 1, {0, 1, 2, 2});
  showMatch();
  runUntil([this] { return driver().waiting() == ludo::RoomDriver::Wait::Roll; });
  // The room is twenty rolls further (as after a restart): the board takes its copy.
  ludo::StepMatch ahead = room;
  std::vector<ludo::RoomPlay> all = roomMatch(ahead, 5);
  ludo::StepMatch copy = room;
  size_t at = 0;
  for (; at < all.size() && (at < 20 || ludo::stepPhase(copy) != ludo::StepPhase::Roll); ++at) {
    if (all[at].kind == 'r') {
      (void)ludo::stepRoll(copy, all[at].value);
    } else {
      (void)ludo::stepChoose(copy, all[at].value);
    }
  }
  link->news().copy = copy;
  link->news().takeCopy = true;
  link->news().plays.push_back(all[0]);  // stale: the copy has it already
  host.director().stepFrame(1.0f / 30);
  EXPECT_FALSE(link->news().takeCopy);
  EXPECT_TRUE(link->news().plays.empty());
  for (int k = 0; k < 2; ++k)
    EXPECT_EQ(game->state().coinPosition[0][k], copy.state.coinPosition[0][k]);
  for (size_t i = at; i < all.size(); ++i) link->news().plays.push_back(all[i]);
  runUntil([this] { return game->isMatchOver(); });
  const ludo::FinishingOrder want = ludo::finishingOrder(ahead.state);
  EXPECT_EQ(ludo::finishingOrder(game->state()).seat[0], want.seat[0]);
}

TEST_F(RoomDriverTest, BackOnlyInTimeForTheEndTheBoardShowsTheWinnersList) {
  roomStarts("101101110", 2, 1, {0, 1, 2, 2});
  ludo::StepMatch over = room;
  (void)roomMatch(over, 9);
  ASSERT_EQ(ludo::stepPhase(over), ludo::StepPhase::Over);
  link->news().copy = over;
  link->news().takeCopy = true;
  showMatch();
  runUntil([this] { return game->getWinnerLayer() != nullptr; });
  EXPECT_TRUE(game->isMatchOver());
  EXPECT_EQ(ludo::finishingOrder(game->state()).seat[0], ludo::finishingOrder(over.state).seat[0]);
}

TEST_F(RoomDriverTest, BannerAwayMarkAndLeavingRestoreTheOwnSetup) {
  roomStarts("111111111", 2, 6, {0, 0, 2, 2});
  showMatch();
  link->news().connected = false;
  link->news().seats[1].away = true;
  step(0.1);
  engine::Node* banner = game->getChildByName("banner");
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->isVisible());
  int awayShown = 0;
  for (engine::Node* n : game->getBoardLayer()->getChildren())
    if (n->getName() == "away" && n->isVisible()) ++awayShown;
  EXPECT_EQ(awayShown, 1);
  link->news().connected = true;
  step(0.1);
  EXPECT_FALSE(banner->isVisible());

  // The exit question's "leave" leaves the room and gives the player's own setup back.
  engine::Node* leaveButton = engine::Node::create();
  leaveButton->setTag(1);
  game->exitBtnTapped(leaveButton);
  step(0.1);
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(ludo::RoomLink::current(), nullptr);
  auto* gc = GameController::getInstance();
  EXPECT_EQ(gc->getCoinOptionsNo(), 3);
  EXPECT_EQ(gc->getStartCoinNo(), 6);
  EXPECT_EQ(gc->getPlayerMode(0), 1);
  EXPECT_FALSE(gc->isGameRule(0));
}

TEST(RoomName, IsCheckedAsTheGuestProfileChecksIt) {
  struct Case {
    const char* name;
    bool ok;
  } cases[] = {
      {"Ann", true},
      {"\xC3\x89lodie \xE2\x9C\x93", true},
      {"fifteen chars!!", true},
      {"sixteen chars!!!", false},
      {"", false},
      {"tab\there", false},
      {"\xC2\x85next", false},  // a C1 control
      {"\xC3", false},          // cut short
      {"\xC0\xAF", false},      // overlong
      {"\xED\xA0\x80", false},  // a surrogate
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_EQ(ludo::isRoomName(c.name, &why), c.ok) << c.name;
    EXPECT_EQ(why.empty(), c.ok) << c.name;
  }
}

}  // namespace
