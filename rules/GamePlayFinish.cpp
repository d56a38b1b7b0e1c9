// GamePlay's finishing order: a seat whose last coin comes home takes its place, gets its crown
// and place number on the board, and the match ends with the winners list when one playing
// seat is left. Also the small state helpers the rule methods share.
//
// Depends on the engine core, GameController (rules, modes, sounds) and the rule core
// (checkSeatFinish, countPlayingSeats).
// Usage: a move that brings a coin home has counted the finish and calls `showArrival`;
// `checkPlayerWin(seat)` counts and shows the finish of a seat whose coins were put home directly.
#include <cstdio>

#include "app/GameController.h"
#include "rules/GamePlay.h"

namespace {

// The lines of a finish check, with the seat's win and the places taken as they were before it.
void logFinishCheck(const ludo::MatchState& match, const ludo::RuleSettings& rules, int seat,
                    bool wonBefore, int placedBefore) {
  engine::log("check pLayerTo Win");
  bool finished = true;
  for (int c = 0; c < rules.coinCount; ++c) finished = finished && match.isCoinHome(seat, c);
  engine::log("before playerWin=%d, isPlayerWin[%d] = %d,noPlayPlayer=%d, noPlayerWin=%d",
              finished ? 1 : 0, seat, wonBefore ? 1 : 0, ludo::countPlayingSeats(match),
              placedBefore);
}

}  // namespace

void GamePlay::syncSeatModes() {
  auto* controller = GameController::getInstance();
  for (int s = 0; s < 4; ++s) {
    const int mode = controller->getPlayerMode(s);
    match.playerMode[s] = mode == 0 || mode == 1 ? mode : ludo::kModeEmpty;
  }
}

ludo::RuleSettings GamePlay::readRules() const {
  auto* controller = GameController::getInstance();
  ludo::RuleSettings rules;
  for (int i = 0; i < ludo::kRuleCount; ++i) rules.gameRule[i] = controller->isGameRule(i);
  rules.coinCount = coinCount();
  rules.startValue = controller->getStartCoinNo();
  return rules;
}

void GamePlay::mirrorTag(int seat, int coin) {
  if (engine::Sprite* picture = playerCoin[seat][coin])
    picture->setTag(match.coinPosition[seat][coin]);
}

void GamePlay::mirrorMark(int seat, int coin) {
  if (engine::Sprite* picture = playerCoin[seat][coin])
    picture->setName(match.coinMovable[seat][coin] ? "Y" : "N");
}

void GamePlay::placeCoin(int seat, int coin, int position) {
  if (seat < 0 || seat > 3 || coin < 0 || coin >= coinCount()) return;
  match.coinPosition[seat][coin] = position;
  mirrorTag(seat, coin);
  if (engine::Sprite* picture = playerCoin[seat][coin]) {
    picture->setPosition(cellPoint(seat, coin, position));
    setCoinScaleByPlace(seat, coin);
  }
}

void GamePlay::checkPlayerWin(int seat) {
  if (seat < 0 || seat > 3) return;
  syncSeatModes();
  const ludo::RuleSettings rules = readRules();
  logFinishCheck(match, rules, seat, match.isPlayerWin[seat], match.noPlayerWin);
  const ludo::FinishResult f = ludo::checkSeatFinish(match, rules, seat, observer);
  showFinish(seat, f.place, f.matchOver);
}

void GamePlay::showArrival(int seat, const ludo::MoveOutcome& outcome) {
  // The move has already counted the finish; the lines show the state as it was before it.
  const bool wonBefore = outcome.place > 0 ? false : match.isPlayerWin[seat];
  const int placedBefore = outcome.place > 0 ? outcome.place - 1 : match.noPlayerWin;
  logFinishCheck(match, readRules(), seat, wonBefore, placedBefore);
  showFinish(seat, outcome.place, outcome.matchOver);
}

void GamePlay::showFinish(int seat, int place, bool matchOver) {
  if (place <= 0) return;
  auto* controller = GameController::getInstance();
  if (playerPanel[seat]) playerPanel[seat]->setOpacity(200);
  controller->playSFX("king.mp3");
  engine::log("isPlayerWin[%d] = %d,noPlayPlayer=%d, noPlayerWin=%d", seat, 1,
              ludo::countPlayingSeats(match), place - 1);
  showCrown(seat, place);
  if (matchOver) {
    if (!multiplayer) deleteSavedMatch();
    controller->playSFX("win.mp3");
    createLayerOf(5);
  }
}

void GamePlay::showCrown(int seat, int place) {
  const engine::Vec2 at = playerPanel[seat] ? playerPanel[seat]->getPosition() : engine::Vec2();
  char file[32];
  std::snprintf(file, sizeof file, "big_king_%d.png", seat);
  if (auto* crown = engine::Sprite::create(file)) {
    crown->setPosition(at);
    boardLayer->addChild(crown, 10);
  }
  char number[16];
  std::snprintf(number, sizeof number, "%d", place);
  if (auto* label = engine::Label::createWithTTF(number, "ARLRDBD.TTF", 50)) {
    label->setTextColor(engine::Color4B{0, 0, 0, 255});
    label->setPosition(at);
    boardLayer->addChild(label, 10);
  }
}
