// GamePlay's moves: resolving a roll (marks, pulses, the automatic single move, the computer's
// thinking delay), the human's choice, and the timed walk of a coin with its landing (captures,
// home) and the penalty that sends an own coin back.
//
// Depends on the engine core (actions), GameController (speed, rules, sounds) and the rule core
// (resolveRoll, checkHumanChoice, planMove / applyMove, applyPenalty, cpuChooseCoin).
// Usage: a timer calls `checkCoinMovePosiblity(0)` speed x 5 s after each roll.
#include <algorithm>
#include <string>

#include "app/GameController.h"
#include "rules/GamePlay.h"
#include "rules/core/RuleCore.h"

using engine::Vec2;

namespace {

const std::string kClickSound = "click.mp3";

// A coin's walk as one action: step i waits its own delay, plays the click and moves the coin
// from where it stands to the step's cell, the same changes at the same virtual times as one
// sequence of a delay, a click and a move per step, with one running action for the whole walk.
// It needs steps that do not overlap (each starts once the one before has ended).
class CoinWalk : public engine::FiniteTimeAction {
 public:
  static constexpr int kMaxSteps = 6;

  CoinWalk(GameController* controller, int count, const engine::Ticks* starts, const Vec2* cells,
           engine::Ticks moveTicks)
      : FiniteTimeAction(0), controller_(controller), count_(count), move_(moveTicks) {
    for (int i = 0; i < count; ++i) {
      start_[i] = starts[i];
      to_[i] = cells[i];
    }
    duration_ = engine::addTicks(start_[count - 1], move_);
    autorelease();
  }

  void startWithTarget(engine::Node* target) override {
    FiniteTimeAction::startWithTarget(target);
    next_ = 0;
    moving_ = false;
  }

  void advance(engine::Ticks ticks) override {
    if (finished_ || !target_) return;
    elapsed_ = ticks >= duration_ - elapsed_ ? duration_ : elapsed_ + ticks;
    for (;;) {
      if (moving_) {
        const engine::Ticks e = std::min(elapsed_ - start_[next_ - 1], move_);
        const float t = move_ == 0 ? 1.0f : static_cast<float>(static_cast<double>(e) / move_);
        target_->setPosition(from_ + delta_ * t);
        if (e < move_) break;
        moving_ = false;
      }
      if (next_ >= count_ || elapsed_ < start_[next_]) break;
      if (controller_) controller_->playSFX(kClickSound);
      if (!target_) return;
      from_ = target_->getPosition();
      delta_ = to_[next_] - from_;
      moving_ = true;
      ++next_;
    }
    if (!moving_ && next_ >= count_) finished_ = true;
  }

  engine::Ticks ticksToNextEvent() const override {
    if (finished_) return engine::kNoDeadline;
    if (moving_) return engine::addTicks(start_[next_ - 1], move_) - elapsed_;
    if (next_ < count_) return start_[next_] - elapsed_;
    return 0;
  }

  bool waitsForNextEvent() const override { return !finished_ && !moving_; }

 private:
  GameController* controller_;
  int count_;
  engine::Ticks move_;
  engine::Ticks start_[kMaxSteps] = {};
  Vec2 to_[kMaxSteps];
  int next_ = 0;
  bool moving_ = false;
  Vec2 from_, delta_;
};

// A movable coin's pulse as one action: it scales to `big` and back to `normal` over half a
// second each, again and again, each half starting from the scale the coin has then, the same
// scales at the same virtual times as a repeated sequence of two scale actions.
class CoinPulse : public engine::Action {
 public:
  CoinPulse(float big, float normal) : halfTicks_(engine::toTicks(0.5f)) {
    end_[0] = big;
    end_[1] = normal;
    autorelease();
  }

  bool isDone() const override { return false; }

  void startWithTarget(engine::Node* target) override {
    Action::startWithTarget(target);
    begin(0);
  }

  void advance(engine::Ticks ticks) override {
    if (!target_) return;
    engine::Ticks left = ticks;
    for (;;) {
      const engine::Ticks take = std::min(left, halfTicks_ - elapsed_);
      elapsed_ += take;
      left -= take;
      const float t = static_cast<float>(static_cast<double>(elapsed_) / halfTicks_);
      target_->setScaleX(fromX_ + (end_[way_] - fromX_) * t);
      target_->setScaleY(fromY_ + (end_[way_] - fromY_) * t);
      if (elapsed_ < halfTicks_) return;
      if (way_ == 0) {
        begin(1);  // the way back is moved on at once, by what is left (maybe nothing)
        continue;
      }
      begin(0);
      if (left == 0) return;
    }
  }

