// The setup screen's rules panel: the nine rows as stored, and the interlocks of rules 0, 1 and
// 5 with each other and with the start value, as a table of tap sequences from an empty store.
#include <sstream>

#include "engine/ui/ScrollView.h"
#include "screens/RuleScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class RulesPanelTest : public ScreenFixture {
 protected:
  RuleScreen* open() {
    gc->createScene(4, 0, 0);
    return runningLayer<RuleScreen>();
  }
  // Taps "rN" (the switch of rule N) or "sN" (start value N), each scrolled into view first.
  void play(RuleScreen* screen, const std::string& steps) {
    std::istringstream in(steps);
    std::string step;
    while (in >> step) {
      const int n = std::stoi(step.substr(1));
      engine::Node* node = step[0] == 'r' ? static_cast<engine::Node*>(screen->getRuleItem(n))
                                          : screen->getStartCoinItem(n);
      engine::ScrollView* view = screen->getScrollView();
      view->setInnerContainerPosition(
          engine::Vec2(0, view->getContentSize().height / 2 - node->getPosition().y));
      tap(node);
    }
  }
  // "1" on, "0" off per rule in memory; checks that the store and the pictures agree.
  std::string rules(RuleScreen* screen) {
    std::string out;
    for (int i = 0; i < 9; ++i) {
      const bool on = gc->isGameRule(i);
      const std::string key = "gameRule" + std::to_string(i + 1);
      EXPECT_EQ(store().getStringForKey(key, ""), key + (on ? "true" : "false")) << i;
      EXPECT_TRUE(shows(screen->getRuleItem(i), on ? "right_btn.png" : "wrong_btn.png")) << i;
      out += on ? '1' : '0';
    }
    return out;
  }
  // "1" enabled, "0" disabled per row; a disabled row's label is dimmed.
  std::string enabled(RuleScreen* screen) {
    std::string out;
    for (int i = 0; i < 9; ++i) {
      const bool on = screen->getRuleItem(i)->isEnabled();
      EXPECT_EQ(screen->getRuleLabel(i)->getOpacity(), on ? 255 : 150) << i;
      out += on ? '1' : '0';
    }
    return out;
  }
};

TEST_F(RulesPanelTest, InterlocksOfRulesZeroOneFiveAndTheStartValue) {
  struct Case {
    const char* steps;
    const char* rules;    // rules 0..8 afterwards
    const char* enabled;  // rows 0..8 afterwards
  };
  const Case cases[] = {
      {"", "101101110", "111111111"},
      {"s6", "001100110", "001110111"},
      {"s6 s3", "101101110", "111111111"},     // rule 1 stays off
      {"r1 s6 s3", "101101110", "111111111"},  // rule 1 was on, 6 turned it off
      {"r1 s4", "111101110", "111111111"},     // any other value keeps rule 1 as it is
      {"r5 s2", "101101110", "111111111"},     // rule 5 comes back on
      {"r5 s1", "101101110", "111111111"},     // also for the value already picked
      {"r0", "001100110", "101110111"},
      {"r0 r0", "101101110", "111111111"},  // 5 back on, 1 left off
      {"r1 r0 r0", "101101110", "111111111"},
      {"r0 r1 r5", "001100110", "101110111"},  // disabled rows take no tap
      {"s6 r0 r1 r5", "001100110", "001110111"},
      {"r3 r4", "101011110", "111111111"},  // 3 and 4 together, nothing coupled
      {"r2 r6 r7 r8", "100101001", "111111111"},
      {"r2 r2", "101101110", "111111111"},
  };
  for (const Case& c : cases) {
    store().clear();
    loadStore();
    RuleScreen* screen = open();
    play(screen, c.steps);
    EXPECT_EQ(rules(screen), c.rules) << c.steps;
    EXPECT_EQ(enabled(screen), c.enabled) << c.steps;
  }
}

TEST_F(RulesPanelTest, RowsThreeAndFourNameTheStartValue) {
  loadStore();
  RuleScreen* screen = open();
  play(screen, "s6");
  EXPECT_EQ(screen->getRuleLabel(3)->getString(), "3 consecutive roll of 6 kills one own coin");
  EXPECT_EQ(screen->getRuleLabel(4)->getString(), "Forfeit a turn on 3 consecutive roll of 6");
  EXPECT_EQ(screen->getRuleLabel(5)->getString(), "3 consecutive roll of 6 bring a coin out");
  play(screen, "s2");
  EXPECT_EQ(screen->getRuleLabel(3)->getString(), "3 consecutive roll of 2 kills one own coin");
}

TEST_F(RulesPanelTest, EveryToggleSurvivesLeavingAndReopening) {
  loadStore();
  RuleScreen* screen = open();
  play(screen, "r5 r2 r8");
  const std::string before = rules(screen);
  gc->createScene(1, 0, 0);
  screen = open();
  EXPECT_EQ(rules(screen), before);
  EXPECT_EQ(before, "100100111");
  // Rule 5 off by hand with rule 0 on: shown off, still offered.
  EXPECT_TRUE(screen->getRuleItem(5)->isEnabled());
}

TEST_F(RulesPanelTest, OpeningOnStartValueSixSetsOnlyTheControllerOff) {
  loadStore();
  // A store that holds rule 0 on beside start value 6 (the panel never writes that).
  store().setStringForKey("startCoinNo", "6");
  RuleScreen* screen = open();
  for (int i : {0, 1, 5}) {
    EXPECT_FALSE(gc->isGameRule(i)) << i;
    EXPECT_FALSE(screen->getRuleItem(i)->isEnabled()) << i;
    EXPECT_TRUE(shows(screen->getRuleItem(i), "wrong_btn.png")) << i;
  }
  EXPECT_EQ(store().getStringForKey("gameRule1", ""), "gameRule1true");
  EXPECT_EQ(screen->getRuleLabel(3)->getString(), "3 consecutive roll of 6 kills one own coin");
}

TEST_F(RulesPanelTest, OpeningWithRuleZeroOffDisablesRowsOneAndFive) {
  loadStore();
  store().setStringForKey("gameRule1", "gameRule1false");
  store().setStringForKey("gameRule2", "gameRule2true");
  RuleScreen* screen = open();
  EXPECT_EQ(enabled(screen), "101110111");
  EXPECT_TRUE(shows(screen->getRuleItem(1), "wrong_btn.png"));
  EXPECT_TRUE(shows(screen->getRuleItem(5), "wrong_btn.png"));
  // A disabled switch shows its own dimmed picture.
  auto* disabled = dynamic_cast<engine::Sprite*>(screen->getRuleItem(1)->getDisabledImage());
  ASSERT_NE(disabled, nullptr);
  EXPECT_EQ(disabled->getOpacity(), 150);
  EXPECT_TRUE(disabled->isVisible());
}

}  // namespace
