// What the screens say to a listening player, headless: each screen's name as it opens, and the
// setup screen's elements as the keyboard reaches them, read from what they are set to (a
// seat's mode, the chosen board and coin count, a rule switch on or off; one not available is
// out of the keyboard's reach).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/KeyboardFocus.h"
#include "screens/FriendsScreen.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/Spoken.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// With the data files, so the buttons have their pictures' sizes (a tap and the keyboard reach
// only a button that has a size).
class SpokenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    const char* assets = std::getenv("LUDO_ASSET_DIR");
    if (!assets || !*assets) GTEST_SKIP() << "LUDO_ASSET_DIR is not set";
    director().getFileUtils()->setAssetDir(assets);
  }
  // The sentence of the first target with this name.
  std::string said(engine::KeyboardFocus& focus, const std::string& name) {
    for (const engine::FocusTarget& t : focus.targets())
      if (t.node->getName() == name) return screens::focusSentence(t);
    return "(not reachable)";
  }
};

TEST_F(SpokenTest, TheSetupScreenTellsWhatEachElementIsSetTo) {
  gc->createScene(4, 0, 0);
  engine::KeyboardFocus focus(&director());
  EXPECT_EQ(screens::screenSentence(director().getRunningScene()), "Game setup.");
  gc->setPlayerMode(1, 2);
  gc->setCoinOptionsNo(3);
  struct Case {
    const char* name;
    const char* sentence;
  };
  const Case cases[] = {
      {"seat0", "Seat 1, Red: computer, button"},
      {"seat1", "Seat 2, Green: none, button"},
      {"board0", "Board 1, chosen, button"},
      {"board1", "Board 2, button"},
      {"speed", "Speed 75 percent, slider"},
      {"start1", "Start value 1, chosen, button"},
      {"coins1", "3 coins each, chosen, button"},
      {"rule0", "6 Coin gives also another turn: on, switch"},
      {"rule1", "6 Also brings a coin out: off, switch"},
      {"level1", "Computer level Normal, chosen, button"},
      {"play", "Play, button"},
  };
  for (const Case& c : cases) EXPECT_EQ(said(focus, c.name), c.sentence) << c.name;
  // Rule 0 switched off: it says so, and rule 5, no longer available, is out of reach.
  runningLayer<RuleScreen>()->getRuleItem(0)->activate();
  EXPECT_EQ(said(focus, "rule0"), "6 Coin gives also another turn: off, switch");
  EXPECT_EQ(said(focus, "rule5"), "(not reachable)");
}

TEST_F(SpokenTest, EachScreenSaysItsName) {
  gc->createScene(1, 0, 0);
  EXPECT_EQ(screens::screenSentence(director().getRunningScene()), "Main menu.");
  gc->createScene(2, 0, 0);
  EXPECT_EQ(screens::screenSentence(director().getRunningScene()),
            "Guest profile: type your name and choose an avatar.");
  EXPECT_EQ(screens::screenSentence(engine::Scene::create()), "");
}

TEST_F(SpokenTest, TheFriendsScreenNamesItsWaysIn) {
  director().replaceScene(FriendsScreen::createScene());
  engine::KeyboardFocus focus(&director());
  EXPECT_EQ(screens::screenSentence(director().getRunningScene()),
            "Play with friends: create a room, join one by its code, or take a quick match.");
  EXPECT_EQ(said(focus, "create"), "Create a room, button");
  EXPECT_EQ(said(focus, "code"), "Room code, text field, empty");
  EXPECT_EQ(said(focus, "join"), "Join the room of the code typed, button");
  EXPECT_EQ(said(focus, "quick"), "Quick match, button");
  EXPECT_EQ(said(focus, "start"), "(not reachable)");  // the room's part is not shown yet
}

}  // namespace
