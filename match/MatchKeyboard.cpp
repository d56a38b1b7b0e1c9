// MatchKeyboard: see MatchKeyboard.h.
#include "match/MatchKeyboard.h"

#include <string>

#include "engine/core/NodeTouch.h"
#include "rules/GamePlay.h"
#include "rules/core/Announcer.h"

// Tells the keyboard focus what it can act on, worked out afresh from the match at each request.
// focusTargets asks overlayOpen first, then offers the seat's movable coins, and the die only when
// there are none. A coin's press goes to the match's driver.
MatchKeyboard* MatchKeyboard::create(GamePlay* match) {
  auto* node = new MatchKeyboard(match);
  node->init();
  node->autorelease();
  return node;
}

bool MatchKeyboard::overlayOpen() const {
  // A layer may be null, or built but still hidden as the exit question is, so the pointer alone
  // does not mean an open overlay.
  for (engine::Node* layer : {static_cast<engine::Node*>(match_->getExitLayer()),
                              static_cast<engine::Node*>(match_->getWinnerLayer()),
                              static_cast<engine::Node*>(match_->getSearchLayer()),
                              static_cast<engine::Node*>(match_->getPlayModeLayer())})
    if (layer && engine::isShownInTree(layer)) return true;
  return false;
}

bool MatchKeyboard::focusTargets(std::vector<engine::FocusTarget>* out) {
  const ludo::MatchState& st = match_->state();
  const int seat = st.curTurnPlayer;
  if (overlayOpen() || st.gameOver || !match_->isPlayerHuman(seat) ||
      !match_->getDriver().playsHere(seat))
    return false;
  bool choosing = false;
  for (int c = 0; c < ludo::kMaxCoins; ++c) {
    engine::Sprite* coin = match_->getPlayerCoin(seat, c);
    if (!coin || !st.coinMovable[seat][c]) continue;
    engine::FocusTarget t;
    t.node = coin;
    t.kind = engine::FocusTarget::Kind::Custom;
    t.label = ludo::Announcer::seatColour(seat) + " coin " + std::to_string(c + 1) + ", on " +
              ludo::Announcer::where(seat, st.coinPosition[seat][c]) + ", press to move";
    // The digit follows the coin, not its place in the list: if only coins 1 and 3 can move, their
    // digits stay 1 and 3.
    t.digit = c + 1;
    t.isDefault = !choosing;  // the first movable coin
    // What a tap's hit test hands on, for this very coin even where coins stand together.
    t.press = [match = match_, seat, c] {
      if (match->isPlayerHuman(seat)) match->getDriver().coinPicked(*match, seat, c);
    };
    out->push_back(t);
    choosing = true;
  }
  // True is returned only with coins on offer; the die is added to the list and the result is
  // still false.
  if (choosing) return true;
  if (match_->isDiceEnabled() && match_->getDiceButton()->isVisible()) {
    engine::FocusTarget die;
    die.node = match_->getDiceButton();
    die.label = "die";
    die.isDefault = true;
    out->push_back(die);
  }
  return false;
}
