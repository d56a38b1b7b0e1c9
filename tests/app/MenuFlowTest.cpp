// The screen flows between the menus, the setup screen and the match, end to end through the
// screens' own buttons: a first start, a later start, the online match, every way out of a
// match, the music that follows where the player came from, and the ad requests of a visit to
// the setup screen.
#include "engine/ui/EditBox.h"
#include "kit/RecordingFacebook.h"
#include "kit/Services.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

class MenuFlowTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    kit::Services::setFacebook(&facebook);
    isCheckInternet.store(0);
  }
  void TearDown() override {
    kit::Services::setFacebook(nullptr);
    isCheckInternet.store(0);
    ControllerFixture::TearDown();
  }
  // A start: the splash, then its 2 s.
  void start() {
    gc->createScene(0, 0, 0);
    host->stepSeconds(2.1);
    ASSERT_NE(runningLayer<MainScreen>(), nullptr);
  }
  static void press(engine::MenuItemImage* item) {
    ASSERT_NE(item, nullptr);
    item->activate();
  }
  size_t musicStarts() { return audio().count("playBackgroundMusic", "bg.mp3"); }
  // The screens shown, as "previous>current".
  std::string screens() {
    return std::to_string(gc->getPrevGameScreen()) + ">" + std::to_string(gc->getCurGameScreen());
  }

  kit::RecordingFacebook facebook;
};

TEST_F(MenuFlowTest, FirstStartGoesThroughTheGuestProfileLaterStartsStraightToTheSetup) {
  start();
  EXPECT_EQ(screens(), "0>1");
  EXPECT_EQ(musicStarts(), 1u);
  press(runningLayer<MainScreen>()->getPlayItem());
  ASSERT_NE(runningLayer<SelectionScreen>(), nullptr);
  runningLayer<SelectionScreen>()->getNameBox()->insertText("Ann");
  press(runningLayer<SelectionScreen>()->getOkItem());
  ASSERT_NE(runningLayer<RuleScreen>(), nullptr);
  EXPECT_EQ(screens(), "2>4");
  press(runningLayer<RuleScreen>()->getPlayItem());
  ASSERT_NE(runningLayer<GamePlay>(), nullptr);
  EXPECT_EQ(screens(), "4>5");
  EXPECT_EQ(musicStarts(), 1u);  // the menus kept the first one playing

  // The next start of the program finds the name.
  start();
  press(runningLayer<MainScreen>()->getPlayItem());
  EXPECT_NE(runningLayer<RuleScreen>(), nullptr);
  EXPECT_EQ(screens(), "1>4");
}

TEST_F(MenuFlowTest, OnlineMatchFromTheMenuAndBackHome) {
  start();
  store().setStringForKey("guestName", "Ann");
  hostCalls->setNetworkAnswer(1);
  press(runningLayer<MainScreen>()->getMultiplayerItem());
  host->stepSeconds(2.1);
  ASSERT_NE(runningLayer<GamePlay>(), nullptr);
  EXPECT_TRUE(gc->isMultiplayerMode);
  // The exit question's yes (tag 1) of an online match leads home.
  auto* yes = engine::MenuItemImage::create();
  yes->setTag(1);
  runningLayer<GamePlay>()->exitBtnTapped(yes);
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  EXPECT_FALSE(gc->isMultiplayerMode);
}

TEST_F(MenuFlowTest, EveryWayOutOfALocalMatch) {
  start();
  store().setStringForKey("guestName", "Ann");
  struct Case {
    const char* way;
    int screen;
    size_t music;  // "bg.mp3" started on arrival
  };
  for (const Case c : {Case{"home", 1, 1}, Case{"exit", 4, 1}, Case{"replay", 5, 0}}) {
    gc->createScene(4, 0, 0);
    press(runningLayer<RuleScreen>()->getPlayItem());
    GamePlay* match = runningLayer<GamePlay>();
    ASSERT_NE(match, nullptr);
    audio().clear();
    const std::string way = c.way;
    if (way == "home") {
      match->homeClicked(nullptr);
    } else if (way == "exit") {
      auto* yes = engine::MenuItemImage::create();
      yes->setTag(1);
      match->exitBtnTapped(yes);
    } else {
      match->rePlayClicked(nullptr);
    }
    EXPECT_EQ(gc->getCurGameScreen(), c.screen) << c.way;
    EXPECT_EQ(gc->getPrevGameScreen(), 5) << c.way;
    EXPECT_EQ(musicStarts(), c.music) << c.way;
  }
  EXPECT_NE(runningLayer<GamePlay>(), nullptr);
  EXPECT_FALSE(gc->isMultiplayerMode);
}

TEST_F(MenuFlowTest, BackKeysLeadBackToTheMainMenuWhichEndsTheProgram) {
  start();
  for (int screen : {2, 4}) {
    gc->createScene(screen, 0, 0);
    director().getEventDispatcher()->dispatchKey(engine::KeyCode::BACK);
    EXPECT_EQ(gc->getCurGameScreen(), 1) << screen;
  }
  director().getEventDispatcher()->dispatchKey(engine::KeyCode::BACK);
  host->stepSeconds(0.1);
  EXPECT_TRUE(director().isEnded());
}

TEST_F(MenuFlowTest, MainMenuToSetupAndBackAsksForTheAdsInOrder) {
  SplashScreen::loadStoredData();
  store().setStringForKey("guestName", "Ann");
  director().runWithScene(engine::Scene::create());
  gc->createScene(1, 0, 0);
  hostCalls->clear();
  press(runningLayer<MainScreen>()->getPlayItem());
  ASSERT_NE(runningLayer<RuleScreen>(), nullptr);
  host->stepSeconds(12.5);
  press(runningLayer<RuleScreen>()->getBackItem());
  ASSERT_NE(runningLayer<MainScreen>(), nullptr);
  host->stepSeconds(5.0);

  // Entering the setup hides kind 1, the screen loads kind 2 and shows it a second later, and
  // hides kind 1 once a second, eleven times; entering the menu hides kind 1 again.
  std::vector<std::string> expected = {"hideAds(1)@0", "loadAds(2)@0", "showAds(2)@1"};
  for (int second = 1; second <= 11; ++second)
    expected.push_back("hideAds(1)@" + std::to_string(second));
  expected.push_back("hideAds(1)@12.5");
  EXPECT_EQ(hostCalls->adLines(), expected);
}

}  // namespace
