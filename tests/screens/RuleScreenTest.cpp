// The game setup screen: its layout at another window size, the reload of the stored setup on
// entry, every picker's effect on the store, the controller and the pictures, the speed
// slider's round trip, play and the ways back.
#include <cmath>
#include <cstdio>

#include "engine/ui/ScrollView.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// The setup screen is opened through the controller, its pickers are tapped, and the result is
// compared in three places that have to agree: the stored text, the controller's value and the
// pictures shown. Entry reloads the setup from the store, so a test that wants a certain setup
// writes it to the store before open(), and values set on the controller alone are overwritten.
// Most pickers lie in scrolling content taller than its view and need tapInContent(), while Back
// and Play stay outside it and take a plain tap. The speed is held as a number that falls as the
// slider's percent rises, so its tests also check the conversion both ways.
class RuleScreenTest : public ScreenFixture {
 protected:
  RuleScreen* open() {
    gc->createScene(4, 0, 0);
    return runningLayer<RuleScreen>();
  }
  // A tap on a node of the scrolling content, scrolled into the middle of the view first.
  void tapInContent(engine::Node* node) {
    // A failed ASSERT returns from this helper only; the test that called it goes on.
    ASSERT_NE(node, nullptr);
    engine::ScrollView* view = runningLayer<RuleScreen>()->getScrollView();
    // The node's height above the bottom of the content. Both heights are taken in world space, so
    // the current scroll position cancels out.
    const float y = node->getParent()->convertToWorldSpace(node->getPosition()).y -
                    view->getInnerContainer()->convertToWorldSpace(engine::Vec2::ZERO).y;
    // Moves the content so that this height falls on the middle of the view. The view is about
    // 1094 high, so a box at 1070 needs the content at about 547 - 1070 = -523.
    view->setInnerContainerPosition(engine::Vec2(0, view->getContentSize().height / 2 - y));
    tap(node);
  }
  // The name is built from seat and then mode: seat 3 as a human gives "playerselection_3_0.png".
  static std::string seatPicture(int seat, int mode) {
    char name[64];
    std::snprintf(name, sizeof name, "playerselection_%d_%d.png", seat, mode);
    return name;
  }
  // Child 1 is the highlight and child 2 the number. Besides returning the highlight's state, this
  // checks that the text colour agrees with it: dark on a highlighted box, white on a plain one.
  bool boxSelected(engine::MenuItemImage* box) {
    auto* label = dynamic_cast<engine::Label*>(box->getChildByTag(2));
    const bool highlighted = box->getChildByTag(1)->isVisible();
    const engine::Color4B c = label->getTextColor();
    const bool dark = c.r == 50 && c.g == 0 && c.b == 1;
    const bool white = c.r == 255 && c.g == 255 && c.b == 255;
    EXPECT_TRUE(highlighted ? dark : white) << label->getString();
    return highlighted;
  }
};

