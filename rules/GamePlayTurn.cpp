// GamePlay's die and turn cycle: the roll and its animation, the resolution timers, and the
// pass of the die to the seat that rolls next.
//
// Depends on the engine core (actions, sprite frames), GameController (speed, sounds, the die's
// random number) and the rule core's turn bookkeeping.
// Usage: a timer calls `setCoinMovingOff(0)` to start the first turn.
#include <algorithm>
#include <vector>

#include "app/GameController.h"
#include "rules/GamePlay.h"
#include "rules/core/RuleCore.h"

using engine::Vec2;

namespace {

// The die's tumble on all three of its button's pictures at once: each frame for the same
// delay, changing at the same virtual times on every picture, as one action (one event per
// frame change instead of one per picture).
class DiceTumble : public engine::ActionInterval {
 public:
  // Ten tumble frames plus the final face, the most that rollDie collects.
  static constexpr size_t kMaxFrames = 11;
  static constexpr size_t kMaxSprites = 3;

  static DiceTumble* create(engine::SpriteFrame* const* frames, size_t frameCount, float delay,
                            engine::Sprite* const* sprites, size_t spriteCount) {
    auto* a = new DiceTumble(frames, frameCount, delay, sprites, spriteCount);
    a->autorelease();
    return a;
  }
  // Gives back the references taken in the constructor, one for each stored frame and sprite.
  ~DiceTumble() override {
    for (size_t i = 0; i < frameCount_; ++i) frames_[i]->release();
    for (size_t i = 0; i < spriteCount_; ++i) sprites_[i]->release();
  }
  // With shown_ at -1 no step counts as displayed, so the first update sets a picture even for
  // step 0.
  void startWithTarget(engine::Node* target) override {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
  }
  // Works out the step from elapsed_ and ignores the fraction passed in. With 0.1 s per frame,
  // 0.25 s elapsed gives step 2. At the full 1.1 s the division gives 11, which is held to the
  // last index, 10, so the tumble ends on the rolled face. A zero delay goes straight to the last
  // frame.
  void update(float) override {
    if (!target_ || frameCount_ == 0) return;
    const size_t steps = frameCount_;
    const size_t step = frameTicks_ == 0
                            ? steps - 1
                            : static_cast<size_t>(std::min<engine::Ticks>(
                                  elapsed_ / frameTicks_, static_cast<engine::Ticks>(steps - 1)));
    if (static_cast<long>(step) == shown_) return;
    shown_ = static_cast<long>(step);
    for (size_t i = 0; i < spriteCount_; ++i) sprites_[i]->setSpriteFrame(frames_[step]);
  }
  // Time left until the picture next changes: at 0.25 s with 0.1 s frames the next change is at
  // 0.3 s, so 0.05 s remains. The cap at duration_ keeps the last frame from pointing past the
  // end, and 0 before the first picture asks for an update at once.
  engine::Ticks ticksToNextEvent() const override {
    if (finished_) return engine::kNoDeadline;
    if (shown_ < 0 || frameTicks_ == 0) return 0;
    const engine::Ticks nextChange = (elapsed_ / frameTicks_ + 1) * frameTicks_;
    return std::min(nextChange, duration_) - elapsed_;
  }
  // Once a picture is up, an update before the next frame boundary would change nothing.
  bool waitsForNextEvent() const override { return shown_ >= 0; }

 private:
  DiceTumble(engine::SpriteFrame* const* frames, size_t frameCount, float delay,
             engine::Sprite* const* sprites, size_t spriteCount)
      : ActionInterval(0),
        frameCount_(std::min(frameCount, kMaxFrames)),
        spriteCount_(std::min(spriteCount, kMaxSprites)),
        frameTicks_(engine::toTicks(delay)) {
    // The arrays passed in are locals of rollDie, and the action outlives that call, so it holds
    // its own references.
    for (size_t i = 0; i < frameCount_; ++i) (frames_[i] = frames[i])->retain();
    for (size_t i = 0; i < spriteCount_; ++i) (sprites_[i] = sprites[i])->retain();
    duration_ = engine::mulTicks(frameTicks_, frameCount_);
  }

  engine::SpriteFrame* frames_[kMaxFrames] = {};
  engine::Sprite* sprites_[kMaxSprites] = {};
  size_t frameCount_;
  size_t spriteCount_;
  engine::Ticks frameTicks_;
  long shown_ = -1;
};

}  // namespace

void GamePlay::diceCall(engine::Ref* sender) {
  if (!isPlayerHuman(match.curTurnPlayer)) return;
  auto* node = dynamic_cast<engine::Node*>(sender);
  diceTouchCall(node ? node->getTag() : 0);
}

void GamePlay::setDiceFrames(int frame) {
  engine::SpriteFrame* spriteFrame = diceFrame(frame);
  if (!spriteFrame) return;
  for (engine::Node* image : {diceButton->getNormalImage(), diceButton->getSelectedImage(),
                              diceButton->getDisabledImage()}) {
    if (engine::Sprite* sprite = image ? image->asSprite() : nullptr)
      sprite->setSpriteFrame(spriteFrame);
  }
}

void GamePlay::diceTouchCall(int) {
  // rollDie tests this again, because the driver decides when the roll itself comes.
  if (!ludo::canRoll(match)) return;
  driver->rollWanted(*this, match.curTurnPlayer);
}

