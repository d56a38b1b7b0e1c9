// The ad requests of a match, from the screen change on: what the host is asked for, in
// order, at which virtual time.
#include <cmath>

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

  // "operation(kind)@seconds" for every ad request, seconds rounded to the millisecond.
  std::vector<std::string> ads() {
    std::vector<std::string> out;
    for (const ExtrasRequest& r : hostCalls->requests()) {
      if (r.operation != "loadAds" && r.operation != "showAds" && r.operation != "hideAds")
        continue;
      char at[32];
      snprintf(at, sizeof at, "@%g", std::round(r.time * 1000) / 1000);
      out.push_back(r.operation + "(" + r.arguments + ")" + at);
    }
    return out;
  }
};

TEST_F(AdTimetableTest, StartingAMatchLoadsKindOneTwiceThenShowsIt) {
  gc->createScene(5, 0, 0);
  EXPECT_EQ(ads(), (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0"}));
}

TEST_F(AdTimetableTest, ALocalMatchKeptOpenShowsKindTwoThreeTimesThenNothingMore) {
  gc->createScene(5, 0, 0);
  host->runUntilIdle(1300.0);
  EXPECT_EQ(ads(),
            (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0",
                                      "loadAds(2)@1", "showAds(2)@181", "loadAds(2)@182",
                                      "showAds(2)@1082", "loadAds(2)@1083", "showAds(2)@1263"}));
}

TEST_F(AdTimetableTest, LeavingALocalMatchAfter100sEndsItsTimetable) {
  gc->createScene(5, 0, 0);
  director().stepFrame(100.0f);  // one long frame: every deadline on the way still fires
  gc->createScene(4, 0, 0);
  host->runUntilIdle(1300.0);
  EXPECT_EQ(ads(), (std::vector<std::string>{"loadAds(1)@0", "loadAds(1)@0", "showAds(1)@0",
                                             "loadAds(2)@1", "hideAds(1)@100"}));
}

TEST_F(AdTimetableTest, AMultiplayerMatchRunsNoKindTwoTimetable) {
  gc->createScene(5, 1, 0);
  host->runUntilIdle(1300.0);
  for (const std::string& line : ads()) EXPECT_EQ(line.find("(2)"), std::string::npos) << line;
}

}  // namespace
