// Keyboard focus, headless: the reading order of a screen's buttons (rows from the top, each
// left to right), Tab and Shift+Tab round it, the arrows along a row and between rows, Enter
// and Space pressing as a tap does, what is never focused (disabled, hidden, under an overlay's
// backdrop), the scroll view following the focus, a slider moved by the arrows, the name box,
// a node offering its own targets (a default, digits, a choice that comes first), and a scene
// change dropping the focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Menu.h"
#include "engine/core/MenuItem.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

using engine::KeyCode;
using engine::Menu;
using engine::MenuItem;
using engine::Vec2;

namespace {

class KeyboardFocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene_ = engine::Scene::create();
    host_.director().runWithScene(scene_);
  }
  // A 100 x 80 button named `name` in a menu of its own; its presses are logged by name.
  MenuItem* button(const std::string& name, Vec2 at, engine::Node* parent = nullptr, int z = 0) {
    MenuItem* item = MenuItem::create([this, name](engine::Ref*) { pressed_.push_back(name); });
    item->setContentSize(engine::Size(100, 80));
    item->setPosition(at);
    item->setName(name);
    Menu* menu = Menu::createWithItem(item);
    (parent ? parent : scene_)->addChild(menu, z);
    return item;
  }
  void key(KeyCode code) {
    events()->dispatchKeyPressed(code);
    events()->dispatchKey(code);
  }
  std::string focusedName() const {
    return focus_.focused() ? focus_.focused()->getName() : std::string("(none)");
  }
  std::vector<std::string> order() const {
    std::vector<std::string> names;
    for (const auto& t : focus_.targets()) names.push_back(t.node->getName());
    return names;
  }
  // The names focused by pressing `code` `times` times.
  std::vector<std::string> walk(KeyCode code, int times) {
    std::vector<std::string> seen;
    for (int i = 0; i < times; ++i) {
      key(code);
      seen.push_back(focusedName());
    }
    return seen;
  }
  engine::EventDispatcher* events() { return host_.director().getEventDispatcher(); }

  engine::HeadlessHost host_;
  engine::KeyboardFocus focus_{&host_.director()};
  engine::Scene* scene_ = nullptr;
  std::vector<std::string> pressed_;
};

using Names = std::vector<std::string>;

// A menu screen: a title row of two, a big button alone, a row of four (one disabled, one
// hidden), added in no particular order; slightly uneven heights still make one row.
//
//     back          help            y 950
//           play                    y 600
//   more  rate  [share]  (sound)    y 200, 204, 198, 200
TEST_F(KeyboardFocusTest, TabWalksRowsFromTheTopEachLeftToRightSkippingWhatATapCannotReach) {
  button("rate", {300, 204});
  button("play", {384, 600});
  button("help", {700, 950});
  button("more", {100, 200});
  button("back", {60, 950});
  button("share", {500, 198})->setEnabled(false);
  button("sound", {650, 200})->setVisible(false);
  EXPECT_EQ(order(), (Names{"back", "help", "play", "more", "rate"}));
  EXPECT_FALSE(focus_.isRingShown());

  // The first Tab shows the focus on the first element; Tab and Shift+Tab wrap round.
  EXPECT_EQ(walk(KeyCode::TAB, 6), (Names{"back", "help", "play", "more", "rate", "back"}));
  EXPECT_TRUE(focus_.isRingShown());
  EXPECT_EQ(walk(KeyCode::BACK_TAB, 2), (Names{"rate", "more"}));
  EXPECT_TRUE(pressed_.empty());
}

TEST_F(KeyboardFocusTest, ArrowsGoAlongARowAndToTheNearestElementOfTheNextRow) {
  button("a", {100, 800});
  button("b", {300, 800});
  button("c", {500, 800});
  button("alone", {520, 500});
  button("x", {100, 200});
  button("y", {600, 200});
  key(KeyCode::TAB);                                                 // a
  EXPECT_EQ(walk(KeyCode::RIGHT_ARROW, 3), (Names{"b", "c", "c"}));  // a row's end stops
  EXPECT_EQ(walk(KeyCode::DOWN_ARROW, 2), (Names{"alone", "y"}));    // nearest across
  EXPECT_EQ(walk(KeyCode::LEFT_ARROW, 2), (Names{"x", "x"}));
  EXPECT_EQ(walk(KeyCode::UP_ARROW, 2), (Names{"alone", "c"}));
  // Alone in its row, Left and Right walk the whole order.
  key(KeyCode::DOWN_ARROW);
  EXPECT_EQ(walk(KeyCode::RIGHT_ARROW, 1), (Names{"x"}));
}

