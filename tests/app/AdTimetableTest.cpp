// The ad requests of a match, from the screen change on: what the host is asked for, in
// order, at which virtual time.
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

class AdTimetableTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    SplashScreen::loadStoredData();
    // Two humans who never roll: nothing but the match's own timers moves the clock.
    gc->setPlayerMode(0, 0);
    gc->setPlayerMode(1, 0);
    gc->setPlayerMode(2, 2);
    gc->setPlayerMode(3, 2);
    director().runWithScene(engine::Scene::create());
  }
};

TEST_F(AdTimetableTest, StartingAMatchLoadsKindOneTwiceThenShowsIt) {
  gc->createScene(5, 0, 0);
  EXPECT_EQ(hostCalls->adLines(),
            (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0"}));
}

TEST_F(AdTimetableTest, ALocalMatchKeptOpenShowsKindTwoThreeTimesThenNothingMore) {
  gc->createScene(5, 0, 0);
  host->runUntilIdle(1300.0);
  EXPECT_EQ(hostCalls->adLines(),
            (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0",
                                      "loadAds(2)@1", "showAds(2)@181", "loadAds(2)@182",
                                      "showAds(2)@1082", "loadAds(2)@1083", "showAds(2)@1263"}));
}

TEST_F(AdTimetableTest, LeavingALocalMatchAfter100sEndsItsTimetable) {
  gc->createScene(5, 0, 0);
  director().stepFrame(100.0f);  // one long frame: every deadline on the way still fires
  gc->createScene(1, 0, 0);      // home: the main menu asks for nothing of its own
  host->runUntilIdle(1300.0);
  EXPECT_EQ(hostCalls->adLines(),
            (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0",
                                      "loadAds(2)@1", "hideAds(1)@100"}));
}

TEST_F(AdTimetableTest, AMultiplayerMatchRunsNoKindTwoTimetable) {
  gc->createScene(5, 1, 0);
  host->runUntilIdle(1300.0);
  // Only the requests of the start, however long the match stays open.
  EXPECT_EQ(hostCalls->adLines(),
            (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0"}));
}

}  // namespace