TEST_F(RuleScreenTest, LayoutFollowsTheVisibleSize) {
  loadStore();
  RuleScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  struct Row {
    std::string name, picture;
    float x, y, scale;
  };
  // W = 768, H = 1280; the scrolling content is 1630 high, y from its bottom.
  std::vector<Row> rows = {
      {"background", "BG_2.jpg", 384, 640, 1},
      {"back", "back.png", 234, 70, 1},
      {"play", "play_rule.png", 534, 70, 1},
      {"seat0", seatPicture(0, 1), 80, 1550, 1},
      {"seat1", seatPicture(1, 1), 200, 1550, 1},
      {"seat2", seatPicture(2, 1), 200, 1430, 1},
      {"seat3", seatPicture(3, 0), 80, 1430, 1},
      {"board0", "boardset_th_1.png", 394, 1480, 1.1f},  // the stored board, enlarged
      {"board1", "boardset_th_2.png", 604, 1480, 1},
      {"speedHeading", "coin-speed.png", -5, 1270, 1},
      {"startHeading", "start-coin.png", -5, 1170, 1},
      {"coinsHeading", "number-of-coin.png", -5, 1070, 1},
  };
  // Boxes stand 85 apart, so start value 1 is at 280 and value 6 at 705.
  for (int v = 1; v <= 6; ++v)
    rows.push_back(
        {"start" + std::to_string(v), "start-coin-boxxx.png", 280 + 85.0f * (v - 1), 1170, 0.9f});
  for (int k = 0; k < 3; ++k)
    rows.push_back(
        {"coins" + std::to_string(k), "start-coin-boxxx.png", 340 + 85.0f * k, 1070, 0.9f});
  rows.push_back({"levelHeading", "computer-level.png", -5, 60, 1});
  for (int k = 0; k < 3; ++k)
    rows.push_back({"level" + std::to_string(k), "level-box.png", 370 + 130.0f * k, 60, 1});
  for (const Row& r : rows) {
    engine::Node* node = find(r.name);
    ASSERT_NE(node, nullptr) << r.name;
    EXPECT_TRUE(shows(node, r.picture)) << r.name;
    // Positions are relative to the parent, so rows inside the scrolling content can be compared
    // without scrolling to them.
    EXPECT_TRUE(node->getPosition().equals(engine::Vec2(r.x, r.y), 1e-3f)) << r.name;
    EXPECT_FLOAT_EQ(node->getScale(), r.scale) << r.name;
  }
  // Anchored at the left edge, so x = -5 puts the start of each heading just outside the screen,
  // whatever the picture's width.
  for (const char* heading : {"speedHeading", "startHeading", "coinsHeading", "levelHeading"})
    EXPECT_TRUE(find(heading)->getAnchorPoint().equals(engine::Vec2(0, 0.5f))) << heading;
  for (int s = 0; s < 4; ++s)
    EXPECT_EQ(pressedImage(find("seat" + std::to_string(s)))->getOpacity(), 200);

  engine::ScrollView* view = screen->getScrollView();
  // With a height of about 1094, this centre makes the view reach from about 158 to 1252, which
  // keeps it above the Back and Play buttons at 70.
  EXPECT_TRUE(view->getPosition().equals(engine::Vec2(384, 705)));
  EXPECT_TRUE(view->getAnchorPoint().equals(engine::Vec2(0.5f, 0.5f)));
  EXPECT_FLOAT_EQ(view->getContentSize().width, 768);
  // The division is done in double and narrowed once, so that the float comparison sees the
  // nearest float to 1094.017.
  EXPECT_FLOAT_EQ(view->getContentSize().height, static_cast<float>(1280 / 1.17));
  EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 1630);
  EXPECT_EQ(view->getLocalZOrder(), 100);
  EXPECT_TRUE(view->isBounceEnabled());
  // Opens on the top of the content.
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, view->minInnerY());

  EXPECT_TRUE(screen->getSpeedSlider()->getPosition().equals(engine::Vec2(509, 1270)));
  // The slider belongs to the content, so its position counts from the content's bottom and it
  // scrolls with the rows.
  EXPECT_EQ(screen->getSpeedSlider()->getParent(), view->getInnerContainer());

  // The rule rows: bar, label and switch on one line each, 100 apart from 960 down.
  engine::Node* content = view->getInnerContainer();
  for (int i = 0; i < 9; ++i) {
    // The first rule is at 960 and the ninth at 160, which leaves room for the computer level row
    // at 60.
    const float y = 960.0f - 100.0f * i;
    engine::Label* label = screen->getRuleLabel(i);
    EXPECT_TRUE(label->getPosition().equals(engine::Vec2(384, y))) << i;
    EXPECT_FLOAT_EQ(label->getDimensions().width, static_cast<float>(768 / 1.05)) << i;
    EXPECT_FLOAT_EQ(label->getDimensions().height, 40) << i;
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_EQ(label->getVerticalAlignment(), engine::TextVAlignment::CENTER);
    // Size 30, or a little less for a text that would run under the switch.
    EXPECT_LE(label->getFontSize(), 30) << i;
    EXPECT_GE(label->getFontSize(), 20) << i;
    EXPECT_TRUE(screen->getRuleItem(i)->getPosition().equals(engine::Vec2(703, y))) << i;
    // The tag carries the rule's index, counted from 0.
    EXPECT_EQ(screen->getRuleItem(i)->getTag(), i);
    bool barFound = false;
    // The bars are looked up by place and picture. The label of the row has the same position, so
    // the place alone would not prove that a bar is there.
    for (engine::Node* child : content->getChildren())
      if (child->getPosition().equals(engine::Vec2(384, y)) &&
          shows(child, i % 2 ? "rulebar_1.png" : "rulebar_0.png"))
        barFound = true;
    EXPECT_TRUE(barFound) << i;
  }
}

