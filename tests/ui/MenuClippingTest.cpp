// Menu buttons under clipping ancestors, headless: a tap reaches a button only where it is
// seen (inside a scroll view's window, inside a clipping node's stencil or outside it when
// inverted), and a drag that starts on a button inside a scroll view scrolls the content
// instead of pressing the button, while a short tap still presses it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"
#include "engine/ui/ScrollView.h"

using engine::Menu;
using engine::MenuItem;
using engine::ScrollView;
using engine::TouchPhase;
using engine::Vec2;

namespace {

MenuItem* button(int* presses, const Vec2& at) {
  MenuItem* item = MenuItem::create([presses](engine::Ref*) { ++*presses; });
  item->setContentSize(engine::Size(100, 80));
  item->setPosition(at);
  return item;
}

}  // namespace

// The view is the window 500..900 (screen y) onto 1530 units of content, opened on its top
// (inner y -1130). Button A sits at content y 1450 (screen 820, in the window), button B at
// content y 1000 (screen 370: on the screen, but below the window).
class MenuInScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    host_.director().runWithScene(scene_);
    view_ = ScrollView::create();
    view_->setContentSize(engine::Size(768, 400));
    view_->setInnerContainerSize(engine::Size(768, 1530));
    view_->setPosition(0, 500);
    scene_->addChild(view_);
    a_ = button(&pressesA_, Vec2(384, 1450));
    b_ = button(&pressesB_, Vec2(384, 1000));
    Menu* menu = Menu::create();
    menu->addChild(a_);
    menu->addChild(b_);
    view_->addChild(menu);
  }
  float innerY() const { return view_->getInnerContainerPosition().y; }
  void touch(TouchPhase phase, float y, float x = 384) {
    host_.director().getEventDispatcher()->dispatchTouches(phase, {{0, Vec2(x, y)}});
  }

  engine::HeadlessHost host_;
  engine::Scene* scene_ = nullptr;
  ScrollView* view_ = nullptr;
  MenuItem* a_ = nullptr;
  MenuItem* b_ = nullptr;
  int pressesA_ = 0;
  int pressesB_ = 0;
};

TEST_F(MenuInScrollViewTest, TapsReachOnlyButtonsInsideTheWindow) {
  struct Case {
    float innerY;  // where the content is scrolled to
    float tapY;
    int a, b;  // presses expected
  };
  const Case cases[] = {
      {-1130, 820, 1, 0},  // A in the window
      {-1130, 370, 0, 0},  // B below the window, on screen
      {-700, 800, 0, 1},   // scrolled: B in the window at 1000 - 700 + 500
      {-1030, 890, 1, 0},  // A across the window's top edge (box 880..960): the part inside
      {-1030, 930, 0, 0},  // and the part above
      {-1000, 520, 0, 1},  // B across the bottom edge (box 460..540): the part inside
      {-1000, 480, 0, 0},  // and the part below
  };
  for (const Case& c : cases) {
    pressesA_ = pressesB_ = 0;
    view_->setInnerContainerPosition(Vec2(0, c.innerY));
    host_.tap(Vec2(384, c.tapY));
    EXPECT_EQ(pressesA_, c.a) << "content at " << c.innerY << ", tap at " << c.tapY;
    EXPECT_EQ(pressesB_, c.b) << "content at " << c.innerY << ", tap at " << c.tapY;
  }
}