void GamePlay::rollDie(int face) {
  if (!ludo::canRoll(match) || face < 1 || face > 6) return;
  auto* controller = GameController::getInstance();
  controller->playSFX("dia.mp3");
  diceButton->setScale(1.0f);
  diceButton->setEnabled(false);

  // Must come before the frames are chosen, since the last one is picked from match.dicePoint.
  ludo::applyRoll(match, face, observer);
  const int seat = match.curTurnPlayer;

  // Each die set takes nine consecutive frames: offsets 0 to 5 are the faces, 6 to 8 the tumble
  // pictures. For set 2 and a roll of 4 the tumble uses frames 24 to 26 and ends on 18 + 4 - 1 =
  // 21.
  const int d = diceSetOf(seat);
  static const int tumble[10] = {6, 7, 8, 7, 6, 7, 8, 7, 6, 7};
  engine::SpriteFrame* frames[DiceTumble::kMaxFrames];
  size_t frameCount = 0;
  for (int offset : tumble)
    if (auto* f = diceFrame(9 * d + offset)) frames[frameCount++] = f;
  if (auto* f = diceFrame(9 * d + match.dicePoint - 1)) frames[frameCount++] = f;
  if (frameCount > 0) {
    engine::Sprite* sprites[DiceTumble::kMaxSprites];
    size_t spriteCount = 0;
    engine::Node* host = nullptr;
    for (engine::Node* image : {diceButton->getNormalImage(), diceButton->getSelectedImage(),
                                diceButton->getDisabledImage()}) {
      if (!image) continue;
      // One image runs the action, which changes the sprites of all three.
      if (!host) host = image;
      if (engine::Sprite* sprite = image->asSprite()) sprites[spriteCount++] = sprite;
    }
    if (host) host->runAction(DiceTumble::create(frames, frameCount, 0.1f, sprites, spriteCount));
  }

  // Puts the die on the seat's panel first, so that the slide to the centre starts there.
  if (seat >= 0 && seat < 4 && playerPanel[seat])
    diceButton->setPosition(playerPanel[seat]->getPosition());
  diceButton->runAction(engine::MoveTo::create(1.0f, Vec2(winSize.width / 2, winSize.height / 2)));

  // Matches the length of a full tumble, 11 frames of 0.1 s. The timer below depends on speed()
  // instead, so the game speed changes when the roll is resolved but not how long the die tumbles.
  after(1.1f, [this] { setCoinMovingOn(0); });
  after(speed() * 5, [this] { checkCoinMovePosiblity(0); });
}

void GamePlay::setCoinMovingOn(float) {
  diceButton->setEnabled(false);
  match.coinAnyMoving = true;
}

void GamePlay::setCoinMovingOff(float) {
  engine::log("setCoinMovingOff call curTurnPlayer = %d", match.curTurnPlayer);
  // Cleared before setNextTurn, which may save a copy of match, so the saved state has no coin
  // moving.
  match.coinAnyMoving = false;
  setNextTurn(0);
  // setNextTurn may have changed curTurnPlayer, so this asks about the seat that rolls next, not
  // the one that just moved.
  if (isPlayerHuman(match.curTurnPlayer) && driver->playsHere(match.curTurnPlayer)) {
    engine::log("you can touch on dice.");
    diceButton->setEnabled(true);
  }
}

void GamePlay::setNextTurn(float) {
  syncSeatModes();
  const int from = match.curTurnPlayer;
  // A negative seat means nobody has rolled yet, so the observer hears of the start before the
  // first onTurn.
  if (from < 0 && observer) observer->onStart(match, readRules());
  const ludo::TurnPass pass = ludo::nextTurn(match);
  ++diePasses;
  // Saved before turnBegins hands control to the driver, so the save holds the new seat with its
  // roll still to come.
  if (pass.seat >= 0) saveMatch();
  if (observer && pass.seat >= 0 && !match.gameOver) observer->onTurn(pass.seat);
  // The same seat rolls again: the die returns from the centre to its panel, still showing the
  // last face, as setDiceColor is not called.
  if (pass.sameSeat) {
    if (playerPanel[from]) diceButton->setPosition(playerPanel[from]->getPosition());
    GameController::getInstance()->playSFX("another_turn.mp3");
    driver->turnBegins(*this, from);
    return;
  }
  // One line per seat looked at, and a second one for an empty seat passed over.
  for (int i = 1; i <= pass.tries; ++i) {
    // Wraps round the four seats: from 3 the first seat looked at is 0, and from -1, before the
    // first turn, it is also 0.
    const int seat = ((from + i) % 4 + 4) % 4;
    engine::log("curTurnPlayer = %d", seat);
    if (seat != pass.seat && !match.isPlayerWin[seat] && !match.isPlaying(seat))
      engine::log("curTurnPlayer = %d", seat);
  }
  if (pass.seat < 0) return;  // nobody left to roll; nothing is scheduled
  setDiceColor(0);
  driver->turnBegins(*this, pass.seat);
}

void GamePlay::setDiceColor(float) {
  const int seat = match.curTurnPlayer;
  if (seat < 0 || seat > 3) return;
  if (playerPanel[seat]) diceButton->setPosition(playerPanel[seat]->getPosition());
  // Shows the last rolled face in the new seat's die set: set 1 with a 6 gives frame 9 + 6 - 1 =
  // 14.
  setDiceFrames(9 * diceSetOf(seat) + match.dicePoint - 1);
}