TEST_F(RuleScreenTest, AnEmptyStoreShowsTheDefaultSetupAndPlayStartsAtOnce) {
  loadStore();
  RuleScreen* screen = open();
  // 75 percent is the default speed of 0.4.
  EXPECT_EQ(screen->getSpeedSlider()->getPercent(), 75);
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(boxSelected(screen->getStartCoinItem(v)), v == 1) << v;
  // The boxes stand for 2, 3 and 4 coins, so box 2 highlighted means four coins.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(boxSelected(screen->getCoinOptionItem(k)), k == 2) << k;
  for (int k = 0; k < 3; ++k) EXPECT_EQ(boxSelected(screen->getCpuLevelItem(k)), k == 1) << k;
  const bool defaults[9] = {true, false, true, true, false, true, true, true, false};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(shows(screen->getRuleItem(i), defaults[i] ? "right_btn.png" : "wrong_btn.png"));
    EXPECT_TRUE(screen->getRuleItem(i)->isEnabled()) << i;
    EXPECT_EQ(screen->getRuleLabel(i)->getOpacity(), 255) << i;
  }
  // The number at the end of rules 3 and 4 is the start value, 1 by default, and has to follow the
  // picker.
  EXPECT_EQ(screen->getRuleLabel(3)->getString(), "3 consecutive roll of 1 kills one own coin");
  EXPECT_EQ(screen->getRuleLabel(4)->getString(), "Forfeit a turn on 3 consecutive roll of 1");
  tap(find("play"));
  EXPECT_NE(runningLayer<GamePlay>(), nullptr);
  EXPECT_FALSE(gc->isMultiplayerMode);
}

TEST_F(RuleScreenTest, EntryReloadsTheStoredSetupOverWhatTheControllerHeld) {
  loadStore();
  // Store keys count from 1 and the controller's indexes from 0: "playerMode1" is seat 0 and
  // "gameRule3" is rule 2.
  const std::pair<const char*, const char*> stored[] = {
      {"boardNo", "1"},     {"SpeedBar", "0.6"},  {"startCoinNo", "3"},
      {"coinOptions", "2"}, {"playerMode1", "2"}, {"gameRule3", "gameRule3false"},
      {"diceType", "1"},    {"diceThrow", "2"},   {"cpuLevel", "2"}};
  for (const auto& kv : stored) store().setStringForKey(kv.first, kv.second);
  // These setters touch memory only. If they wrote to the store, the reload would bring back their
  // values and the checks below would fail.
  gc->setCpuLevel(1);
  // What the online match's fixed setup leaves in memory.
  gc->setBoardNo(0);
  gc->setStartCoinNo(1);
  gc->setPlayerMode(0, 1);
  gc->setGameRule(2, true);
  RuleScreen* screen = open();
  EXPECT_EQ(gc->getBoardNo(), 1);
  EXPECT_FLOAT_EQ(gc->getSpeedBar(), 0.6f);
  EXPECT_EQ(gc->getStartCoinNo(), 3);
  EXPECT_EQ(gc->getCoinOptionsNo(), 2);
  EXPECT_EQ(gc->getPlayerMode(0), 2);
  EXPECT_FALSE(gc->isGameRule(2));
  EXPECT_EQ(gc->getDiceType(), 1);
  EXPECT_EQ(gc->getDiceThrow(), 2);
  EXPECT_FLOAT_EQ(find("board1")->getScale(), 1.1f);
  EXPECT_FLOAT_EQ(find("board0")->getScale(), 1.0f);
  EXPECT_TRUE(boxSelected(screen->getStartCoinItem(3)));
  EXPECT_TRUE(boxSelected(screen->getCoinOptionItem(0)));
  EXPECT_EQ(gc->getCpuLevel(), 2);
  EXPECT_TRUE(boxSelected(screen->getCpuLevelItem(2)));
  EXPECT_TRUE(shows(find("seat0"), seatPicture(0, 2)));
  EXPECT_EQ(screen->getRuleLabel(3)->getString(), "3 consecutive roll of 3 kills one own coin");
}

