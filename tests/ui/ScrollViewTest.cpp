// The vertical scroll view headless, on the virtual clock: it opens on the top of the content,
// follows a drag, keeps going after a fling and comes to rest, springs back after a drag past
// an end with bounce on, and never leaves the range with bounce off.
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/ScrollView.h"

using engine::ScrollView;
using engine::TouchPhase;
using engine::Vec2;

class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    host_.director().runWithScene(scene_);
    view_ = ScrollView::create();
    view_->setDirection(ScrollView::Direction::VERTICAL);
    view_->setContentSize(engine::Size(768, 800));
    view_->setInnerContainerSize(engine::Size(768, 1530));
    view_->setPosition(0, 100);
    scene_->addChild(view_);
  }
  float y() const { return view_->getInnerContainerPosition().y; }
  void touch(TouchPhase phase, float screenY) {
    host_.director().getEventDispatcher()->dispatchTouches(phase, {{0, Vec2(384, screenY)}});
  }
  // A drag of `distance` in `frames` frames of 1/60 s, then the finger lifts at once.
  void drag(float from, float distance, int frames) {
    touch(TouchPhase::BEGAN, from);
    for (int i = 1; i <= frames; ++i) {
      host_.stepSeconds(1.0 / 60);
      touch(TouchPhase::MOVED, from + distance * i / frames);
    }
    touch(TouchPhase::ENDED, from + distance);
  }

  engine::HeadlessHost host_;
  engine::Scene* scene_ = nullptr;
  ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewTest, OpensOnTheTopOfTheContent) {
  EXPECT_FLOAT_EQ(y(), 800 - 1530);
  EXPECT_FLOAT_EQ(view_->minInnerY(), -730);
  EXPECT_FLOAT_EQ(view_->maxInnerY(), 0);
  EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, SlowDragMovesWithTheFingerAndStops) {
  touch(TouchPhase::BEGAN, 300);
  host_.stepSeconds(1.0 / 60);
  touch(TouchPhase::MOVED, 400);
  EXPECT_FLOAT_EQ(y(), -630);
  host_.stepSeconds(0.5);  // the finger rests, then lifts
  touch(TouchPhase::ENDED, 400);
  host_.stepSeconds(1.0);
  EXPECT_FLOAT_EQ(y(), -630);
  EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, FlingCarriesOnThenComesToRestInRange) {
  drag(300, 120, 4);  // 120 units in 1/15 s: a fast flick upwards
  const float released = y();
  host_.stepSeconds(0.1);
  EXPECT_GT(y(), released) << "the content keeps moving after the finger lifts";
  host_.stepSeconds(5.0);
  EXPECT_FALSE(view_->isScrolling());
  EXPECT_GE(y(), view_->minInnerY());
  EXPECT_LE(y(), view_->maxInnerY());
}

TEST_F(ScrollViewTest, BounceLetsADragPassTheEndAndSpringsBack) {
  view_->setBounceEnabled(true);
  touch(TouchPhase::BEGAN, 500);
  host_.stepSeconds(1.0 / 60);
  touch(TouchPhase::MOVED, 300);  // pull the top of the content down, past its end
  EXPECT_LT(y(), view_->minInnerY());
  EXPECT_GT(y(), view_->minInnerY() - 200) << "past the end the content moves less than the finger";
  host_.stepSeconds(0.5);
  touch(TouchPhase::ENDED, 300);
  host_.stepSeconds(2.0);
  EXPECT_FLOAT_EQ(y(), view_->minInnerY());
  EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, WithoutBounceTheContentNeverLeavesItsRange) {
  view_->setBounceEnabled(false);
  drag(500, -300, 2);  // pull down hard
  EXPECT_FLOAT_EQ(y(), view_->minInnerY());
  drag(100, 2000, 3);  // fling up far past the bottom
  for (int i = 0; i < 120; ++i) {
    host_.stepSeconds(1.0 / 60);
    ASSERT_LE(y(), view_->maxInnerY());
  }
  EXPECT_FLOAT_EQ(y(), view_->maxInnerY());
}

TEST_F(ScrollViewTest, ChildrenAddedToTheViewGoIntoTheScrolledContent) {
  engine::Node* child = engine::Node::create();
  view_->addChild(child);
  EXPECT_EQ(child->getParent(), view_->getInnerContainer());
}
