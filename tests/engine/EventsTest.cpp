// Keys and touches: menus claim touches first, order of listeners, listeners end with nodes.
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

// Feeds touches and keys into the event dispatcher and checks who received them, and in what
// order. Buttons and touch listeners append to one string per test, so a single comparison covers
// receipt, order and silence. The string must outlive the nodes' use of it, because the callbacks
// hold a bare pointer. Some tests send the phases of a touch one by one to look at the state in
// between, others send a whole tap.
class Events : public EngineTest {
 protected:
  // A 100 x 100 button centred on (200, 300), in a menu at the origin.
  MenuItemImage* button(const std::string& name, std::string* log) {
    Sprite* normal = Sprite::createWithTexture(Texture2D::create(100, 100, {}));
    Sprite* selected = Sprite::createWithTexture(Texture2D::create(100, 100, {}));
    auto* item = MenuItemImage::createWithSprites(normal, selected, nullptr,
                                                  [log, name](Ref*) { *log += name; });
    item->setPosition(200, 300);
    Menu* menu = Menu::createWithItem(item);
    // With the menu at the origin, item positions are also scene positions: the button covers x
    // 150 to 250 and y 250 to 350.
    menu->setPosition(0, 0);
    scene()->addChild(menu);
    return item;
  }
  // Logs the phase and the number of touches delivered together, so one finger down and up reads
  // "B1E1" and two landing at once would read "B2".
  EventListenerTouchAllAtOnce* touchLog(Node* on, std::string* log) {
    auto* l = EventListenerTouchAllAtOnce::create();
    l->onTouchesBegan = [log](const std::vector<Touch*>& t, Event*) {
      *log += "B" + std::to_string(t.size());
    };
    l->onTouchesEnded = [log](const std::vector<Touch*>& t, Event*) {
      *log += "E" + std::to_string(t.size());
    };
    director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, on);
    return l;
  }
  EventDispatcher* events() { return director().getEventDispatcher(); }
};

TEST_F(Events, MenuTakesATouchOnItsItemBeforeTouchListeners) {
  std::string log;
  Layer* layer = Layer::create();
  scene()->addChild(layer, 10);  // even a listener drawn above the menu comes second
  touchLog(layer, &log);
  MenuItemImage* item = button("tap", &log);
  // (240, 340) lies 10 units inside the button's top right corner. Sending BEGAN alone leaves the
  // item pressed, so its selected look can be checked before ENDED.
  events()->dispatchTouches(TouchPhase::BEGAN, {{0, Vec2(240, 340)}});
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(item->getSelectedImage()->isVisible());
  EXPECT_FALSE(item->getNormalImage()->isVisible());
  events()->dispatchTouches(TouchPhase::ENDED, {{0, Vec2(240, 340)}});
  EXPECT_EQ(log, "tap");
  EXPECT_FALSE(item->isSelected());
  host().tap(Vec2(500, 500));  // off the button: the listener has it
  EXPECT_EQ(log, "tapB1E1");
}

TEST_F(Events, DisabledOrHiddenItemsTakeNoTouch) {
  struct Case {
    const char* what;
    void (*setup)(MenuItemImage*);
  };
  const Case cases[] = {
      {"disabled", [](MenuItemImage* i) { i->setEnabled(false); }},
      {"hidden", [](MenuItemImage* i) { i->setVisible(false); }},
      {"menu hidden", [](MenuItemImage* i) { i->getParent()->setVisible(false); }},
  };
  for (const Case& c : cases) {
    std::string log;
    Layer* layer = Layer::create();
    scene()->addChild(layer);
    touchLog(layer, &log);
    MenuItemImage* item = button("tap", &log);
    c.setup(item);
    host().tap(Vec2(200, 300));
    EXPECT_EQ(log, "B1E1") << c.what;
    // Takes this round's listener away with its layer; left in place, it would log the next
    // round's tap as well and spoil "B1E1".
    scene()->removeAllChildren();
  }
}

TEST_F(Events, TouchThatLeavesTheItemDoesNotActivateIt) {
  std::string log;
  MenuItemImage* item = button("tap", &log);
  events()->dispatchTouches(TouchPhase::BEGAN, {{3, Vec2(200, 300)}});
  // x = 400 is well past the button's right edge at 250. The id stays 3 in every phase, which
  // makes the three calls one touch.
  events()->dispatchTouches(TouchPhase::MOVED, {{3, Vec2(400, 300)}});
  EXPECT_FALSE(item->isSelected());
  events()->dispatchTouches(TouchPhase::ENDED, {{3, Vec2(400, 300)}});
  EXPECT_EQ(log, "");
}

