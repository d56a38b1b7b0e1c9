// The online match's Facebook button through the real login and download: a loopback Graph
// API server, the desktop Facebook service and libcurl. The first tap logs in (which fetches
// the picture by itself), the next one seats the player under their Facebook name with the
// downloaded picture, on the board and in the search frame. A refused login leaves the choice.
#include <chrono>
#include <thread>

#include "app/GameController.h"
#include "engine/http/CurlHttpTransport.h"
#include "kit/DesktopFacebook.h"
#include "kit/Services.h"
#include "tests/http/LoopbackServer.h"
#include "tests/http/TestPictures.h"
#include "tests/rules/MatchFixture.h"

namespace {

// Sprites below `node` that show `texture`.
int spritesShowing(engine::Node* node, engine::Texture2D* texture) {
  int n = 0;
  if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
    n += sprite->getTexture() == texture && sprite->isVisible();
  for (engine::Node* child : node->getChildren()) n += spritesShowing(child, texture);
  return n;
}

bool holdsLabel(engine::Node* node, const std::string& text) {
  if (auto* label = dynamic_cast<engine::Label*>(node))
    if (label->getString() == text) return true;
  for (engine::Node* child : node->getChildren())
    if (holdsLabel(child, text)) return true;
  return false;
}

class FacebookMatchTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    ASSERT_TRUE(server.ok());
    gc = GameController::getInstance();
    clearPicture();
    gc->fbUserName.clear();
    gc->guestName = "Robin";
    engine::HttpClient::getInstance()->setTransport(std::make_shared<engine::CurlHttpTransport>());
    facebook.configure(server.url(""), "match-token");
    facebook.setListener(gc);
    kit::Services::setFacebook(&facebook);
    server.route("/me?fields=id%2Cname", {200, "{\"id\":\"9\",\"name\":\"Grace Hopper\"}"});
    server.route("/me?fields=picture.type%28large%29",
                 {200, "{\"picture\":{\"data\":{\"url\":\"" + server.url("/face.png") + "\"}}}"});
    server.route("/face.png", {200, stripedPng(200, 200)});
    configure({1, 1, 1, 0});
    start(1);
  }

  void TearDown() override {
    engine::HttpClient::getInstance()->dropAll();
    engine::HttpClient::getInstance()->setTransport(nullptr);
    kit::Services::setFacebook(nullptr);
    clearPicture();
    GameController::getInstance()->isMultiplayerMode = false;
    MatchFixture::TearDown();
  }

  void clearPicture() {
    if (gc->fbProfileTexture) gc->fbProfileTexture->release();
    gc->fbProfileTexture = nullptr;
  }

  // Frames (and a little real time) until every download has been delivered; 10 s at most.
  bool settle() {
    engine::HttpClient* client = engine::HttpClient::getInstance();
    for (int i = 0; i < 1000; ++i) {
      if (client->outstandingCount() == 0) return true;
      step(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  LoopbackServer server;
  kit::DesktopFacebook facebook;
  GameController* gc = nullptr;
};

TEST_F(FacebookMatchTest, LoginThenPictureThenTheSeatWithTheFacebookNameAndPicture) {
  game->playWithFBCall(nullptr);  // logged out: the login starts, and with it the picture
  ASSERT_TRUE(settle());
  ASSERT_TRUE(settle());  // the login's answer sends the Graph API request, whose answer the GET
  ASSERT_TRUE(facebook.isLoggedIn());
  ASSERT_NE(gc->fbProfileTexture, nullptr);
  EXPECT_FALSE(game->playWithFacebook);  // still choosing until the next tap
  EXPECT_TRUE(game->getPlayModeLayer()->isVisible());

  game->playWithFBCall(nullptr);
  EXPECT_TRUE(game->playWithFacebook);
  EXPECT_EQ(panelText(game->getPlayerPanel(3)), "Grace Hopper");
  EXPECT_EQ(spritesShowing(game->getBoardLayer(), gc->fbProfileTexture), 1);
  EXPECT_EQ(spritesShowing(game->getSearchLayer(), gc->fbProfileTexture), 1);
  EXPECT_TRUE(holdsLabel(game->getSearchLayer(), "Grace Hopper"));
  step(5.6);
  EXPECT_EQ(game->state().curTurnPlayer, 0);
}

TEST_F(FacebookMatchTest, ARefusedLoginLeavesThePlayerChoosingAndTheGuestChoiceStillWorks) {
  server.route("/me?fields=id%2Cname", {403, "{}"});
  game->playWithFBCall(nullptr);
  ASSERT_TRUE(settle());
  EXPECT_FALSE(facebook.isLoggedIn());
  EXPECT_EQ(gc->fbProfileTexture, nullptr);
  EXPECT_FALSE(game->playWithFacebook);
  EXPECT_TRUE(game->getPlayModeLayer()->isVisible());
  step(2);
  EXPECT_EQ(game->state().curTurnPlayer, -1);  // no show, no turn

  game->playWithGestCall(nullptr);
  EXPECT_EQ(panelText(game->getPlayerPanel(3)), "Robin");
}

TEST_F(FacebookMatchTest, APictureThatFailedIsAskedForAgainByTheNextTap) {
  server.route("/face.png", {200, "<html>no</html>"});
  game->playWithFBCall(nullptr);
  ASSERT_TRUE(settle());
  ASSERT_TRUE(settle());
  ASSERT_TRUE(facebook.isLoggedIn());
  EXPECT_EQ(gc->fbProfileTexture, nullptr);

  server.route("/face.png", {200, stripedPng(200, 200)});
  game->playWithFBCall(nullptr);  // logged in, no picture: asks for it again
  ASSERT_TRUE(settle());
  ASSERT_TRUE(settle());
  ASSERT_NE(gc->fbProfileTexture, nullptr);
  EXPECT_FALSE(game->playWithFacebook);
  game->playWithFBCall(nullptr);
  EXPECT_TRUE(game->playWithFacebook);
}

}  // namespace
