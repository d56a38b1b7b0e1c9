// GamePlay's saved match: writing the start of each turn to the store, deleting it, reading it
// back (setting aside one that cannot be played) and resuming a match from it.
//
// The save is one value (kSavedMatchKey), so the store writes it in one transaction; it is
// written after the die has passed and before the next roll draws its number, with the
// generator's state at that moment, so the resumed match draws the same numbers.
//
// Depends on GameController (the store, the configuration, the generator's state), the rule
// core's SavedMatch codec. Usage: GamePlay calls saveMatch from setNextTurn.
#include <optional>
#include <string>

#include "app/GameController.h"
#include "rules/GamePlay.h"
#include "rules/core/RuleCore.h"

namespace {

std::optional<ludo::SavedMatch>& pendingResume() {
  static std::optional<ludo::SavedMatch> pending;
  return pending;
}

bool& savingOn() {
  static bool on = true;
  return on;
}

}  // namespace

void GamePlay::setMatchSaving(bool on) { savingOn() = on; }

void GamePlay::resumeNextMatch(const ludo::SavedMatch& saved) { pendingResume() = saved; }

bool GamePlay::takeResume(ludo::SavedMatch& out) {
  std::optional<ludo::SavedMatch>& pending = pendingResume();
  if (!pending) return false;
  out = *pending;
  pending.reset();
  return true;
}

void GamePlay::deleteSavedMatch() {
  if (!savingOn()) return;
  engine::Director* director = engine::Director::getInstance();
  engine::UserStore* store = director ? director->getUserStore() : nullptr;
  if (store && store->hasKey(kSavedMatchKey)) store->deleteValueForKey(kSavedMatchKey);
}

bool GamePlay::readSavedMatch(ludo::SavedMatch& out) {
  engine::Director* director = engine::Director::getInstance();
  engine::UserStore* store = director ? director->getUserStore() : nullptr;
  if (!store || !store->hasKey(kSavedMatchKey)) return false;
  const std::string text = store->getStringForKey(kSavedMatchKey);
  std::string why;
  if (ludo::decodeSavedMatch(text, out, &why)) return true;
  engine::log("saved match set aside: %s", why.c_str());
  store->setStringForKey(kSetAsideKey, text);
  store->deleteValueForKey(kSavedMatchKey);
  return false;
}

void GamePlay::saveMatch() {
  if (multiplayer || match.gameOver || !savingOn() || !driver->keepsSavedMatch()) return;
  auto* gc = GameController::getInstance();
  ludo::SavedMatch saved;
  saved.rules = readRules();
  saved.board = gc->getBoardNo();
  saved.speed = gc->getSpeedBar();
  saved.state = match;
  saved.passes = diePasses;
  GameController::getRandomState(saved.random);
  gc->setStringForKey(kSavedMatchKey, ludo::encodeSavedMatch(saved));
}

void GamePlay::applyResume(const ludo::SavedMatch& saved) {
  match = saved.state;
  diePasses = saved.passes;
  for (int i = 0; i < 3; ++i) resumeRandom[i] = saved.random[i];
  for (int s = 0; s < 4; ++s) {
    for (int c = 0; c < coinCount(); ++c) placeCoin(s, c, match.coinPosition[s][c]);
  }
  for (int k = 0; k < match.noPlayerWin; ++k) {
    const int seat = match.winnerKingNo[k];
    if (seat < 0 || seat > 3) continue;
    if (playerPanel[seat]) playerPanel[seat]->setOpacity(200);
    showCrown(seat, k + 1);
  }
  engine::log("resumed match at pass %ld, curTurnPlayer = %d", diePasses, match.curTurnPlayer);
}

void GamePlay::resumeTurn() {
  // The turn starts as after a pass of the die: its colour, then the roll (or the human's tap),
  // with the generator where the saved match left it.
  match.coinAnyMoving = false;
  GameController::setRandomState(resumeRandom);
  // For an observer the resumed match starts here, with the die at the saved seat.
  if (observer) {
    observer->onStart(match, readRules());
    observer->onTurn(match.curTurnPlayer);
  }
  setDiceColor(0);
  driver->turnBegins(*this, match.curTurnPlayer);
  if (isPlayerHuman(match.curTurnPlayer)) diceButton->setEnabled(true);
}

void GamePlay::takeState(const ludo::MatchState& state) {
  match = state;
  match.coinAnyMoving = false;
  for (int s = 0; s < 4; ++s) {
    for (int c = 0; c < coinCount(); ++c) {
      if (playerCoin[s][c]) playerCoin[s][c]->stopAllActions();
      placeCoin(s, c, match.coinPosition[s][c]);
      mirrorMark(s, c);
    }
  }
  for (int k = 0; k < match.noPlayerWin; ++k) {
    const int seat = match.winnerKingNo[k];
    if (seat < 0 || seat > 3) continue;
    if (playerPanel[seat]) playerPanel[seat]->setOpacity(200);
    showCrown(seat, k + 1);
  }
  engine::log("took the room's match, curTurnPlayer = %d", match.curTurnPlayer);
  setDiceColor(0);
  const int seat = match.curTurnPlayer;
  diceButton->setEnabled(isPlayerHuman(seat) && driver->playsHere(seat) && !match.gameOver);
  driver->turnBegins(*this, seat);
}