TEST_F(KeyboardFocusTest, EnterAndSpacePressAsATapDoesAndOnlyWhenSomethingIsFocused) {
  MenuItem* play = button("play", {384, 600});
  button("more", {384, 300});
  key(KeyCode::ENTER);  // nothing focused yet: nothing pressed
  EXPECT_TRUE(pressed_.empty());
  key(KeyCode::TAB);
  // The pressed picture while the key is down, the action when it comes up.
  events()->dispatchKeyPressed(KeyCode::ENTER);
  EXPECT_TRUE(play->isSelected());
  EXPECT_TRUE(pressed_.empty());
  events()->dispatchKey(KeyCode::ENTER);
  EXPECT_FALSE(play->isSelected());
  EXPECT_EQ(pressed_, (Names{"play"}));
  key(KeyCode::TAB);
  key(KeyCode::SPACE);
  EXPECT_EQ(pressed_, (Names{"play", "more"}));
  // A button disabled while focused is not pressed, and Tab leaves it.
  play->setEnabled(false);
  EXPECT_EQ(walk(KeyCode::TAB, 2), (Names{"more", "more"}));
}

TEST_F(KeyboardFocusTest, AnOverlayBackdropHidesTheButtonsBelowItAndATouchHidesTheRing) {
  button("menu-play", {384, 600});
  engine::Node* overlay = engine::Node::create();
  scene_->addChild(overlay, 5);
  MenuItem* backdrop = button("backdrop", {384, 512}, overlay);
  backdrop->setContentSize(engine::Size(768, 1024));
  button("stay", {250, 500}, overlay, 1);
  button("leave", {520, 500}, overlay, 1);
  EXPECT_EQ(order(), (Names{"stay", "leave"}));
  overlay->setVisible(false);
  EXPECT_EQ(order(), (Names{"menu-play"}));

  key(KeyCode::TAB);
  EXPECT_TRUE(focus_.isRingShown());
  events()->dispatchTap(Vec2(10, 10));
  EXPECT_FALSE(focus_.isRingShown());
  EXPECT_EQ(focusedName(), "menu-play");
}

TEST_F(KeyboardFocusTest, TheScrollViewBringsTheFocusedButtonIntoItsWindow) {
  // The window 500..900 onto 1530 units, opened on its top: "low" stands below the window.
  auto* view = engine::ScrollView::create();
  view->setContentSize(engine::Size(768, 400));
  view->setInnerContainerSize(engine::Size(768, 1530));
  view->setPosition(0, 500);
  scene_->addChild(view);
  button("top", {384, 1450}, view);
  MenuItem* low = button("low", {384, 200}, view);
  button("play", {384, 300});  // below the window, above where "low" stands unscrolled
  // The view's content is read where the view stands, scrolled into sight or not.
  EXPECT_EQ(order(), (Names{"top", "low", "play"}));
  key(KeyCode::TAB);
  key(KeyCode::TAB);
  EXPECT_EQ(focusedName(), "low");
  const engine::Rect box = low->rect();
  EXPECT_GE(box.getMinY(), 500.0f);
  EXPECT_LE(box.getMaxY(), 900.0f);
  key(KeyCode::BACK_TAB);  // back to the top: it scrolls up again
  EXPECT_EQ(focusedName(), "top");
  EXPECT_LE(low->rect().getMaxY(), 500.0f);
}

TEST_F(KeyboardFocusTest, LeftAndRightMoveAFocusedSliderATenthAsADragWould) {
  auto* slider = engine::Slider::create();
  auto* bar = engine::Sprite::createWithTexture(engine::Texture2D::create(400, 20, {}));
  slider->addChild(bar);
  slider->setContentSize(bar->getContentSize());
  slider->setPosition(384, 500);
  slider->setPercent(50);
  slider->setName("speed");
  std::vector<int> ended;
  slider->addTouchEventListener([&](engine::Ref*, engine::Widget::TouchEventType t) {
    if (t == engine::Widget::TouchEventType::ENDED) ended.push_back(slider->getPercent());
  });
  scene_->addChild(slider);
  button("play", {384, 200});
  key(KeyCode::TAB);
  EXPECT_EQ(focusedName(), "speed");
  key(KeyCode::RIGHT_ARROW);
  key(KeyCode::RIGHT_ARROW);
  key(KeyCode::LEFT_ARROW);
  EXPECT_EQ(ended, (std::vector<int>{60, 70, 60}));
  EXPECT_EQ(focusedName(), "speed");
  key(KeyCode::DOWN_ARROW);
  EXPECT_EQ(focusedName(), "play");
}

