// Screens whose pictures cannot be read (a broken install) still build, take taps and move on:
// every element stands in its place as an empty picture.
#include <cstdlib>

#include "engine/ui/EditBox.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

class MissingPicturesTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    // A folder that holds no picture at all.
    engine::HeadlessHost::Options options;
    const char* source = std::getenv("LUDO_SOURCE_DIR");
    options.assetDir = std::string(source ? source : ".") + "/screens";
    host.reset();
    host = std::make_unique<engine::HeadlessHost>(options);
    SplashScreen::loadStoredData();
    director().runWithScene(engine::Scene::create());
  }
};

TEST_F(MissingPicturesTest, EveryScreenBuildsAndItsButtonsStillWork) {
  gc->createScene(1, 0, 0);
  MainScreen* menu = runningLayer<MainScreen>();
  ASSERT_NE(menu, nullptr);
  menu->getSoundItem()->activate();
  menu->getSoundItem()->activate();
  menu->getPlayItem()->activate();
  SelectionScreen* profile = runningLayer<SelectionScreen>();
  ASSERT_NE(profile, nullptr);
  profile->getNameBox()->insertText("Ann");
  profile->getOkItem()->activate();
  RuleScreen* setup = runningLayer<RuleScreen>();
  ASSERT_NE(setup, nullptr);
  setup->getPlayerModeItem(0)->activate();
  setup->getStartCoinItem(6)->activate();
  setup->getRuleItem(0)->activate();
  host->stepSeconds(12);
  setup->getPlayItem()->activate();
  EXPECT_NE(runningLayer<GamePlay>(), nullptr);
}

}  // namespace