TEST_F(RuleScreenTest, DamagedStoredValuesOpenAsTheirDefaults) {
  loadStore();
  // The damage is of two kinds: numbers out of range, and text that is no usable number. "nan" is
  // the awkward one, because it can parse as a float and then fails every ordered comparison, so a
  // check for too small or too large would let it through.
  const std::pair<const char*, const char*> damaged[] = {
      {"boardNo", "7"},      {"SpeedBar", "nan"},  {"startCoinNo", "0"}, {"coinOptions", "9"},
      {"playerMode2", "-3"}, {"playerMode4", "x"}, {"cpuLevel", "3"}};
  for (const auto& kv : damaged) store().setStringForKey(kv.first, kv.second);
  RuleScreen* screen = open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(gc->getBoardNo(), 0);
  EXPECT_FLOAT_EQ(gc->getSpeedBar(), 0.4f);
  EXPECT_EQ(gc->getStartCoinNo(), 1);
  EXPECT_EQ(gc->getCoinOptionsNo(), 4);
  // Each damaged seat falls back to its own default, computer for seat 1 and human for seat 3, not
  // to one shared value.
  EXPECT_EQ(gc->getPlayerMode(1), 1);
  EXPECT_EQ(gc->getPlayerMode(3), 0);
  EXPECT_TRUE(boxSelected(screen->getStartCoinItem(1)));
  EXPECT_TRUE(boxSelected(screen->getCoinOptionItem(2)));
  EXPECT_EQ(gc->getCpuLevel(), 1);
  EXPECT_TRUE(boxSelected(screen->getCpuLevelItem(1)));
}

TEST_F(RuleScreenTest, SeatPickerCyclesHumanComputerNoneAndStoresEachStep) {
  loadStore();
  open();
  audio().clear();
  // Seat 3 starts as human: computer, none, then human again.
  for (int mode : {1, 2, 0}) {
    tapInContent(find("seat3"));
    EXPECT_EQ(gc->getPlayerMode(3), mode);
    EXPECT_EQ(store().getStringForKey("playerMode4", ""), std::to_string(mode));
    EXPECT_TRUE(shows(find("seat3"), seatPicture(3, mode)));
    // Changing the picture also replaces the pressed one, so its dimming is checked after each
    // step and not just on entry.
    EXPECT_EQ(pressedImage(find("seat3"))->getOpacity(), 200);
  }
  EXPECT_EQ(clicks(), 3u);
  // Three taps later seat 0 is back where it began.
  for (int i = 0; i < 3; ++i) tapInContent(find("seat0"));
  // A full cycle of three from computer: none, human, computer.
  EXPECT_EQ(gc->getPlayerMode(0), 1);
  EXPECT_TRUE(shows(find("seat0"), seatPicture(0, 1)));
}

