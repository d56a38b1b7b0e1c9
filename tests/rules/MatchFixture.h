// MatchFixture: a match screen on the headless engine, for the match layer's tests.
//
// Each test gets a fresh headless director, recorded sounds, recorded host requests and the
// log lines; it sets the match configuration on GameController, builds the match, arranges
// coins directly, forces the next roll and steps virtual time.
//
// Depends on the headless host, GameController, the recording Extras and GamePlay.
// Usage: `configure({0, 1, 2, 2}); start(); forceNextRoll(6); game->diceTouch();`
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"
#include "platform/RecordingExtrasImpl.h"
#include "rules/GamePlay.h"

class MatchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setLogSink(
        [this](int, const std::string&, const std::string& line) { logLines.push_back(line); });
    extras = RecordingExtrasImpl::installInto(GameController::getInstance()->getExtras());
    GameController::getInstance()->setSFXEnabled(true);
    configure({1, 1, 1, 0});
  }

  void TearDown() override {
    GamePlay::setMatchObserver(nullptr);
    engine::setLogSink(nullptr);
  }

  // Seat modes (0 human, 1 computer, 2 empty), the nine rule switches, coins, start value, speed.
  static void configure(std::array<int, 4> modes, const char* rules = "101101110", int coins = 4,
                        int start = 1, float speed = 0.4f) {
    auto* gc = GameController::getInstance();
    for (int s = 0; s < 4; ++s) gc->setPlayerMode(s, modes[s]);
    for (int i = 0; i < 9; ++i) gc->setGameRule(i, rules[i] == '1');
    gc->setCoinOptionsNo(coins);
    gc->setStartCoinNo(start);
    gc->setSpeedBar(speed);
    gc->isMultiplayerMode = false;
  }

  // Builds the match screen and makes it the running scene.
  GamePlay* start(int multiplayer = 0) {
    engine::Scene* scene = GamePlay::scene(multiplayer, 0);
    if (host.director().getRunningScene()) {
      host.director().replaceScene(scene);
    } else {
      host.director().runWithScene(scene);
    }
    game = dynamic_cast<GamePlay*>(scene->getChildren().at(0));
    return game;
  }

  // Builds the match with its own timers stopped (no first turn, no ads), for set-up positions.
  GamePlay* startQuiet() {
    start();
    game->stopAllActions();
    return game;
  }

  // Seeds the generator so that the next die roll shows `value`.
  static void forceNextRoll(int value) {
    for (long seed = 1;; ++seed) {
      srand48(seed);
      if (1 + lrand48() % 6 == value) {
        srand48(seed);
        return;
      }
    }
  }

  // Seeds the generator so that the next rolls show these values, in order.
  static void forceNextRolls(const std::vector<int>& values) {
    for (long seed = 1;; ++seed) {
      srand48(seed);
      bool all = true;
      for (int v : values) all = all && 1 + lrand48() % 6 == v;
      if (all) {
        srand48(seed);
        return;
      }
    }
  }

  void step(double seconds) { host.director().stepFrame(static_cast<float>(seconds)); }
  double now() { return host.director().getTotalTime(); }

  // Lets time run until the seat has the die (its first roll not yet made).
  void runToTurnOf(int seat) {
    for (int i = 0; i < 100000 && game->state().curTurnPlayer != seat; ++i)
      host.director().stepToNextDeadline();
  }

  // Makes it the seat's turn at once, with the counters of a fresh turn.
  void giveTurnTo(int seat) {
    ludo::MatchState& st = game->mutableState();
    st.curTurnPlayer = seat;
    st.passTurn = true;
    st.lastDicePoint = 0;
    st.NoSamePoint = 1;
    st.sameCoinCount = 1;
    st.lastMovedCoin = 0;
  }

  // Rolls `value` for the current seat and steps to the roll's resolution (speed x 5 s).
  void rollAndResolve(int value) {
    forceNextRoll(value);
    game->diceTouchCall(0);
    step(GameController::getInstance()->getSpeedBar() * 5 + 1e-4);
  }

  // The name shown on a seat's panel.
  static std::string panelText(engine::Node* panel) {
    for (engine::Node* child : panel->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "<no label>";
  }

  size_t effects(const std::string& file) { return host.audio().count("playEffect", file); }

  bool logged(const std::string& line) const {
    for (const auto& l : logLines)
      if (l == line) return true;
    return false;
  }
  size_t countLogged(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : logLines) n += l == line ? 1 : 0;
    return n;
  }

  engine::HeadlessHost host;
  RecordingExtrasImpl* extras = nullptr;  // owned by the Extras facade
  std::vector<std::string> logLines;
  GamePlay* game = nullptr;
};