TEST_F(Events, ATouchAMenuTookStaysHiddenWhenTheMenuGoesAwayMidTouch) {
  std::string log;
  Layer* layer = Layer::create();
  scene()->addChild(layer);
  touchLog(layer, &log);
  MenuItemImage* item = button("tap", &log);
  events()->dispatchTouches(TouchPhase::BEGAN, {{0, Vec2(200, 300)}});
  // The menu goes after it has claimed touch 0, so neither the item nor the layer's listener may
  // report the ENDED that follows. The item pointer is not used after this.
  item->getParent()->removeFromParent();
  events()->dispatchTouches(TouchPhase::ENDED, {{0, Vec2(200, 300)}});
  EXPECT_EQ(log, "");
  host().tap(Vec2(200, 300));  // the next touch is the listener's again
  EXPECT_EQ(log, "B1E1");
}

TEST_F(Events, MultiTouchSendsOnlyUnclaimedTouchesToListeners) {
  std::string log;
  Layer* layer = Layer::create();
  scene()->addChild(layer);
  touchLog(layer, &log);
  button("tap", &log);
  // Touch 0 hits the button and touch 1 misses it, so the listener gets a batch of one, "B1" and
  // not "B2". On ENDED the menu acts first, which puts "tap" before "E1".
  events()->dispatchTouches(TouchPhase::BEGAN, {{0, Vec2(200, 300)}, {1, Vec2(600, 600)}});
  events()->dispatchTouches(TouchPhase::ENDED, {{0, Vec2(200, 300)}, {1, Vec2(600, 600)}});
  EXPECT_EQ(log, "B1tapE1");
}

TEST_F(Events, ListenersRunTopMostFirstAndMayStopTheEvent) {
  std::string log;
  Node* low = Node::create();
  Node* high = Node::create();
  scene()->addChild(high, 5);
  scene()->addChild(low, 1);
  // The low node registers first, so "H" before "L" can only come from the z order, not from the
  // order of registration.
  for (Node* n : {low, high}) {
    auto* k = EventListenerKeyboard::create();
    k->onKeyReleased = [&log, n, high](KeyCode code, Event* e) {
      log += (n == high ? "H" : "L") + std::to_string(static_cast<int>(code));
      if (n == high && code == KeyCode::BACKSPACE) e->stopPropagation();
    };
    events()->addEventListenerWithSceneGraphPriority(k, n);
  }
  events()->dispatchKey(KeyCode::BACK);
  events()->dispatchKey(KeyCode::BACKSPACE);
  // BACK (6) reaches both nodes. BACKSPACE (7) is stopped by the high one, so no "L7" follows.
  EXPECT_EQ(log, "H6L6H7");
  EXPECT_EQ(static_cast<int>(KeyCode::ESCAPE), 6);
}

TEST_F(Events, ListenersEndWithTheirNodeAndWaitWhileItIsOffStage) {
  std::string log;
  Node* n = Node::create();
  // The test's own reference keeps the node alive while no parent holds it: before it is first
  // added, and between its removal and its return.
  n->retain();
  touchLog(n, &log);
  host().tap(Vec2(1, 1));  // not in the scene: silent
  scene()->addChild(n);
  host().tap(Vec2(1, 1));
  n->removeFromParent();  // with cleanup: its listener is gone for good
  scene()->addChild(n);
  host().tap(Vec2(1, 1));
  // Of the three taps only the middle one is logged. Adding the node back does not revive a
  // listener that was removed with it.
  EXPECT_EQ(log, "B1E1");
  n->release();
}

TEST_F(Events, ButtonThatReplacesTheSceneIsSafe) {
  std::string log;
  MenuItemImage* item = button("tap", &log);
  // Replaces the logging callback that button() installed. The new one asks for another scene
  // while the touch is still being dispatched to an item of the current one.
  item->setCallback([&](Ref* sender) {
    EXPECT_EQ(sender, item);
    director().replaceScene(Scene::create());
  });
  host().tap(Vec2(200, 300));
  director().stepFrame(0.1);
  // Compares pointers only; the old scene is not read after the switch.
  EXPECT_NE(director().getRunningScene(), scene());
}

}  // namespace
