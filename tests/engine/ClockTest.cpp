// Timers and actions on the virtual clock: exact deadlines, order, repeats, scene changes.
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Nodes are placed under the fixture's scene() because timers and actions run only inside the
// running scene. Time moves only when a test steps the director, so now() is fully predictable.
class Clock : public EngineTest {};

TEST_F(Clock, DelayThenCallFiresAtTheExactVirtualTimeWithFixedFrames) {
  std::vector<double> at;
  Node* n = Node::create();
  scene()->addChild(n);
  n->runAction(
      Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { at.push_back(now()); }),
                        DelayTime::create(0.25f), CallFunc::create([&] { at.push_back(now()); })}));
  // 120 frames of 1/60 make two seconds, enough for both calls. Inside a callback now() must read
  // the deadline itself rather than the end of the frame that reached it.
  for (int i = 0; i < 120; ++i) director().stepFrame(1.0 / 60.0);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_DOUBLE_EQ(at[0], 1.0);
  EXPECT_DOUBLE_EQ(at[1], 1.25);
}

TEST_F(Clock, OneLongStepFiresEveryDeadlineInOrderAtItsOwnTime) {
  std::vector<std::pair<std::string, double>> log;
  Node* a = Node::create();
  Node* b = Node::create();
  scene()->addChild(a);
  scene()->addChild(b);
  // The work is registered as 3, 2, 1 and 0.5 seconds, nearly the reverse of the order in which it
  // must run, so registration order cannot pass for deadline order.
  a->scheduleOnce([&](float) { log.push_back({"timer3", now()}); }, 3.0f, "t3");
  a->runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([&] {
                                   log.push_back({"act2", now()});
                                 })}));
  b->scheduleOnce([&](float) { log.push_back({"timer1", now()}); }, 1.0f, "t1");
  // Work started from inside a callback also lands inside the same step, at its own time.
  b->scheduleOnce(
      [&](float) {
        // At 0.5 this starts a two-second delay, due at 2.5. That lies between act2 and timer3, so
        // the step has to pick up new deadlines as it goes instead of working through a list fixed
        // at its start.
        log.push_back({"timer0.5", now()});
        b->runAction(Sequence::create({DelayTime::create(2.0f), CallFunc::create([&] {
                                         log.push_back({"act2.5", now()});
                                       })}));
      },
      0.5f, "t05");
  director().stepFrame(10.0);
  std::vector<std::pair<std::string, double>> want = {
      {"timer0.5", 0.5}, {"timer1", 1.0}, {"act2", 2.0}, {"act2.5", 2.5}, {"timer3", 3.0}};
  EXPECT_EQ(log, want);
}

// All four are due at 1.0 and alternate between timer and action. Running all timers first and
// then all actions would give "ACBD".
TEST_F(Clock, TiesFireInTheOrderTheyWereScheduledAcrossTimersAndActions) {
  std::string order;
  Node* n = Node::create();
  scene()->addChild(n);
  n->scheduleOnce([&](float) { order += "A"; }, 1.0f, "a");
  n->runAction(
      Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { order += "B"; })}));
  n->scheduleOnce([&](float) { order += "C"; }, 1.0f, "c");
  n->runAction(
      Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { order += "D"; })}));
  director().stepFrame(1.5);
  EXPECT_EQ(order, "ABCD");
}

TEST_F(Clock, RepeatCountMeansThatManyExtraCalls) {
  struct Case {
    unsigned repeat;
    float delay;
    std::vector<double> times;
  };
  // A count of 2 gives three calls. With no delay the first call waits one interval; a delay
  // replaces that first wait, so 0.2 leads to 0.2, 0.7 and 1.2.
  const Case cases[] = {
      {0, 0.0f, {0.5}},
      {2, 0.0f, {0.5, 1.0, 1.5}},
      {2, 0.2f, {0.2, 0.7, 1.2}},
  };
  for (const Case& c : cases) {
    std::vector<double> at;
    Node* n = Node::create();
    scene()->addChild(n);
    // The clock runs on from row to row, five seconds each, so times are measured from the start
    // of the row.
    double t0 = now();
    n->schedule([&](float) { at.push_back(now() - t0); }, 0.5f, c.repeat, c.delay, "k");
    director().stepFrame(5.0);
    ASSERT_EQ(at.size(), c.times.size()) << "repeat " << c.repeat;
    // Exact to the float the interval was given in.
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.times[i], 1e-6);
    EXPECT_FALSE(n->isScheduled("k"));
    n->removeFromParent();
  }
}