  engine::Ticks ticksToNextEvent() const override { return halfTicks_ - elapsed_; }

 private:
  void begin(int index) {
    way_ = index;
    elapsed_ = 0;
    fromX_ = target_->getScaleX();
    fromY_ = target_->getScaleY();
  }

  engine::Ticks halfTicks_;
  float end_[2];
  int way_ = 0;  // 0 growing, 1 going back
  engine::Ticks elapsed_ = 0;
  float fromX_ = 1, fromY_ = 1;
};

}  // namespace

void GamePlay::setCoinScaleByPlace(int seat, int coin) {
  engine::Sprite* picture = playerCoin[seat][coin];
  if (!picture) return;
  picture->setScale(match.coinPosition[seat][coin] == ludo::kYardPosition ? 1.0f : 0.5f);
}

void GamePlay::checkCoinMovePosiblity(float) {
  syncSeatModes();
  const ludo::RuleSettings rules = readRules();
  const int p = match.curTurnPlayer;
  if (p < 0 || p > 3) return;
  const int v = match.dicePoint;
  const int coins = rules.coinCount;

  // The counters each coin's log line shows: a third six that lets a yard coin out starts the
  // count again before the next coin is looked at.
  const bool thirdSix = ludo::isThirdSix(match, rules);
  const bool comesOut = ludo::bringsCoinOut(rules, v);
  int shownSame = match.NoSamePoint;
  for (int c = 0; c < coins; ++c) {
    if (engine::Sprite* picture = playerCoin[p][c]) picture->stopAllActions();
    setCoinScaleByPlace(p, c);
    engine::log("dicePoint==%d lastDicePoint==%d NoSamePoint==%d", v, match.lastDicePoint,
                shownSame);
    if (match.coinPosition[p][c] == ludo::kYardPosition && !comesOut && thirdSix) shownSame = 0;
  }

  const ludo::RollResolution r = ludo::resolveRoll(match, rules, observer);
  for (int c = 0; c < coins; ++c) mirrorMark(p, c);

  if (r.outcome == ludo::RollOutcome::NoMove) {
    engine::log("setCoinMovingOff call 0 curTurnPlayer = %d", p);
    after(speed() * 5, [this] { setCoinMovingOff(0); });
    return;
  }
  if (r.movable.count == 1) {
    if (r.outcome == ludo::RollOutcome::Penalty) {
      playerCoinAutoKill(p, r.coin);
    } else {
      playerCoinTouch(p, r.coin);
    }
    return;
  }

  if (r.outcome == ludo::RollOutcome::Penalty) {
    playerCoinAutoKill(p, r.coin);
  } else {
    // Several coins may move: they pulse while the seat chooses.
    for (int i = 0; i < r.movable.count; ++i) {
      const int c = r.movable.coin[i];
      engine::Sprite* picture = playerCoin[p][c];
      if (!picture) continue;
      const bool inYard = match.coinPosition[p][c] == ludo::kYardPosition;
      const float big = inYard ? 1.2f : 0.62f, normal = inYard ? 1.0f : 0.5f;
      picture->runAction(new CoinPulse(big, normal));
    }
  }
  // After a penalty no coin is marked any more, so the computer's choice finds nothing.
  driver->choiceWanted(*this, p);
}

void GamePlay::humanCoinChoice(int seat, int coin) {
  if (seat != match.curTurnPlayer || coin < 0 || coin >= coinCount()) return;
  const ludo::ChoiceResult r = ludo::checkHumanChoice(match, readRules(), coin);
  switch (r.outcome) {
    case ludo::ChoiceOutcome::Move:
      playerCoinTouch(seat, r.coin);
      break;
    case ludo::ChoiceOutcome::Penalty:
      playerCoinAutoKill(seat, r.coin);
      break;
    case ludo::ChoiceOutcome::Refused:
    case ludo::ChoiceOutcome::Ignored:
      break;
  }
}

void GamePlay::CPUChoseAutoCoin(float) {
  syncSeatModes();
  // Read at the moment of choosing; the simulated online opponents always play Normal.
  const ludo::CpuLevel level =
      multiplayer ? ludo::CpuLevel::Normal
                  : ludo::cpuLevelFromNumber(GameController::getInstance()->getCpuLevel());
  const int c = ludo::chooseCoin(level, match, readRules());
  if (c >= 0) playerCoinTouch(match.curTurnPlayer, c);
}

