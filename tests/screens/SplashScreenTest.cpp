// The splash screen: settings loaded while it is built, one preload item per frame, and the
// hand-over to the main menu once its 2-second delay is over, exactly once.
#include "screens/MainScreen.h"
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

class SplashScreenTest : public ControllerFixture {
 protected:
  void TearDown() override {
    SplashScreen::imageList.clear();
    SplashScreen::plistList.clear();
    SplashScreen::bgmList.clear();
    SplashScreen::sfxList.clear();
    ControllerFixture::TearDown();
  }

  // Steps 1/60 s frames until the main menu is shown (or `limit` seconds); returns the time.
  double stepUntilMainMenu(double limit) {
    while (director().getTotalTime() < limit) {
      director().stepFrame(1.0f / 60.0f);
      if (runningLayer<MainScreen>() != nullptr) return director().getTotalTime();
    }
    return -1;
  }
};

TEST_F(SplashScreenTest, FreshInstallReachesTheMainMenuAfterTwoSecondsNotSooner) {
  gc->createScene(0, 0, 0);
  SplashScreen* splash = runningLayer<SplashScreen>();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(store().getStringForKey("gameCounter", ""), "1");  // loaded while being built

  // Frame by frame: the index grows by one per frame while the delay runs.
  for (int frame = 1; frame <= 60; ++frame) {
    director().stepFrame(1.0f / 60.0f);
    ASSERT_EQ(runningLayer<SplashScreen>(), splash);
    EXPECT_EQ(splash->getLoadIndex(), frame);
  }

  const double shownAt = stepUntilMainMenu(5.0);
  EXPECT_GE(shownAt, 2.0 - 1e-6);
  EXPECT_LE(shownAt, 2.0 + 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(gc->getPrevGameScreen(), 0);
  EXPECT_EQ(gc->getCurGameScreen(), 1);

  // load 2 from the splash, then hide 1 from the screen change; nothing more afterwards.
  ASSERT_EQ(hostCalls->adLines().size(), 2u);
  EXPECT_EQ(hostCalls->requests()[0].operation, "loadAds");
  EXPECT_EQ(hostCalls->requests()[0].arguments, "2");
  EXPECT_EQ(hostCalls->requests()[1].operation, "hideAds");
  EXPECT_EQ(hostCalls->requests()[1].arguments, "1");
  EXPECT_DOUBLE_EQ(hostCalls->requests()[0].time, shownAt);
  host->stepSeconds(3.0);
  EXPECT_EQ(hostCalls->adLines().size(), 2u);
  EXPECT_EQ(gc->getPrevGameScreen(), 0);
}

TEST_F(SplashScreenTest, StoredSettingsAreInForceBeforeTheMainMenuIsBuilt) {
  gc->setSFXEnabled(true);
  store().setStringForKey("isSFXEnable", "isSFXEnablefalse");
  store().setStringForKey("boardNo", "1");
  gc->createScene(0, 0, 0);
  EXPECT_FALSE(gc->isSFXEnabled());
  EXPECT_EQ(gc->getBoardNo(), 1);
}

TEST_F(SplashScreenTest, PreloadListsAreSteppedInOrderOneItemPerFrame) {
  SplashScreen::imageList = {"missing_a.png", "missing_b.png"};
  SplashScreen::plistList = {"missing.plist"};
  SplashScreen::bgmList = {"bg.mp3"};
  SplashScreen::sfxList = {"click.mp3", "dice.mp3"};
  gc->createScene(0, 0, 0);
  audio().clear();

  std::vector<std::string> preloads;
  for (int frame = 0; frame < 8; ++frame) {
    director().stepFrame(1.0f / 60.0f);
    for (const engine::AudioCall& c : audio().calls())
      preloads.push_back(std::string(c.method) + " " + c.file);
    audio().clear();
    if (frame == 3) {
      EXPECT_EQ(preloads, (std::vector<std::string>{"preloadBackgroundMusic bg.mp3"}));
    }
  }
  EXPECT_EQ(preloads,
            (std::vector<std::string>{"preloadBackgroundMusic bg.mp3", "preloadEffect click.mp3",
                                      "preloadEffect dice.mp3"}));
  // Unreadable files are counted and passed over; the delay still sets the hand-over.
  EXPECT_GE(stepUntilMainMenu(5.0), 2.0 - 1e-6);
}

}  // namespace