// Interval 0: once per frame step, from the first step on, or from the delay's exact time on;
// the repeat count holds on either path.
TEST_F(Clock, PerFrameTimersRunOncePerStepAndCountTheirRepeats) {
  struct Case {
    float delay;
    std::vector<double> times;
  };
  const Case cases[] = {{0.0f, {0.25, 0.5, 0.75}}, {0.5f, {0.5, 0.75, 1.0}}};
  for (const Case& c : cases) {
    std::vector<double> at;
    Node* n = Node::create();
    scene()->addChild(n);
    // Steps of 0.25 are exact in binary, which is why these times can be compared for equality.
    const double t0 = now();
    n->schedule([&](float) { at.push_back(now() - t0); }, 0.0f, 2, c.delay, "frame");
    // Eight steps cover two seconds and the third call comes at 1.0 at the latest, so the
    // remaining steps would reveal a call too many.
    for (int i = 0; i < 8; ++i) director().stepFrame(0.25);
    EXPECT_EQ(at, c.times) << "delay " << c.delay;
    EXPECT_FALSE(n->isScheduled("frame"));
    n->removeFromParent();
  }
}

TEST_F(Clock, ActionRepeatCountsAndRepeatForever) {
  int three = 0, forever = 0;
  Node* n = Node::create();
  scene()->addChild(n);
  n->runAction(Repeat::create(
      Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++three; })}), 3));
  n->runAction(RepeatForever::create(
      Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++forever; })})));
  // Sixty frames make one second, room for ten laps of 0.1. The counted action stops after three
  // and is removed, which leaves just the endless one running.
  for (int i = 0; i < 60; ++i) director().stepFrame(1.0 / 60.0);
  EXPECT_EQ(three, 3);
  EXPECT_EQ(forever, 10);
  EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
}

TEST_F(Clock, TimerMayUnscheduleItselfAndScheduleAgain) {
  Node* n = Node::create();
  scene()->addChild(n);
  int calls = 0;
  n->schedule(
      [&](float) {
        // The timer is removed while its own callback is on the stack. The step is long enough for
        // about twenty calls, so a removal that came late would show in the count.
        if (++calls == 3) n->unschedule("tick");
      },
      0.1f, "tick");
  director().stepFrame(2.0);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(n->isScheduled("tick"));

  // A one-shot that re-arms its own key from its callback is not lost.
  int rearmed = 0;
  // The function refers to itself by reference, so it has to live as long as the timer; here it
  // lasts until the test returns. Calls land at 0.25, 0.5, 0.75 and 1.0, and the fourth does not
  // arm another. Clearing the key after the callback instead of before it would lose the new
  // timer.
  std::function<void(float)> again = [&](float) {
    if (++rearmed < 4) n->scheduleOnce(again, 0.25f, "again");
  };
  n->scheduleOnce(again, 0.25f, "again");
  director().stepFrame(5.0);
  EXPECT_EQ(rearmed, 4);
}

TEST_F(Clock, StepToNextDeadlineJumpsAndReportsIdle) {
  Node* n = Node::create();
  scene()->addChild(n);
  std::vector<double> at;
  n->scheduleOnce([&](float) { at.push_back(now()); }, 7.25f, "late");
  n->runAction(
      Sequence::create({DelayTime::create(2.0f), CallFunc::create([&] { at.push_back(now()); })}));
  // Each call moves the clock straight to the nearest deadline, whether a timer or an action owns
  // it, and returns false once nothing is waiting.
  EXPECT_TRUE(director().stepToNextDeadline());
  EXPECT_DOUBLE_EQ(now(), 2.0);
  EXPECT_TRUE(director().stepToNextDeadline());
  EXPECT_DOUBLE_EQ(now(), 7.25);
  EXPECT_FALSE(director().stepToNextDeadline());
  EXPECT_EQ(at, (std::vector<double>{2.0, 7.25}));
}

TEST_F(Clock, ReplaceSceneEndsTheOldScenesTimersActionsAndListeners) {
  Node* n = Node::create();
  scene()->addChild(n);
  int fired = 0;
  n->scheduleOnce([&](float) { ++fired; }, 1.0f, "t");
  n->runAction(Sequence::create({DelayTime::create(1.0f), CallFunc::create([&] { ++fired; })}));
  auto* keys = EventListenerKeyboard::create();
  keys->onKeyReleased = [&](KeyCode, Event*) { ++fired; };
  director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, n);

  director().replaceScene(Scene::create());
  // Five seconds would pass both one-second deadlines, and the key event then tries the listener.
  // The counts below go further: the old work must be gone from the managers, not merely silent.
  director().stepFrame(5.0);
  director().getEventDispatcher()->dispatchKey(KeyCode::BACK);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(director().getActionManager()->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(director().getScheduler()->timerCount(), 0u);
  EXPECT_EQ(director().getEventDispatcher()->listenerCount(), 0u);
}

