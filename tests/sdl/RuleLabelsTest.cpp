// The setup screen's rule rows drawn in the game's real font: every row's text ends before its
// switch. The longest text ("Must Kill an opponent's coin to enter home") is wider than the room
// at the rows' size 30, so it is drawn a little smaller; every text that fits keeps size 30, and
// the label's box, place and alignment stay those of every row.
#include "SdlStage.h"
#include "app/GameController.h"
#include "engine/core/Label.h"
#include "engine/core/TextMeasurer.h"
#include "screens/RuleScreen.h"

namespace {

class RuleLabelsTest : public SdlStage {
 protected:
  RuleScreen* open() {
    engine::Scene* scene = RuleScreen::createScene();
    director().replaceScene(scene);
    director().stepFrame(1.0f / 60.0f);
    return scene ? dynamic_cast<RuleScreen*>(scene->getChildren().at(0)) : nullptr;
  }
  // The width of a text on one line in the real font.
  float lineWidth(const engine::Label* label, float size) {
    engine::TextLayoutRequest request;
    request.text = label->getString();
    request.fontFile = label->getFontFile();
    request.fontSize = size;
    request.wrap = false;
    return director().getTextMeasurer()->measure(request).width;
  }
  // From the left of a row's label box to the left edge of its switch.
  static float room(RuleScreen* screen, int i) {
    const engine::Label* label = screen->getRuleLabel(i);
    const engine::MenuItemImage* item = screen->getRuleItem(i);
    return item->getPositionX() - item->getContentSize().width / 2 -
           (label->getPositionX() - label->getDimensions().width / 2);
  }
  // Every row ends before its switch, and only a row that needs it is drawn below size 30.
  void expectRowsFit(RuleScreen* screen) {
    for (int i = 0; i < 9; ++i) {
      engine::Label* label = screen->getRuleLabel(i);
      const float room = RuleLabelsTest::room(screen, i);
      EXPECT_LE(lineWidth(label, label->getFontSize()), room) << label->getString();
      if (lineWidth(label, 30) <= room) {
        EXPECT_FLOAT_EQ(label->getFontSize(), 30) << label->getString();
      } else {
        EXPECT_GE(label->getFontSize(), 26) << label->getString();
      }
      EXPECT_FLOAT_EQ(label->getDimensions().width, static_cast<float>(768 / 1.05)) << i;
      EXPECT_FLOAT_EQ(label->getDimensions().height, 40) << i;
    }
  }
};

TEST_F(RuleLabelsTest, EveryRuleTextEndsBeforeItsSwitch) {
  RuleScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(director().getTextMeasurer(), nullptr);
  // The switch (84 wide at 703) leaves about 640 of the label's 731.
  EXPECT_NEAR(room(screen, 8), 661 - 18.3f, 1);
  // The longest text does not fit at 30 in this font: the case the fit is for.
  engine::Label* longest = screen->getRuleLabel(8);
  ASSERT_EQ(longest->getString(), "Must Kill an opponent's coin to enter home");
  EXPECT_GT(lineWidth(longest, 30), room(screen, 8));
  expectRowsFit(screen);

  // Rows 3 and 4 are re-worded with each start value and still fit.
  for (int value : {6, 3}) {
    screen->changeStartCoinSelection(screen->getStartCoinItem(value));
    ASSERT_EQ(screen->getRuleLabel(3)->getString(),
              "3 consecutive roll of " + std::to_string(value) + " kills one own coin");
    expectRowsFit(screen);
  }
}

}  // namespace