TEST_F(MenuInScrollViewTest, ADragThatStartsOnAButtonScrollsAndFlingsWithoutPressingIt) {
  touch(TouchPhase::BEGAN, 800);
  EXPECT_TRUE(a_->isSelected());
  host_.stepSeconds(1.0 / 60);
  touch(TouchPhase::MOVED, 808);  // within the threshold: still a press, nothing scrolls
  EXPECT_TRUE(a_->isSelected());
  EXPECT_FLOAT_EQ(innerY(), -1130);
  for (int i = 1; i <= 4; ++i) {  // a quick flick upwards, 120 units in 1/15 s
    host_.stepSeconds(1.0 / 60);
    touch(TouchPhase::MOVED, 800 + 30 * i);
  }
  EXPECT_FALSE(a_->isSelected());
  EXPECT_FLOAT_EQ(innerY(), -1130 + 120)
      << "the content follows the finger from where it came down";
  touch(TouchPhase::ENDED, 920);
  EXPECT_EQ(pressesA_, 0);
  const float released = innerY();
  host_.stepSeconds(0.1);
  EXPECT_GT(innerY(), released) << "the fling carries on";
  host_.stepSeconds(5);
  EXPECT_FALSE(view_->isScrolling());
  EXPECT_EQ(pressesA_ + pressesB_, 0);
}

TEST_F(MenuInScrollViewTest, ATapThatWobblesLessThanTheThresholdPressesTheButton) {
  touch(TouchPhase::BEGAN, 820);
  host_.stepSeconds(1.0 / 60);
  touch(TouchPhase::MOVED, 826, 390);
  touch(TouchPhase::ENDED, 826, 390);
  EXPECT_EQ(pressesA_, 1);
  EXPECT_FLOAT_EQ(innerY(), -1130);
  EXPECT_FALSE(a_->isSelected());
}

TEST_F(MenuInScrollViewTest, AViewThatDoesNotScrollLeavesTheWholeTouchToTheButton) {
  view_->setDirection(ScrollView::Direction::NONE);
  touch(TouchPhase::BEGAN, 800);
  touch(TouchPhase::MOVED, 850);
  EXPECT_TRUE(a_->isSelected());
  touch(TouchPhase::ENDED, 850);
  EXPECT_EQ(pressesA_, 1);
  EXPECT_FLOAT_EQ(innerY(), -1130);
}

TEST_F(MenuInScrollViewTest, TheViewLeavingMidDragEndsTheTouchQuietly) {
  touch(TouchPhase::BEGAN, 800);
  host_.stepSeconds(1.0 / 60);
  touch(TouchPhase::MOVED, 860);
  view_->removeFromParent();
  view_ = nullptr;
  engine::AutoreleasePool::drain();
  touch(TouchPhase::MOVED, 880);
  touch(TouchPhase::ENDED, 880);
  EXPECT_EQ(pressesA_, 0);
  // The menu takes new touches again once it is back on screen.
  Menu* menu = Menu::create();
  int presses = 0;
  menu->addChild(button(&presses, Vec2(384, 200)));
  scene_->addChild(menu);
  host_.tap(Vec2(384, 200));
  EXPECT_EQ(presses, 1);
}

TEST(MenuOutsideScrollView, ALongDragThatEndsOnTheButtonStillPressesIt) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  int presses = 0;
  scene->addChild(Menu::createWithItem(button(&presses, Vec2(384, 200))));
  auto* dispatcher = host.director().getEventDispatcher();
  dispatcher->dispatchTouches(TouchPhase::BEGAN, {{0, Vec2(340, 170)}});
  dispatcher->dispatchTouches(TouchPhase::MOVED, {{0, Vec2(430, 230)}});
  dispatcher->dispatchTouches(TouchPhase::ENDED, {{0, Vec2(430, 230)}});
  EXPECT_EQ(presses, 1);
}

TEST(MenuOutsideScrollView, AMenuTakenOffMidTouchLetsItGoAndTakesTapsOnceBack) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  int presses = 0;
  MenuItem* item = button(&presses, Vec2(384, 200));
  Menu* menu = Menu::createWithItem(item);
  scene->addChild(menu);
  auto* dispatcher = host.director().getEventDispatcher();
  dispatcher->dispatchTouches(TouchPhase::BEGAN, {{0, Vec2(384, 200)}});
  ASSERT_TRUE(item->isSelected());
  menu->retain();
  menu->removeFromParent();
  EXPECT_FALSE(item->isSelected());
  dispatcher->dispatchTap(Vec2(384, 200), 1);  // off the screen the menu hears nothing
  scene->addChild(menu);
  menu->release();
  dispatcher->dispatchTouches(TouchPhase::ENDED, {{0, Vec2(384, 200)}});
  EXPECT_EQ(presses, 0) << "the touch from before it left is not its own any more";
  host.tap(Vec2(384, 200));
  EXPECT_EQ(presses, 1);
}

