// What the actions do to their node, easing curves, remove-self, frame animation.
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Actions : public EngineTest {};

TEST_F(Actions, EasingCurvesStartAtZeroEndAtOneAndBackEasingsOvershoot) {
  auto* inner = DelayTime::create(1);
  std::vector<ActionEase*> eases = {EaseBackInOut::create(inner), EaseBackIn::create(inner),
                                    EaseBackOut::create(inner), EaseSineInOut::create(inner)};
  for (ActionEase* e : eases) {
    EXPECT_FLOAT_EQ(e->ease(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(e->ease(1.0f), 1.0f);
  }
  EXPECT_LT(eases[0]->ease(0.1f), 0.0f);  // back-in-out dips below the start
  EXPECT_GT(eases[0]->ease(0.9f), 1.0f);  // and passes the end
  EXPECT_FLOAT_EQ(eases[0]->ease(0.5f), 0.5f);
  // Half way in (or a quarter, for the two-sided curves): back-in lags behind the start by as
  // much as back-out runs past the end; the sine curve is symmetric about the middle.
  const struct {
    size_t ease;
    float t, want;
  } points[] = {{0, 0.25f, -0.0996818f}, {0, 0.75f, 1.0996818f}, {1, 0.5f, -0.0876975f},
                {2, 0.5f, 1.0876975f},   {3, 0.25f, 0.1464466f}, {3, 0.75f, 0.8535534f}};
  for (const auto& p : points)
    EXPECT_NEAR(eases[p.ease]->ease(p.t), p.want, 1e-5f) << p.ease << " at " << p.t;
}

TEST_F(Actions, EasedScaleEndsExactlyOnTarget) {
  Sprite* s = Sprite::create();
  scene()->addChild(s);
  s->setScale(0.5f);
  s->runAction(EaseBackInOut::create(ScaleTo::create(0.3f, 1.2f)));
  bool overshot = false;
  for (int i = 0; i < 30; ++i) {
    director().stepFrame(1.0 / 60.0);
    overshot = overshot || s->getScale() > 1.2f;
  }
  EXPECT_TRUE(overshot);
  EXPECT_FLOAT_EQ(s->getScaleX(), 1.2f);
  EXPECT_FLOAT_EQ(s->getScaleY(), 1.2f);
  EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

// An easing drives a sequence, a spawn or a repeat through their progress: half way through
// (where the sine easing is at one half too) and at the end, the node is where the children
// put it.
TEST_F(Actions, EasedCompositesMoveTheirChildrenByTheEasedProgress) {
  struct Case {
    const char* what;
    std::function<ActionInterval*()> make;
    Vec2 half, end;
  };
  const Case cases[] = {
      {"sequence",
       [] {
         return Sequence::create(
             {MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))});
       },
       Vec2(100, 0), Vec2(100, 100)},
      {"spawn",
       [] {
         return Spawn::create({MoveBy::create(1, Vec2(100, 100)), ScaleTo::create(0.5f, 2)});
       },
       Vec2(50, 50), Vec2(100, 100)},
      {"repeat", [] { return Repeat::create(MoveBy::create(0.5f, Vec2(100, 0)), 2); }, Vec2(100, 0),
       Vec2(200, 0)},
  };
  for (const Case& c : cases) {
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(EaseSineInOut::create(c.make()));
    director().stepFrame(0.25);
    director().stepFrame(0.25);
    EXPECT_TRUE(n->getPosition().equals(c.half, 1e-3f))
        << c.what << " " << n->getPosition().x << "," << n->getPosition().y;
    director().stepFrame(0.75);
    EXPECT_TRUE(n->getPosition().equals(c.end, 1e-3f)) << c.what;
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u) << c.what;
    n->removeFromParent();
  }
}