TEST_F(RuleScreenTest, BoardStartValueAndCoinPicksAreStoredSetAndShown) {
  loadStore();
  RuleScreen* screen = open();
  tapInContent(find("board1"));
  EXPECT_EQ(store().getStringForKey("boardNo", ""), "1");
  EXPECT_EQ(gc->getBoardNo(), 1);
  EXPECT_FLOAT_EQ(find("board1")->getScale(), 1.1f);
  EXPECT_FLOAT_EQ(find("board0")->getScale(), 1.0f);
  tapInContent(find("board1"));  // the selected one again: same value, same look
  EXPECT_EQ(gc->getBoardNo(), 1);
  EXPECT_FLOAT_EQ(find("board1")->getScale(), 1.1f);

  tapInContent(find("start4"));
  EXPECT_EQ(store().getStringForKey("startCoinNo", ""), "4");
  EXPECT_EQ(gc->getStartCoinNo(), 4);
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(boxSelected(screen->getStartCoinItem(v)), v == 4) << v;
  // The pick has to rewrite the rule texts at once, without the screen being opened again.
  EXPECT_EQ(screen->getRuleLabel(4)->getString(), "Forfeit a turn on 3 consecutive roll of 4");

  tapInContent(find("coins1"));
  // The value stored is the number of coins, not the box's index: box 1 means 3 coins.
  EXPECT_EQ(store().getStringForKey("coinOptions", ""), "3");
  EXPECT_EQ(gc->getCoinOptionsNo(), 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(boxSelected(screen->getCoinOptionItem(k)), k == 1) << k;

  // The level starts at 1, so this order makes each tap a real change, and the last one returns to
  // the default.
  for (int level : {0, 2, 1}) {
    tapInContent(find("level" + std::to_string(level)));
    EXPECT_EQ(store().getStringForKey("cpuLevel", ""), std::to_string(level));
    EXPECT_EQ(gc->getCpuLevel(), level);
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(boxSelected(screen->getCpuLevelItem(k)), k == level) << level << " " << k;
    }
  }
}

TEST_F(RuleScreenTest, SpeedSliderClampsAndStoresOnReleaseOnly) {
  loadStore();
  RuleScreen* screen = open();
  engine::Slider* slider = screen->getSpeedSlider();
  struct Case {
    int from, to;
    bool cancel;
    int percent;
    const char* stored;  // what "SpeedBar" holds afterwards
  };
  // The thumb is held between 20 and 90, so 10 becomes 20 and 95 becomes 90. The speed is 1 - 0.8
  // * percent / 100: 20 gives 0.84, 50 gives 0.6 and 90 gives 0.28.
  const Case cases[] = {
      {75, 10, false, 20, "0.84"},
      {75, 95, false, 90, "0.28"},
      {75, 50, false, 50, "0.6"},
      {50, 30, true, 30, "0.6"},  // a cancelled drag moves the thumb, stores nothing
  };
  // The cases share one screen and one store, so their order matters: the cancelled drag expects
  // the "0.6" that the case before it stored.
  for (const Case& c : cases) {
    audio().clear();
    // The thumb is still where the previous case dropped it, so it is put at this case's start
    // before the drag.
    slider->setPercent(c.from);
    const float before = gc->getSpeedBar();
    slide(slider, c.from, c.to, c.cancel);
    EXPECT_EQ(slider->getPercent(), c.percent) << c.to;
    EXPECT_EQ(store().getStringForKey("SpeedBar", ""), c.stored) << c.to;
    if (c.cancel) {
      EXPECT_FLOAT_EQ(gc->getSpeedBar(), before);
      EXPECT_EQ(clicks(), 1u);  // the touch's beginning only
    } else {
      EXPECT_FLOAT_EQ(gc->getSpeedBar(), RuleScreen::percentToSpeed(c.percent)) << c.to;
      // One click when the touch begins and one when it is released.
      EXPECT_EQ(clicks(), 2u);
    }
  }
}