// A round stencil (a 64-sided fan, radius 50) round a button whose box is the circle's square.
TEST(MenuInClippingNode, TapsCountOnlyWhereTheStencilShowsTheButton) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  engine::DrawNode* circle = engine::DrawNode::create();
  std::vector<Vec2> points;
  for (int i = 0; i < 64; ++i) {
    const float t = static_cast<float>(i) * 6.2831853f / 64;
    points.push_back(Vec2(50 * std::cos(t), 50 * std::sin(t)));
  }
  circle->drawPolygon(points, engine::Color4F(1, 1, 1, 1), 0, engine::Color4F(0, 0, 0, 0));
  circle->setPosition(300, 400);  // in the clipping node's space
  engine::ClippingNode* clip = engine::ClippingNode::create(circle);
  clip->setPosition(100, 100);  // so the circle's centre is at (400, 500) on screen
  scene->addChild(clip);
  int presses = 0;
  MenuItem* item = button(&presses, Vec2(300, 400));
  item->setContentSize(engine::Size(100, 100));
  clip->addChild(Menu::createWithItem(item));

  struct Case {
    Vec2 tap;
    bool normal, inverted;  // pressed with the plain and the inverted clip
  };
  const Case cases[] = {
      {{400, 500}, true, false},  // centre
      {{440, 500}, true, false},  // inside, near the rim
      {{445, 545}, false, true},  // box corner, outside the circle
      {{360, 460}, false, true},  // the other corner
  };
  for (bool inverted : {false, true}) {
    clip->setInverted(inverted);
    for (const Case& c : cases) {
      presses = 0;
      host.tap(c.tap);
      EXPECT_EQ(presses, (inverted ? c.inverted : c.normal) ? 1 : 0)
          << "tap at " << c.tap.x << "," << c.tap.y << (inverted ? " inverted" : "");
    }
  }
  // Without a stencil nothing under the clipping node shows, so nothing takes a tap.
  clip->setStencil(nullptr);
  presses = 0;
  host.tap(Vec2(400, 500));
  EXPECT_EQ(presses, 0);
}

// A stencil counts only what it paints: a frame with a clear fill marks its border, not its
// inside.
TEST(MenuInClippingNode, AClearFilledStencilMarksOnlyItsBorder) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  engine::DrawNode* frame = engine::DrawNode::create();
  frame->drawPolygon({{300, 300}, {500, 300}, {500, 500}, {300, 500}}, engine::Color4F(1, 1, 1, 0),
                     20, engine::Color4F(1, 1, 1, 1));
  engine::ClippingNode* clip = engine::ClippingNode::create(frame);
  scene->addChild(clip);
  int presses = 0;
  MenuItem* item = button(&presses, Vec2(400, 400));
  item->setContentSize(engine::Size(240, 240));
  clip->addChild(Menu::createWithItem(item));
  const std::pair<Vec2, int> cases[] = {
      {{400, 400}, 0},  // the clear inside
      {{309, 400}, 1},  // on the left border, inside its band
      {{292, 400}, 1},  // on the band's outer half
      {{288, 400}, 0},  // just past it
      {{400, 505}, 1},  // top border
  };
  for (const auto& [tap, expected] : cases) {
    presses = 0;
    host.tap(tap);
    EXPECT_EQ(presses, expected) << "tap at " << tap.x << "," << tap.y;
  }
}
