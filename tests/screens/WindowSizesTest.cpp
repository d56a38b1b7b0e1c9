// The menus on windows of other shapes: on a narrow phone, a taller one and a wide tablet, every
// element of the main menu, the guest profile and the setup screen lies inside the window, the
// fixed elements of a screen stay apart, and the setup screen's panel ends above its buttons.
#include <string>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "screens/RuleScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

struct Box {
  float left, bottom, right, top;
};

class WindowSizesTest : public ScreenFixture {
 protected:
  // The node's box in window design units.
  static Box boxOf(engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  static bool apart(const Box& a, const Box& b) {
    return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
  }
  Box named(const std::string& name) {
    engine::Node* node = find(name);
    EXPECT_NE(node, nullptr) << name;
    if (node == nullptr) return {0, 0, 0, 0};
    EXPECT_GT(node->getContentSize().width, 0) << name << " has no picture";
    return boxOf(node);
  }
  // Every named element inside the window, and every two of them apart.
  void expectInsideAndApart(const std::vector<std::string>& names, const std::string& size) {
    const engine::Size window = director().getVisibleSize();
    for (size_t i = 0; i < names.size(); ++i) {
      const Box a = named(names[i]);
      EXPECT_TRUE(a.left >= 0 && a.bottom >= 0 && a.right <= window.width && a.top <= window.height)
          << names[i] << " leaves the " << size << " window";
      for (size_t j = i + 1; j < names.size(); ++j)
        EXPECT_TRUE(apart(a, named(names[j]))) << names[i] << " and " << names[j] << " on " << size;
    }
  }
};

TEST_F(WindowSizesTest, NothingOverlapsOrLeavesTheWindow) {
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{540, 960}, Size{600, 1000}, Size{900, 1200}}) {
    const std::string size = std::to_string(s.w) + "x" + std::to_string(s.h);
    director().setFrameSize(s.w, s.h);
    const float H = director().getVisibleSize().height;

    gc->createScene(1, 0, 0);
    expectInsideAndApart(
        {"title", "play", "multiplayer", "friends", "more", "rate", "share", "sound"}, size);

    gc->createScene(2, 0, 0);
    expectInsideAndApart({"title", "board", "ok"}, size);
    // The picker and the name box sit on the board, apart from each other.
    expectInsideAndApart({"avatarFrame", "name"}, size);
    expectInsideAndApart({"previous", "next", "name"}, size);
    const Box board = named("board");
    for (const char* onBoard : {"avatarFrame", "previous", "next", "name"}) {
      const Box b = named(onBoard);
      EXPECT_TRUE(b.left >= board.left && b.right <= board.right && b.bottom >= board.bottom &&
                  b.top <= board.top)
          << onBoard << " off the board on " << size;
    }

    gc->createScene(4, 0, 0);
    auto* screen = runningLayer<RuleScreen>();
    ASSERT_NE(screen, nullptr);
    expectInsideAndApart({"scroll", "back", "play"}, size);
    // Everything in the panel is as wide as the window allows, and the panel's top row and its
    // bottom row come fully into view at the two ends of the scroll.
    engine::ScrollView* view = screen->getScrollView();
    const Box shown = boxOf(view);
    std::vector<engine::Node*> content = {screen->getPlayerModeItem(0), screen->getBoardItem(1),
                                          screen->getSpeedSlider(), screen->getStartCoinItem(6),
                                          screen->getCoinOptionItem(2)};
    for (int i = 0; i < 9; ++i) {
      content.push_back(screen->getRuleLabel(i));
      content.push_back(screen->getRuleItem(i));
    }
    for (engine::Node* node : content) {
      const Box b = boxOf(node);
      EXPECT_TRUE(b.left >= 0 && b.right <= 768) << node->getName() << " on " << size;
    }
    view->setInnerContainerPosition(engine::Vec2(0, view->minInnerY()));
    EXPECT_LE(boxOf(screen->getPlayerModeItem(0)).top, shown.top) << size;
    view->setInnerContainerPosition(engine::Vec2(0, 0));
    EXPECT_GE(boxOf(screen->getRuleItem(8)).bottom, shown.bottom) << size;
    EXPECT_GT(shown.bottom, 0) << size;
    EXPECT_LT(shown.top, H) << size;
  }
}

}  // namespace