// A speed stored from a percent opens at that same percent, so a touch that does not move the
// thumb stores the same speed again rather than one a little slower each visit.
TEST_F(RuleScreenTest, SpeedSurvivesTheStoreAndTheNextVisitUnchanged) {
  // Goes through the whole range the thumb can take, passing through the stored text. A conversion
  // back that cut off instead of rounding could turn a speed just off its exact value into the
  // percent below.
  for (int percent = 20; percent <= 90; ++percent) {
    gc->setFloatForKey("SpeedBar", RuleScreen::percentToSpeed(percent));
    EXPECT_EQ(RuleScreen::speedToPercent(gc->getFloatForKey("SpeedBar", 0)), percent);
  }
  EXPECT_EQ(RuleScreen::speedToPercent(0.4f), 75);

  loadStore();
  open();
  slide(runningLayer<RuleScreen>()->getSpeedSlider(), 75, 50);
  ASSERT_EQ(store().getStringForKey("SpeedBar", ""), "0.6");
  engine::Slider* slider = open()->getSpeedSlider();
  EXPECT_EQ(slider->getPercent(), 50);
  // The touch still stores on release, so the same text afterwards shows that the speed does not
  // drift.
  slide(slider, 50, 50);  // touched, not moved
  EXPECT_EQ(store().getStringForKey("SpeedBar", ""), "0.6");
}

TEST_F(RuleScreenTest, PlayNeedsAHumanAndTwoSeatsInPlay) {
  struct Case {
    int modes[4];
    bool starts;
  };
  // The refused setups fail for different reasons: nobody plays, a human has no opponent, and four
  // computers have no human.
  const Case cases[] = {
      {{1, 1, 1, 0}, true},  {{0, 0, 2, 2}, true},  {{2, 1, 2, 0}, true},
      {{2, 2, 2, 2}, false}, {{0, 2, 2, 2}, false}, {{1, 1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    // The modes go to the store rather than the controller, because opening the screen reloads
    // them from there.
    for (int s = 0; s < 4; ++s)
      store().setStringForKey(GameController::playerModeKey(s), std::to_string(c.modes[s]));
    loadStore();
    RuleScreen* screen = open();
    audio().clear();
    tap(find("play"));
    // A refused tap on Play clicks just as an accepted one does.
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(runningLayer<GamePlay>() != nullptr, c.starts)
        << c.modes[0] << c.modes[1] << c.modes[2] << c.modes[3];
    if (!c.starts) {
      // The same layer, not a new one of the same kind: a refusal must not rebuild the screen.
      EXPECT_EQ(runningLayer<RuleScreen>(), screen);
    }
  }
}

TEST_F(RuleScreenTest, BackButtonAndBackKeyLeadToTheMainMenuWithTheirClick) {
  loadStore();
  open();
  audio().clear();
  tap(find("back"));
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  EXPECT_EQ(clicks(), 1u);

  // With the sound off the two ways back can be told apart, since they make their click by
  // different routes.
  gc->setSFXEnabled(false);
  open();
  audio().clear();
  tap(find("back"));  // through the switch: silent
  EXPECT_EQ(clicks(), 0u);
  open();
  backKey();  // straight to the audio engine: heard
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  EXPECT_EQ(clicks(), 1u);
  gc->setSFXEnabled(true);
}

TEST_F(RuleScreenTest, MusicStartsAgainOnlyWhenComingBackFromAMatch) {
  loadStore();
  struct Case {
    int from;
    bool sound;
    size_t plays;
  };
  // Only the match, screen 5, restarts the music. Coming from the menu (1) or the profile (2) must
  // not start the song over.
  for (const Case c : {Case{5, true, 1}, Case{1, true, 0}, Case{2, true, 0}, Case{5, false, 0}}) {
    gc->setSFXEnabled(c.sound);
    // Set before open(), which decides about the music by the screen the player seems to have
    // left.
    gc->setCurGameScreen(c.from);
    audio().clear();
    open();
    EXPECT_EQ(audio().count("playBackgroundMusic", "bg.mp3"), c.plays) << c.from;
  }
  gc->setSFXEnabled(true);
}

}  // namespace