TEST_F(Actions, MoveFadeHideAndShowReachTheirEndValues) {
  Node* n = Node::create();
  scene()->addChild(n);
  n->setPosition(10, 10);
  n->setOpacity(0);
  n->runAction(MoveTo::create(1.0f, Vec2(110, 210)));
  n->runAction(FadeIn::create(0.5f));
  n->runAction(Sequence::create({DelayTime::create(0.2f), Hide::create()}));
  director().stepFrame(0.25);
  EXPECT_FALSE(n->isVisible());
  EXPECT_TRUE(n->getPosition().equals(Vec2(35, 60)));
  EXPECT_EQ(n->getOpacity(), 128);
  director().stepFrame(1.0);
  EXPECT_EQ(n->getPosition(), Vec2(110, 210));
  EXPECT_EQ(n->getOpacity(), 255);
  n->runAction(Show::create());
  director().stepFrame(0);
  EXPECT_TRUE(n->isVisible());
}

TEST_F(Actions, RemoveSelfTakesTheNodeOutAndNothingAfterItRuns) {
  Node* n = Node::create();
  scene()->addChild(n);
  size_t liveBefore = Ref::getLiveCount();
  int after = 0;
  n->runAction(Sequence::create(
      {DelayTime::create(0.5f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
  director().stepFrame(1.0);
  EXPECT_EQ(scene()->getChildrenCount(), 0u);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(Ref::getLiveCount(),
            liveBefore - 1);  // the node, and the sequence made after the count
}

TEST_F(Actions, StopAllActionsAndTagsStopOnlyTheirNode) {
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a);
  scene()->addChild(b);
  a->runAction(MoveBy::create(1, Vec2(100, 0)));
  Action* tagged = a->runAction(MoveBy::create(1, Vec2(0, 100)));
  tagged->setTag(7);
  for (int i = 0; i < 2; ++i) a->runAction(MoveBy::create(1, Vec2(0, 10)))->setTag(8);
  b->runAction(MoveBy::create(1, Vec2(100, 0)))->setTag(8);
  EXPECT_EQ(a->getActionByTag(7), tagged);
  a->stopActionByTag(7);
  EXPECT_EQ(a->getActionByTag(7), nullptr);
  a->stopAllActionsByTag(8);
  EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
  EXPECT_NE(b->getActionByTag(8), nullptr);  // the same tag on another node stays
  a->stopAllActions();
  director().stepFrame(1.0);
  EXPECT_EQ(a->getPosition(), Vec2(0, 0));
  EXPECT_EQ(b->getPosition(), Vec2(100, 0));
}

// Each frame shows from the exact virtual time its turn comes; at the end the sprite keeps the
// last frame, or gets its own picture back when the animation asks for that.
TEST_F(Actions, AnimateShowsEachFrameForItsDelayAndMayRestoreThePicture) {
  auto* tex = Texture2D::create(80, 16, {});
  SpriteFrame* own = SpriteFrame::create(tex, Rect(64, 0, 16, 16));
  std::vector<SpriteFrame*> frames;
  for (int i = 0; i < 4; ++i)
    frames.push_back(SpriteFrame::create(tex, Rect(16.0f * i, 0, 16, 16)));
  // Kept for both rounds (the steps drain the pool, and the first animation goes with its end).
  own->retain();
  for (SpriteFrame* f : frames) f->retain();
  for (bool restore : {false, true}) {
    Sprite* s = Sprite::createWithSpriteFrame(own);
    scene()->addChild(s);
    Animation* animation = Animation::createWithSpriteFrames(frames, 0.1f);
    animation->setRestoreOriginalFrame(restore);
    const double start = now();
    s->runAction(Animate::create(animation));
    std::vector<std::pair<double, float>> changes;  // time since the start, frame x
    float shown = s->getTextureRect().origin.x;
    for (int i = 0; i < 20 && s->getNumberOfRunningActions() > 0; ++i) {
      director().stepToNextDeadline();
      if (s->getTextureRect().origin.x != shown) {
        shown = s->getTextureRect().origin.x;
        changes.push_back({now() - start, shown});
      }
    }
    std::vector<std::pair<double, float>> want = {{0, 0}, {0.1, 16}, {0.2, 32}, {0.3, 48}};
    if (restore) want.push_back({0.4, 64});
    ASSERT_EQ(changes.size(), want.size()) << restore;
    for (size_t i = 0; i < want.size(); ++i) {
      // Exact to the float the delay was given in (0.1f is a little over 0.1 s).
      EXPECT_NEAR(changes[i].first, want[i].first, 1e-8) << restore << " " << i;
      EXPECT_EQ(changes[i].second, want[i].second) << restore << " " << i;
    }
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(s->getSpriteFrame(), restore ? own : frames[3]);
    s->removeFromParent();
  }
  own->release();
  for (SpriteFrame* f : frames) f->release();
}

TEST_F(Actions, ActionsOfADestroyedNodeAreDroppedWithoutRunning) {
  int ran = 0;
  {
    Node* n = Node::create();
    scene()->addChild(n);
    n->runAction(Sequence::create({DelayTime::create(1), CallFunc::create([&] { ++ran; })}));
    n->removeFromParent();
  }
  director().stepFrame(2.0);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(director().getActionManager()->getNumberOfRunningActions(), 0u);
}

// The action stands where the last frame end left it when its node leaves the scene mid-frame
// (0.3 s, after a frame end at 0.25 s): back in the scene at 2 s it has 0.75 s still to wait,
// whatever it is wrapped in.
TEST_F(Actions, AWaitingActionTakenOutMidFrameGoesOnFromTheLastFrameEnd) {
  using Make = std::function<Action*(std::function<void()>)>;
  const std::vector<std::pair<const char*, Make>> shapes = {
      {"sequence",
       [](const std::function<void()>& f) {
         return Sequence::create({DelayTime::create(1), CallFunc::create(f)});
       }},
      {"repeat",
       [](const std::function<void()>& f) {
         return Repeat::create(Sequence::create({DelayTime::create(1), CallFunc::create(f)}), 1);
       }},
      {"spawn",
       [](const std::function<void()>& f) {
         return Spawn::create(
             {DelayTime::create(3), Sequence::create({DelayTime::create(1), CallFunc::create(f)})});
       }},
  };
  for (const auto& shape : shapes) {
    SetUp();
    double firedAt = -1;
    Node* n = Node::create();
    n->retain();
    scene()->addChild(n);
    n->runAction(shape.second([&] { firedAt = now(); }));
    Node* driver = Node::create();
    scene()->addChild(driver);
    driver->scheduleOnce([n](float) { n->removeFromParentAndCleanup(false); }, 0.3f, "out");
    director().stepFrame(0.25);
    director().stepFrame(0.25);
    director().stepFrame(1.5);
    EXPECT_DOUBLE_EQ(now(), 2.0);
    scene()->addChild(n);
    n->release();
    for (int i = 0; i < 10 && firedAt < 0; ++i) director().stepToNextDeadline();
    EXPECT_NEAR(firedAt, 2.75, 1e-9) << shape.first;
    TearDown();
  }
}

// Records each time it is moved on, and may do something once its progress passes a mark.
class Probe : public ActionInterval {
 public:
  static Probe* create(float seconds, std::vector<std::string>* log, std::string name) {
    auto* p = new Probe(seconds, log, std::move(name));
    p->autorelease();
    return p;
  }
  std::function<void()> atHalf;
  void update(float t) override {
    log_->push_back(name_);
    if (t >= 0.5f && atHalf) {
      auto f = std::move(atHalf);
      atHalf = nullptr;
      f();
    }
  }

 private:
  Probe(float seconds, std::vector<std::string>* log, std::string name)
      : ActionInterval(seconds), log_(log), name_(std::move(name)) {}
  std::vector<std::string>* log_;
  std::string name_;
};

// At a frame end the actions that move are moved on in the order they were started, also one
// that has just finished waiting and starts moving again.
TEST_F(Actions, FrameEndsMoveActionsInStartOrderAlsoAfterAWait) {
  std::vector<std::string> log;
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a);
  scene()->addChild(b);
  a->runAction(Sequence::create({DelayTime::create(1), Probe::create(2, &log, "a")}));
  b->runAction(Probe::create(4, &log, "b"));
  director().stepFrame(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"b"}));
  log.clear();
  director().stepFrame(1.0);  // a's wait ends at 1 s, within the frame
  director().stepFrame(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "b", "a", "b"}));
}

