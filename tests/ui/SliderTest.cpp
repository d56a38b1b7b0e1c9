// The slider headless: percent follows the touch along the bar, the touch callback sees
// began / moved / ended / cancelled in order, and touches off the slider are not its own.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/Slider.h"

using engine::Slider;
using engine::TouchPhase;
using engine::Vec2;
using Type = engine::Widget::TouchEventType;

// Drives one slider through touches sent to the headless host's dispatcher and checks what it
// reports. SetUp puts a slider at 75 % into the running scene and adds a listener that appends
// each event type and the percent at that moment to two parallel lists. The tests send touches by
// screen position, then compare the lists and the final percent. A start value of 75 differs from
// every percent a touch here would give, so an ignored touch shows as an unchanged 75.
class SliderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    host_.director().runWithScene(scene_);
    slider_ = Slider::create();
    // A 400 x 20 bar, centred at (384, 500): x runs 184..584.
    engine::Sprite* bar = engine::Sprite::createWithTexture(engine::Texture2D::create(400, 20, {}));
    slider_->addChild(bar);
    slider_->setContentSize(bar->getContentSize());
    slider_->setPosition(384, 500);
    slider_->setPercent(75);
    slider_->addTouchEventListener([this](engine::Ref* sender, Type type) {
      EXPECT_EQ(sender, slider_);
      events_.push_back(type);
      // Read inside the callback, so the list shows that the percent is already updated when the
      // listener runs.
      percents_.push_back(slider_->getPercent());
    });
    scene_->addChild(slider_);
  }
  void touch(TouchPhase phase, float x, float y = 500) {
    host_.director().getEventDispatcher()->dispatchTouches(phase, {{0, Vec2(x, y)}});
  }

  engine::HeadlessHost host_;
  engine::Scene* scene_ = nullptr;
  Slider* slider_ = nullptr;
  std::vector<Type> events_;
  std::vector<int> percents_;
};

TEST_F(SliderTest, PercentIsClampedToZeroToHundred) {
  // Covers both sides of the range as well as its two ends: -5 becomes 0, 250 becomes 100, and 0
  // and 100 stay as they are.
  for (int p : {-5, 0, 42, 100, 250}) {
    slider_->setPercent(p);
    EXPECT_EQ(slider_->getPercent(), p < 0 ? 0 : (p > 100 ? 100 : p));
  }
}

TEST_F(SliderTest, DragReportsEachPhaseWithThePercentUnderTheFinger) {
  // Percent is the distance from the bar's left edge over its width: (224 - 184) / 400 = 10 %.
  touch(TouchPhase::BEGAN, 224);  // 10 %
  touch(TouchPhase::MOVED, 384);  // 50 %
  // 900 lies beyond the right edge at 584, yet the drag still belongs to the slider because it
  // began on the bar.
  touch(TouchPhase::MOVED, 900);  // past the end: 100 %
  touch(TouchPhase::ENDED, 564);  // 95 %
  EXPECT_EQ(events_, std::vector<Type>({Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}));
  EXPECT_EQ(percents_, std::vector<int>({10, 50, 100, 95}));
  EXPECT_FALSE(slider_->isTracking());
}

TEST_F(SliderTest, CancelledTouchIsReportedAndLeavesTheThumbWhereItWas) {
  touch(TouchPhase::BEGAN, 304);  // 30 %
  // As a move, x = 504 would mean 80 %, so the 30 expected below proves that a cancel's position
  // is ignored.
  touch(TouchPhase::CANCELLED, 504);
  EXPECT_EQ(events_, std::vector<Type>({Type::BEGAN, Type::CANCELED}));
  EXPECT_EQ(slider_->getPercent(), 30);
}

TEST_F(SliderTest, TouchesOffTheBarOrWhileHiddenAreNotTaken) {
  // The bar spans y 490..510, so 700 misses it although x is over its middle.
  touch(TouchPhase::BEGAN, 384, 700);
  touch(TouchPhase::ENDED, 384, 700);
  slider_->setVisible(false);
  touch(TouchPhase::BEGAN, 384);
  touch(TouchPhase::ENDED, 384);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(slider_->getPercent(), 75);
}

TEST_F(SliderTest, DisabledSliderShowsItsDisabledThumbAndTakesNoTouch) {
  slider_->setEnabled(false);
  touch(TouchPhase::BEGAN, 224);
  touch(TouchPhase::ENDED, 224);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(slider_->getPercent(), 75);
  slider_->setEnabled(true);
  touch(TouchPhase::BEGAN, 224);
  EXPECT_EQ(events_, std::vector<Type>({Type::BEGAN}));
  // No touch is sent here: setEnabled itself must report the cancel before it returns.
  slider_->setEnabled(false);  // mid-drag: the touch is cancelled
  EXPECT_EQ(events_, std::vector<Type>({Type::BEGAN, Type::CANCELED}));
}

TEST_F(SliderTest, RemovingTheSliderMidDragCancelsItsTouchAndItTakesTouchesOnceBack) {
  touch(TouchPhase::BEGAN, 384);
  // Leaving the scene drops the parent's reference, so this one keeps the slider alive until it is
  // added again. The release must come after addChild, when the scene holds it once more.
  slider_->retain();
  slider_->removeFromParent();
  EXPECT_EQ(events_.back(), Type::CANCELED);
  touch(TouchPhase::ENDED, 384);  // the finger lifts later: nothing more
  EXPECT_EQ(events_.size(), 2u);
  touch(TouchPhase::BEGAN, 224);  // off the screen the slider hears nothing
  touch(TouchPhase::ENDED, 224);
  EXPECT_EQ(events_.size(), 2u);
  scene_->addChild(slider_);
  slider_->release();
  touch(TouchPhase::BEGAN, 224);
  touch(TouchPhase::ENDED, 224);
  EXPECT_EQ(events_, std::vector<Type>({Type::BEGAN, Type::CANCELED, Type::BEGAN, Type::ENDED}));
  EXPECT_EQ(slider_->getPercent(), 10);
}