void GamePlay::playerCoinTouch(int p, int c) {
  if (p < 0 || p > 3 || c < 0 || c >= coinCount()) return;
  syncSeatModes();
  const ludo::RuleSettings rules = readRules();
  auto* controller = GameController::getInstance();
  engine::log("playerCoinTouch call 1 playerCoin[%d][%d]->getTag() = %d", p, c,
              match.coinPosition[p][c]);

  for (int k = 0; k < rules.coinCount; ++k) {
    if (engine::Sprite* picture = playerCoin[p][k]) {
      picture->stopAllActions();
      setCoinScaleByPlace(p, k);
      picture->setName("N");
    }
  }
  engine::Sprite* coin = playerCoin[p][c];
  if (coin) coin->setScale(0.5f);

  const int v = match.dicePoint;
  const float st = stepTime(), sg = stepGap();
  const float walkEnd = v * (st + sg);
  const ludo::MovePlan plan = ludo::planMove(match, rules, p, c);

  if (coin && plan.stepCount > 0) {
    // Each step's delay and move are rounded to ticks as separate actions would round them.
    engine::Ticks starts[CoinWalk::kMaxSteps];
    Vec2 cells[CoinWalk::kMaxSteps];
    const int n = std::min(plan.stepCount, CoinWalk::kMaxSteps);
    const engine::Ticks moveTicks = engine::toTicks(st);
    bool apart = plan.stepCount <= CoinWalk::kMaxSteps;
    for (int i = 0; i < n; ++i) {
      starts[i] = engine::toTicks(static_cast<float>(i * (st + sg)));
      cells[i] = cellPoint(p, c, plan.steps[i]);
      if (i > 0 && starts[i] < engine::addTicks(starts[i - 1], moveTicks)) apart = false;
    }
    if (apart) {
      coin->runAction(new CoinWalk(controller, n, starts, cells, moveTicks));
    } else {
      for (int i = 0; i < plan.stepCount; ++i) {
        const Vec2 to = cellPoint(p, c, plan.steps[i]);
        coin->runAction(engine::Sequence::create(
            {engine::DelayTime::create(i * (st + sg)),
             engine::CallFunc::create([controller] { controller->playSFX(kClickSound); }),
             engine::MoveTo::create(st, to)}));
      }
    }
  }

  // The landing's captures fly back once the walk is over; their positions change at once.
  for (int i = 0; i < plan.captured.count; ++i) {
    const ludo::SeatCoin victim = plan.captured.coin[i];
    engine::Sprite* picture = playerCoin[victim.seat][victim.coin];
    if (!picture) continue;
    picture->runAction(engine::Sequence::create(
        {engine::DelayTime::create(walkEnd),
         engine::CallFunc::create([controller] { controller->playSFX("kill.mp3"); }),
         engine::MoveTo::create(4 * st, yardPos[victim.seat][victim.coin]),
         engine::ScaleTo::create(0.1f, 1.0f)}));
  }

  const ludo::MoveOutcome outcome = ludo::applyMove(match, rules, plan, observer);
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < rules.coinCount; ++k) mirrorTag(s, k);

  if (plan.arrives) {
    showArrival(p, outcome);
    if (coin) {
      coin->runAction(engine::Sequence::create(
          {engine::DelayTime::create(walkEnd),
           engine::CallFunc::create([controller] { controller->playSFX("home.mp3"); })}));
    }
  }
  if (plan.landsOnStar) after(walkEnd, [controller] { controller->playSFX("heart.mp3"); });

  after(walkEnd + 4 * st, [this] { setCoinMovingOff(0); });
}

void GamePlay::playerCoinAutoKill(int p, int c) {
  if (p < 0 || p > 3 || c < 0 || c >= coinCount()) return;
  const ludo::RuleSettings rules = readRules();
  for (int k = 0; k < rules.coinCount; ++k) {
    if (engine::Sprite* picture = playerCoin[p][k]) {
      picture->stopAllActions();
      setCoinScaleByPlace(p, k);
    }
  }
  ludo::applyPenalty(match, rules, p, c, observer);
  for (int k = 0; k < rules.coinCount; ++k) {
    mirrorTag(p, k);
    mirrorMark(p, k);
  }

  const int v = match.dicePoint;
  const float st = stepTime(), sg = stepGap();
  if (engine::Sprite* picture = playerCoin[p][c]) {
    picture->runAction(engine::Sequence::create({engine::DelayTime::create(v * st + v * sg),
                                                 engine::MoveTo::create(4 * st, yardPos[p][c]),
                                                 engine::ScaleTo::create(0.1f, 1.0f)}));
  }
  engine::log("setCoinMovingOff call 1 curTurnPlayer = %d", match.curTurnPlayer);
  after(v * st + sg + 4 * st, [this] { setCoinMovingOff(0); });
}

bool GamePlay::canKillAnyCoinAt(int position) const {
  return ludo::canKillAnyCoinAt(match, readRules(), position);
}