// A node leaving the scene from inside a frame end: its waiting action stands where the walk
// left it, at this frame end for an action started before the one that took it out, at the
// previous one for an action started after it.
TEST_F(Actions, AWaitingActionTakenOutDuringAFrameEndStandsWhereTheWalkLeftIt) {
  std::vector<std::string> log;
  double firedEarly = -1, firedLate = -1;
  Node* early = Node::create();
  Node* mover = Node::create();
  Node* late = Node::create();
  early->retain();
  late->retain();
  for (Node* n : {early, mover, late}) scene()->addChild(n);
  early->runAction(
      Sequence::create({DelayTime::create(1), CallFunc::create([&] { firedEarly = now(); })}));
  Probe* probe = Probe::create(1, &log, "mover");
  probe->atHalf = [&] {
    early->removeFromParentAndCleanup(false);
    late->removeFromParentAndCleanup(false);
  };
  mover->runAction(probe);
  late->runAction(
      Sequence::create({DelayTime::create(1), CallFunc::create([&] { firedLate = now(); })}));
  director().stepFrame(0.25);
  director().stepFrame(0.25);  // the probe passes half way at this frame end
  director().stepFrame(1.5);
  EXPECT_DOUBLE_EQ(now(), 2.0);
  scene()->addChild(early);
  scene()->addChild(late);
  early->release();
  late->release();
  for (int i = 0; i < 10 && (firedEarly < 0 || firedLate < 0); ++i) director().stepToNextDeadline();
  EXPECT_NEAR(firedEarly, 2.5, 1e-9);
  EXPECT_NEAR(firedLate, 2.75, 1e-9);
}

