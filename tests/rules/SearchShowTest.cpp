// The online match's opening seen on screen: the player's picture and name in the left search
// frame, the reel's travel in the right one, and a Facebook login or picture request that
// fails, which leaves the player choosing.
#include <cmath>

#include "NodeProbe.h"
#include "OnlineMatchFixture.h"
#include "engine/ui/ClippingNode.h"
#include "kit/RecordingServices.h"
#include "kit/Services.h"

class SearchShowTest : public OnlineMatchFixture {
 protected:
  engine::Vec2 guestButton() {
    const engine::Size s = host.director().getVisibleSize();
    return {s.width / 2, s.height / 2 - 50};
  }
  engine::Vec2 facebookButton() {
    const engine::Size s = host.director().getVisibleSize();
    return {s.width / 2, s.height / 2 - 200};
  }
  // The two search frames, left (the player's) first.
  std::vector<engine::Sprite*> frames() {
    std::vector<engine::Sprite*> found;
    for (engine::Node* child : game->getSearchLayer()->getChildren())
      if (shows(child, "searchBox.png")) found.push_back(static_cast<engine::Sprite*>(child));
    return found;
  }
  // The player is still choosing: both choices are offered and nothing has started.
  void expectChoosing() {
    EXPECT_TRUE(game->getPlayModeLayer()->isVisible());
    EXPECT_TRUE(game->getSearchLayer()->isVisible());
    for (engine::Vec2 at : {guestButton(), facebookButton()}) {
      engine::MenuItemImage* button = buttonAt(game->getPlayModeLayer(), at);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_EQ(game->getPlayerPanel(0), nullptr);
    EXPECT_EQ(game->state().curTurnPlayer, -1);
  }
};

TEST_F(SearchShowTest, TheLeftFrameShowsThePlayersOwnPictureAndName) {
  auto* gc = GameController::getInstance();
  engine::Texture2D* profile = engine::Texture2D::create(200, 200, {});
  profile->retain();
  struct Case {
    bool facebook;
    std::string name;
  };
  for (const Case& c : {Case{false, "Robin"}, Case{true, "Sam Lee"}}) {
    SCOPED_TRACE(c.name);
    start(1);
    if (c.facebook) {
      facebook.loggedIn = true;
      gc->fbUserName = c.name;
      gc->fbProfileTexture = profile;
      host.tap(facebookButton());
    } else {
      host.tap(guestButton());
    }
    const std::vector<engine::Sprite*> boxes = frames();
    ASSERT_EQ(boxes.size(), 2u);
    engine::Sprite* left = boxes[0];
    const engine::Size box = left->getContentSize();
    engine::Sprite* avatar = nullptr;
    engine::Label* label = nullptr;
    for (engine::Node* child : left->getChildren()) {
      if (!avatar) avatar = dynamic_cast<engine::Sprite*>(child);
      if (!label) label = dynamic_cast<engine::Label*>(child);
    }
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(label, nullptr);
    if (c.facebook) {
      EXPECT_EQ(avatar->getTexture(), profile);
    } else {
      EXPECT_TRUE(shows(avatar, "player_ico_2.png"));
    }
    EXPECT_EQ(avatar->getPosition(), engine::Vec2(box.width / 2, box.height / 2));
    EXPECT_FLOAT_EQ(avatar->getScale(), 1);
    EXPECT_EQ(label->getString(), c.name);
    EXPECT_EQ(label->getFontFile(), "ARLRDBD.TTF");
    EXPECT_FLOAT_EQ(label->getFontSize(), 40);
    EXPECT_EQ(label->getPosition(), engine::Vec2(box.width / 2, 35));
    // The opponent's frame holds only the reel's window.
    EXPECT_EQ(boxes[1]->getChildren().size(), 1u);
  }
  gc->fbProfileTexture = nullptr;
  profile->release();
}

TEST_F(SearchShowTest, TheReelRisesACellATenthOfASecondAndStopsWhereItStartedAtThreeSeconds) {
  host.tap(guestButton());
  auto* window = findBelow<engine::ClippingNode>(game->getSearchLayer());
  ASSERT_NE(window, nullptr);
  const std::vector<engine::Node*> reel = window->getChildren();
  ASSERT_EQ(reel.size(), 10u);
  // Every picture rises at 445 units per 0.1 s from its start 222.5 - 445 i to the top of the
  // column (667.5), jumps to its foot (222.5 - 9 x 445) and rises on: a belt 4450 units long.
  const double top = 667.5, foot = 222.5 - 9 * 445.0, belt = top - foot;
  auto expectedY = [&](int i, double t) {
    return foot + std::fmod(222.5 - 445.0 * i - foot + 4450.0 * t, belt);
  };
  double t = 0;
  for (double at : {0.05, 0.55, 0.95, 1.25, 2.15, 2.95}) {
    step(at - t);
    t = at;
    for (int i = 0; i < 10; ++i) {
      EXPECT_NEAR(reel[i]->getPosition().y, expectedY(i, t), 0.05)
          << "picture " << i << " at " << t;
      EXPECT_FLOAT_EQ(reel[i]->getPosition().x, 153.5f);
    }
  }
  step(3.0 - t);
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(reel[i]->getPosition().y, 222.5 - 445.0 * i, 1e-3) << "picture " << i;
  // Durations in float seconds may end a few nanoseconds past 3 s; by a millisecond on the reel
  // has stopped, and stays where it is.
  step(1e-3);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(reel[i]->getNumberOfRunningActions(), 0u) << i;
  step(1.0);
  for (int i = 0; i < 10; ++i)
    EXPECT_NEAR(reel[i]->getPosition().y, 222.5 - 445.0 * i, 1e-3) << "picture " << i;
}

TEST_F(SearchShowTest, AFailedLoginOrPictureRequestLeavesThePlayerChoosing) {
  kit::FacebookListener* answers = GameController::getInstance();
  host.tap(facebookButton());  // logged out: the login starts
  ASSERT_EQ(facebook.calls, (std::vector<std::string>{"login"}));
  answers->onLogin(false, "cancelled");
  step(8);
  expectChoosing();

  facebook.loggedIn = true;
  host.tap(facebookButton());  // logged in, no picture yet: it is asked for
  ASSERT_EQ(facebook.requests.size(), 1u);
  answers->onAPI("/me/picture", "{\"error\":{\"message\":\"no picture\"}}");
  step(8);
  expectChoosing();
  EXPECT_EQ(GameController::getInstance()->fbProfileTexture, nullptr);
  host.tap(facebookButton());  // still no picture: asked for again, nothing starts
  EXPECT_EQ(facebook.requests.size(), 2u);
  expectChoosing();

  // The guest choice is still there and starts the show.
  host.tap(guestButton());
  ASSERT_NE(game->getPlayerPanel(3), nullptr);
  EXPECT_EQ(panelText(game->getPlayerPanel(3)), "Robin");
  step(5.6);
  EXPECT_EQ(game->state().curTurnPlayer, 0);
}
