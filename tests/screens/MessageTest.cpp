// The messages that say why a tap did nothing: Play on the setup screen without a human or
// with one seat, OK with an empty name, the Facebook login the desktop has not set up. Each
// shows on its screen, stays its time, fades and goes; a new one replaces the one shown.
#include <gtest/gtest.h>

#include <string>

#include "screens/Message.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

class MessageTest : public ScreenFixture {
 protected:
  // The text of the message on screen, or "" when none is.
  std::string message() const {
    engine::Node* band = find("message");
    if (!band || band->getChildren().empty()) return "";
    auto* label = dynamic_cast<engine::Label*>(band->getChildren().front());
    return label ? label->getString() : "";
  }
};

TEST_F(MessageTest, RefusedTapsSayWhyAndTheMessageFades) {
  struct Case {
    const char* setup;  // seat modes 0..3: 0 human, 1 computer, 2 none
    bool starts;
  };
  const Case cases[] = {{"1111", false}, {"0222", false}, {"2102", true}};
  for (const Case& c : cases) {
    for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, c.setup[seat] - '0');
    gc->createScene(4, 0, 0);
    ASSERT_NE(runningLayer<RuleScreen>(), nullptr);
    for (int seat = 0; seat < 4; ++seat) gc->setPlayerMode(seat, c.setup[seat] - '0');
    runningLayer<RuleScreen>()->playClicked(nullptr);
    if (c.starts) {
      EXPECT_EQ(runningLayer<RuleScreen>(), nullptr) << c.setup;
      continue;
    }
    EXPECT_EQ(message(), "Choose at least one human and two seats.") << c.setup;
    host->stepSeconds(screens::kMessageSeconds - 0.1);
    EXPECT_NE(message(), "") << c.setup;
    host->stepSeconds(0.1 + screens::kMessageFadeSeconds + 0.1);
    EXPECT_EQ(find("message"), nullptr) << c.setup;
  }
}

TEST_F(MessageTest, AnEmptyNameAndAFacebookLoginNotSetUpSaySo) {
  gc->createScene(2, 0, 0);
  auto* profile = runningLayer<SelectionScreen>();
  ASSERT_NE(profile, nullptr);
  profile->playClicked(nullptr);
  EXPECT_EQ(message(), "Type a name first.");
  EXPECT_NE(runningLayer<SelectionScreen>(), nullptr);
  // A second message takes the first one's place.
  gc->onLogin(false, "no Graph API server given (start the game with --graph-url URL ...)");
  EXPECT_EQ(message(), "Facebook login is not set up on this computer.");
  int shown = 0;
  for (engine::Node* child : profile->getChildren()) shown += child->getName() == "message";
  EXPECT_EQ(shown, 1);
  gc->onLogin(false, "the server said no");
  EXPECT_EQ(message(), "Facebook login failed.");
}

}  // namespace