TEST_F(KeyboardFocusTest, TheNameBoxTakesTheKeyboardUntilTabLeavesIt) {
  auto* box = engine::EditBox::create(engine::Size(500, 60), nullptr);
  box->setPosition(384, 700);
  box->setName("name");
  scene_->addChild(box);
  button("ok", {384, 300});
  key(KeyCode::TAB);
  key(KeyCode::ENTER);
  EXPECT_TRUE(box->hasFocus());
  // While it types, Space, digits and the arrows belong to the box.
  key(KeyCode::SPACE);
  key(KeyCode::DIGIT_1);
  key(KeyCode::DOWN_ARROW);
  EXPECT_TRUE(box->hasFocus());
  EXPECT_EQ(focusedName(), "name");
  key(KeyCode::TAB);
  EXPECT_FALSE(box->hasFocus());
  EXPECT_EQ(focusedName(), "ok");
  EXPECT_TRUE(pressed_.empty());
}

// A board that offers its own pieces: the second is the default, digits pick by number.
class Board : public engine::Node, public engine::FocusProvider {
 public:
  std::vector<engine::Node*> pieces;
  std::vector<std::string>* log = nullptr;
  bool choosing = false;  // the pieces are then all the keyboard may reach
  bool focusTargets(std::vector<engine::FocusTarget>* out) override {
    for (size_t i = 0; i < pieces.size(); ++i) {
      engine::FocusTarget t;
      t.node = pieces[i];
      t.kind = engine::FocusTarget::Kind::Custom;
      t.isDefault = i == 1;
      t.digit = static_cast<int>(i) + 1;
      const std::string name = pieces[i]->getName();
      t.press = [this, name] { log->push_back(name); };
      out->push_back(t);
    }
    return choosing;
  }
};

TEST_F(KeyboardFocusTest, ANodeOffersItsOwnTargetsWithADefaultAndDigits) {
  Board* board = new Board();
  board->init();
  board->autorelease();
  board->log = &pressed_;
  scene_->addChild(board);
  for (int i = 0; i < 3; ++i) {
    engine::Node* piece = engine::Node::create();
    piece->setContentSize(engine::Size(40, 40));
    piece->setPosition(100.0f + 200.0f * i, 400);
    piece->setName("piece" + std::to_string(i + 1));
    board->addChild(piece);  // a button under the board would not count: the board decides
    board->pieces.push_back(piece);
  }
  key(KeyCode::SPACE);  // nothing focused: the default
  key(KeyCode::DIGIT_1);
  key(static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + 2));
  key(static_cast<KeyCode>(static_cast<int>(KeyCode::DIGIT_1) + 3));  // no fourth: nothing
  EXPECT_EQ(pressed_, (Names{"piece2", "piece1", "piece3"}));
  key(KeyCode::TAB);
  key(KeyCode::TAB);
  key(KeyCode::ENTER);
  EXPECT_EQ(pressed_.back(), "piece2");

  // A button elsewhere joins the order, unless the board's choice comes first.
  button("quit", {384, 900});
  EXPECT_EQ(order(), (Names{"quit", "piece1", "piece2", "piece3"}));
  board->choosing = true;
  EXPECT_EQ(order(), (Names{"piece1", "piece2", "piece3"}));
}

TEST_F(KeyboardFocusTest, ASceneChangeDropsTheFocusAndTheRing) {
  button("old", {384, 600});
  key(KeyCode::TAB);
  EXPECT_EQ(focusedName(), "old");
  engine::Scene* next = engine::Scene::create();
  host_.director().replaceScene(next);
  host_.director().stepFrame(1.0 / 60);
  scene_ = next;
  button("new", {384, 600});
  key(KeyCode::ENTER);  // nothing focused here yet
  EXPECT_TRUE(pressed_.empty());
  key(KeyCode::TAB);
  EXPECT_EQ(focusedName(), "new");
  EXPECT_TRUE(focus_.isRingShown());
}

}  // namespace
