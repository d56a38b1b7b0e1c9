// The help: the "?" of the main menu and of the setup screen opens it over the screen, it marks
// each house rule on or off as they are now, the keyboard reaches only its close button, and
// the back key closes it (the main menu stays; the game does not end).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ui/KeyboardFocus.h"
#include "screens/HelpOverlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class HelpOverlayTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    const char* assets = std::getenv("LUDO_ASSET_DIR");
    if (!assets || !*assets) GTEST_SKIP() << "LUDO_ASSET_DIR is not set";
    director().getFileUtils()->setAssetDir(assets);  // buttons with their pictures' sizes
  }
};

TEST_F(HelpOverlayTest, TheMenusQuestionMarkOpensItAndTheBackKeyClosesItOnly) {
  loadStore();
  gc->createScene(1, 0, 0);
  MainScreen* menu = runningLayer<MainScreen>();
  ASSERT_NE(menu, nullptr);
  engine::KeyboardFocus focus(&director());
  tap(find("help"));
  ASSERT_NE(find("helpOverlay"), nullptr);
  // Only the help's own button is in reach.
  const auto targets = focus.targets();
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].node->getName(), "closeHelp");
  backKey();
  EXPECT_EQ(find("helpOverlay"), nullptr);
  EXPECT_FALSE(director().isEnded());
  EXPECT_EQ(runningLayer<MainScreen>(), menu);
  tap(find("help"));
  tap(find("closeHelp"));
  EXPECT_EQ(find("helpOverlay"), nullptr);
}

TEST_F(HelpOverlayTest, TheSetupScreensHelpMarksEachHouseRuleAsItIsNow) {
  loadStore();
  gc->createScene(4, 0, 0);
  gc->setGameRule(1, true);
  gc->setGameRule(2, false);
  tap(find("help"));
  ASSERT_NE(find("helpOverlay"), nullptr);
  const auto paragraphs = screens::HelpOverlay::paragraphs();
  ASSERT_GE(paragraphs.size(), 9u);
  const auto rule = [&](int i) { return paragraphs[paragraphs.size() - 9 + i]; };
  EXPECT_EQ(rule(1), "2. A 6 also brings a coin out. (on)");
  EXPECT_EQ(rule(2), "3. Star squares are safe, as start squares are. (off)");
  backKey();
  EXPECT_EQ(find("helpOverlay"), nullptr);
  EXPECT_NE(runningLayer<RuleScreen>(), nullptr);  // the setup screen stays
}

}  // namespace