// A node keeps its action record on itself: a node driven by two managers at once, and one
// that outlives a manager while the next one is made at the very same address, must each see
// only their own actions.
TEST_F(Actions, ANodeOutlivingOrSharedBetweenManagersSeesOnlyEachOnesActions) {
  Node* n = Node::create();
  n->retain();
  VirtualClock clock;
  alignas(ActionManager) unsigned char place[sizeof(ActionManager)];
  for (int round = 0; round < 3; ++round) {
    auto* a = new (place) ActionManager(&clock);
    auto b = std::make_unique<ActionManager>(&clock);
    EXPECT_EQ(a->getNumberOfRunningActionsInTarget(n), 0u);
    a->addAction(DelayTime::create(1), n, false);
    b->addAction(DelayTime::create(1), n, false);
    b->addAction(DelayTime::create(1), n, false);
    EXPECT_EQ(a->getNumberOfRunningActionsInTarget(n), 1u);
    EXPECT_EQ(b->getNumberOfRunningActionsInTarget(n), 2u);
    a->pauseTarget(n);
    b->removeAllActionsFromTarget(n);
    EXPECT_EQ(a->getNumberOfRunningActionsInTarget(n), 1u);
    EXPECT_EQ(b->getNumberOfRunningActionsInTarget(n), 0u);
    a->resumeTarget(n);
    b->addAction(DelayTime::create(1), n, false);
    a->addAction(DelayTime::create(1), n, false);
    EXPECT_EQ(a->getNumberOfRunningActionsInTarget(n), 2u);
    // Both go with the node still alive and busy in each, the one at `place` last.
    b.reset();
    a->~ActionManager();
  }
  EXPECT_EQ(director().getActionManager()->getNumberOfRunningActionsInTarget(n), 0u);
  n->release();
}

}  // namespace