TEST_F(Clock, ReplacingTheSceneFromInsideItsOwnCallbackIsSafe) {
  Node* n = Node::create();
  scene()->addChild(n);
  int after = 0;
  // The second call follows the first with no wait between them, yet it must not run: replacing
  // the scene cuts the sequence off there, although half the step is still to come.
  n->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] {
                                   director().replaceScene(Scene::create());
                                   // The old tree is still alive until the step ends.
                                   EXPECT_EQ(n->getParent(), scene());
                                 }),
                                 CallFunc::create([&] { ++after; })}));
  director().stepFrame(1.0);
  EXPECT_EQ(after, 0);
  EXPECT_NE(director().getRunningScene(), nullptr);
}

TEST_F(Clock, NodesOutsideTheRunningSceneWaitAndResumeWhereTheyWere) {
  Node* n = Node::create();
  // The extra reference keeps the node alive while it has no parent; release() at the end gives it
  // back.
  n->retain();
  std::vector<double> at;
  n->scheduleOnce([&](float) { at.push_back(now()); }, 1.0f, "t");
  director().stepFrame(3.0);  // not in the scene yet: nothing runs
  EXPECT_TRUE(at.empty());
  scene()->addChild(n);
  director().stepFrame(0.5);
  // Passing false keeps the timers. Only time spent in the scene counts: half a second up to 3.5,
  // a pause until 8.5, then the other half, so the timer fires at 9.0.
  n->removeFromParentAndCleanup(false);  // out again, timers kept but waiting
  director().stepFrame(5.0);
  scene()->addChild(n);
  director().stepFrame(0.5);
  EXPECT_EQ(at, (std::vector<double>{9.0}));
  n->release();
}

TEST_F(Clock, StoppedLoopDoesNothingAndEndTearsDown) {
  Node* n = Node::create();
  scene()->addChild(n);
  int fired = 0;
  n->scheduleOnce([&](float) { ++fired; }, 0.1f, "t");
  // While stopped, neither way of stepping moves the clock, so the timer is still waiting with its
  // full 0.1 seconds when animation starts again.
  director().stopAnimation();
  EXPECT_FALSE(director().isAnimating());
  director().stepFrame(1.0);
  EXPECT_FALSE(director().stepToNextDeadline());
  EXPECT_EQ(fired, 0);
  EXPECT_DOUBLE_EQ(now(), 0.0);
  director().startAnimation();
  director().stepFrame(1.0);
  EXPECT_EQ(fired, 1);

  // The test takes one more step after end() before checking that the director has ended and its
  // scene is gone.
  director().end();
  director().stepFrame(1.0);
  EXPECT_TRUE(director().isEnded());
  EXPECT_EQ(director().getRunningScene(), nullptr);
}

TEST_F(Clock, AbsurdTimesSaturateInsteadOfWrappingAround) {
  Node* n = Node::create();
  scene()->addChild(n);
  int fired = 0;
  // A delay this long is cut to the last time the clock can hold. A million seconds do not reach
  // it, but the huge steps further down do, and that is the second call counted.
  n->scheduleOnce([&](float) { ++fired; }, 1e30f, "never");
  n->runAction(
      Sequence::create({DelayTime::create(-5.0f), CallFunc::create([&] { ++fired; })}));  // no wait
  director().stepFrame(1.0);
  EXPECT_EQ(fired, 1);
  director().stepFrame(1e6);
  EXPECT_EQ(fired, 1);
  // The clock stops at its end rather than wrapping round; what was due then fires once.
  n->runAction(Repeat::create(MoveBy::create(1e20f, Vec2(10, 0)), 1000000));
  director().stepFrame(1.0);
  director().stepFrame(1e300);
  director().stepFrame(1e300);
  EXPECT_EQ(fired, 2);
  EXPECT_GT(now(), 1e9);
}

TEST(Ticks, SecondsRoundToTheNearestTickWithHalvesAwayFromZero) {
  // Exact halves, the doubles either side of them, whole ticks, the float delays the game
  // passes, and values where a double has no fraction left: the stored clock must not move.
  const double half = 0.5e-9;
  // The expected value comes from llround, which rounds halves away from zero: half a tick becomes
  // 1, and 2.5 ticks become 3. The largest case stays below the 64-bit limit so that llround
  // itself is defined.
  std::vector<double> cases = {1e-9,  half,  3 * half, 2.5e-9,          1.0, 0.4, 1.0f / 3.0f,
                               0.28f, 0.84f, 4.5e6,    9.0e18 / 1e9 - 1};
  for (double base : {half, 3 * half, 2.5e-9, 7.5e-9, 1.0 + half, 4503599627.3705}) {
    // The nearest doubles on both sides of a half catch rounding done by adding 0.5 and cutting
    // off, where the addition itself can round up to the next whole number.
    cases.push_back(std::nextafter(base, 0.0));
    cases.push_back(std::nextafter(base, 1e30));
  }
  for (double s : cases) {
    double t = s * 1e9;
    EXPECT_EQ(toTicks(s), static_cast<Ticks>(std::llround(t))) << s;
  }
  EXPECT_EQ(toTicks(0.0), 0);
  // Negative and NaN times count as no time at all, and oversized ones stop one below kNoDeadline,
  // so a real deadline cannot be mistaken for that value.
  EXPECT_EQ(toTicks(-1.0), 0);
  EXPECT_EQ(toTicks(std::nan("")), 0);
  EXPECT_EQ(toTicks(1e30), kNoDeadline - 1);
}

TEST_F(Clock, MainThreadTasksRunInTheNextStep) {
  int ran = 0;
  // The worker only queues the task. Joining it first makes sure the task is in the queue, and
  // `ran` is still 0 because the work belongs to the stepping thread. A queued task also makes
  // stepToNextDeadline return true with no timer set.
  std::thread worker([&] { director().runOnMainThread([&] { ++ran; }); });
  worker.join();
  EXPECT_EQ(ran, 0);
  EXPECT_TRUE(director().stepToNextDeadline());
  EXPECT_EQ(ran, 1);
}

TEST_F(Clock, UpdateRunsOncePerFrameWithTheFrameTime) {
  struct Ticker : Node {
    std::vector<float> dts;
    void update(float dt) override { dts.push_back(dt); }
  };
  auto* t = new Ticker();
  // autorelease() hands over the reference from `new`; from then on the scene owns the node, which
  // is why its `dts` can still be read at the end.
  t->autorelease();
  scene()->addChild(t);
  t->scheduleUpdate();
  director().stepFrame(0.25);
  director().stepFrame(0.5);
  // The third step must leave no entry, so the list ends with the two frame times.
  t->unscheduleUpdate();
  director().stepFrame(0.5);
  EXPECT_EQ(t->dts, (std::vector<float>{0.25f, 0.5f}));
}

}  // namespace

namespace {

TEST(Host, TearingDownFreesEverythingAndAFreshHostStartsClean) {
  // The count is compared with its value at the start rather than with zero, so objects left from
  // elsewhere do not matter.
  size_t before = Ref::getLiveCount();
  {
    HeadlessHost host;
    Scene* s = Scene::create();
    host.director().runWithScene(s);
    Node* n = Node::create();
    s->addChild(n);
    // The endless action, the timer, the listener and the menu are all left in place, so freeing
    // them is up to the host's destructor at the end of this block.
    n->runAction(RepeatForever::create(MoveBy::create(1, Vec2(1, 0))));
    n->schedule([](float) {}, 0.1f, "t");
    auto* l = EventListenerKeyboard::create();
    host.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    s->addChild(Menu::createWithItem(MenuItem::create()));
    host.director().getTextureCache()->addImage(Image::create(), "none");  // refused: no size
    host.stepSeconds(0.5);
    EXPECT_EQ(Director::getInstance(), &host.director());
  }
  EXPECT_EQ(Director::getInstance(), nullptr);
  EXPECT_EQ(Ref::getLiveCount(), before);
  // A second host in the same process must inherit nothing: its clock is at zero, no scene is
  // running and the view has its default size.
  HeadlessHost fresh;
  EXPECT_DOUBLE_EQ(fresh.director().getTotalTime(), 0.0);
  EXPECT_EQ(fresh.director().getRunningScene(), nullptr);
  EXPECT_EQ(fresh.director().getVisibleSize(), Size(768, 1024));
}

}  // namespace
