// The layouts of the play-mode choice, the match search and the exit question on a window
// taller than the default one (768 x 1109.33 design units), element by element in the order
// they are drawn, checked against the game's own numbers.
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "NodeProbe.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/DrawNode.h"

namespace {

// One drawn element of an overlay: a button, picture or label, what it shows, where, how big.
struct Element {
  std::string kind;   // "button", "picture", "label"
  std::string shows;  // the picture's file, or the label's text
  engine::Vec2 at;
  float scale = 1;
};

// The overlay's buttons, pictures and labels as the layer draws them. A picture's file is found
// among the candidates.
std::vector<Element> elementsOf(engine::Node* layer, const std::vector<std::string>& files) {
  auto fileOf = [&](engine::Node* node) {
    for (const std::string& f : files)
      if (shows(node, f)) return f;
    return std::string("?");
  };
  std::vector<Element> out;
  for (engine::Node* child : layer->getChildren()) {
    if (dynamic_cast<engine::Menu*>(child)) {
      for (engine::Node* item : child->getChildren())
        if (auto* button = dynamic_cast<engine::MenuItemImage*>(item))
          out.push_back({"button", fileOf(button->getNormalImage()), button->getPosition(),
                         button->getScale()});
    } else if (auto* label = dynamic_cast<engine::Label*>(child)) {
      out.push_back({"label", label->getString(), label->getPosition(), label->getScale()});
    } else if (dynamic_cast<engine::Sprite*>(child)) {
      out.push_back({"picture", fileOf(child), child->getPosition(), child->getScale()});
    }
  }
  return out;
}

void expectLayout(const std::vector<Element>& got, const std::vector<Element>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i) + ": " + want[i].shows);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].shows, want[i].shows);
    EXPECT_NEAR(got[i].at.x, want[i].at.x, 1e-3);
    EXPECT_NEAR(got[i].at.y, want[i].at.y, 1e-3);
    EXPECT_FLOAT_EQ(got[i].scale, want[i].scale);
  }
}

const std::vector<std::string> kFiles = {
    "BG_2.jpg",       "main-text.png",       "play_mode.png", "play_as_guest.png",
    "facebook.png",   "multiplayerText.png", "searchBox.png", "vs_logo.png",
    "exit_popup.png", "wrong_btn.png",       "right_btn.png"};

}  // namespace

class OverlayLayoutTest : public MatchFixture {
 protected:
  void SetUp() override {
    MatchFixture::SetUp();
    host.director().setFrameSize(900, 1300);
    configure({1, 1, 1, 0});
    start(1);
    ASSERT_FLOAT_EQ(W, host.director().getVisibleSize().width);
    ASSERT_NEAR(H, host.director().getVisibleSize().height, 1e-3);
  }
  void TearDown() override {
    GameController::getInstance()->isMultiplayerMode = false;
    MatchFixture::TearDown();
  }
  const float W = 768, H = 1300 * 768 / 900.0f;
};

TEST_F(OverlayLayoutTest, ThePlayModeChoice) {
  engine::Layer* layer = game->getPlayModeLayer();
  EXPECT_EQ(layer->getLocalZOrder(), 3);
  expectLayout(elementsOf(layer, kFiles),
               {
                   {"button", "BG_2.jpg", {W / 2, H / 2}},
                   {"picture", "main-text.png", {W / 2, H / 1.2f}, 0.75f},
                   {"picture", "play_mode.png", {W / 2, H / 1.45f}},
                   {"button", "play_as_guest.png", {W / 2, H / 2 - 50}},
                   {"button", "facebook.png", {W / 2, H / 2 - 200}},
               });
}

TEST_F(OverlayLayoutTest, TheMatchSearch) {
  engine::Layer* layer = game->getSearchLayer();
  EXPECT_EQ(layer->getLocalZOrder(), 2);
  // Added after the board layer (same z), so drawn above it.
  const auto& onMatch = game->getChildren();
  EXPECT_LT(std::find(onMatch.begin(), onMatch.end(), game->getBoardLayer()),
            std::find(onMatch.begin(), onMatch.end(), layer));
  expectLayout(elementsOf(layer, kFiles),
               {
                   {"button", "BG_2.jpg", {W / 2, H / 2}},
                   {"picture", "main-text.png", {W / 2, H / 1.2f}, 0.75f},
                   {"picture", "multiplayerText.png", {W / 2, H / 1.45f}},
                   {"picture", "searchBox.png", {W / 4, H / 2 - 100}},
                   {"picture", "searchBox.png", {W / 1.33f, H / 2 - 100}},
                   {"picture", "vs_logo.png", {W / 2, H / 2 - 100}},
                   {"label", "Searching For New Player.", {W / 2, H / 2 - 380}},
               });
  auto* label = findBelow<engine::Label>(layer);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getTag(), 2);
  EXPECT_FLOAT_EQ(label->getFontSize(), 50);
  EXPECT_EQ(label->getFontFile(), "ARLRDBD.TTF");

  // The reel: a 287 x 425 window at (10, 10) in the opponent's frame, holding ten pictures one
  // cell (445) apart, the first in the window.
  engine::Node* opponentFrame = nullptr;
  for (engine::Node* child : layer->getChildren())
    if (shows(child, "searchBox.png")) opponentFrame = child;
  ASSERT_NE(opponentFrame, nullptr);
  auto* window = findBelow<engine::ClippingNode>(opponentFrame);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getParent(), opponentFrame);
  EXPECT_EQ(window->getPosition(), engine::Vec2(10, 10));
  auto* stencil = dynamic_cast<engine::DrawNode*>(window->getStencil());
  ASSERT_NE(stencil, nullptr);
  const std::vector<engine::Vec2>& outline = stencil->getPolygons().at(0).points;
  ASSERT_EQ(outline.size(), 4001u);  // 1000 samples per corner
  EXPECT_EQ(outline[0], engine::Vec2(0, 425));
  EXPECT_EQ(outline[1000], engine::Vec2(287 - 425, 0));
  EXPECT_EQ(outline[2000], engine::Vec2(287, 0));
  EXPECT_EQ(outline[3000], engine::Vec2(425, 425));
  ASSERT_EQ(window->getChildren().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    engine::Node* picture = window->getChildren()[i];
    EXPECT_EQ(picture->getPosition(), engine::Vec2(153.5f, 222.5f - 445 * i)) << i;
    bool avatar = false;
    for (int face = 1; face <= 6; ++face)
      avatar = avatar || shows(picture, "player_ico_" + std::to_string(face) + ".png");
    EXPECT_TRUE(avatar) << i;
  }
}

TEST_F(OverlayLayoutTest, TheExitQuestion) {
  engine::Layer* layer = game->getExitLayer();
  EXPECT_EQ(layer->getLocalZOrder(), 8);
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FLOAT_EQ(layer->getScale(), 0);
  expectLayout(elementsOf(layer, kFiles), {
                                              {"button", "BG_2.jpg", {W / 2, H / 2}},
                                              {"picture", "exit_popup.png", {W / 2, H / 2}},
                                          });
  EXPECT_EQ(buttonsOf(layer).at(0)->getOpacity(), 100);
  engine::Node* popup = nullptr;
  for (engine::Node* child : layer->getChildren())
    if (shows(child, "exit_popup.png")) popup = child;
  ASSERT_NE(popup, nullptr);
  const float width = popup->getContentSize().width;
  expectLayout(elementsOf(popup, kFiles), {
                                              {"button", "wrong_btn.png", {width / 4, 0}},
                                              {"button", "right_btn.png", {width / 1.3334f, 0}},
                                          });
  EXPECT_EQ(buttonsOf(popup).at(0)->getTag(), 0);
  EXPECT_EQ(buttonsOf(popup).at(1)->getTag(), 1);
}

TEST_F(OverlayLayoutTest, TheQuestionsButtonsStayOrLeaveUnderATap) {
  // Past the search show, the question opened and grown to full size.
  GameController::getInstance()->setCurGameScreen(5);
  game->playWithGestCall(nullptr);
  step(6);
  game->backCall(nullptr);
  step(0.3);
  engine::Layer* layer = game->getExitLayer();
  ASSERT_TRUE(layer->isVisible());
  engine::Node* popup = nullptr;
  for (engine::Node* child : layer->getChildren())
    if (shows(child, "exit_popup.png")) popup = child;
  ASSERT_NE(popup, nullptr);
  const float width = popup->getContentSize().width;
  auto onScreen = [&](float x) { return popup->convertToWorldSpace(engine::Vec2(x, 0)); };

  host.tap(onScreen(width / 4));  // stay
  EXPECT_FALSE(layer->isVisible());
  EXPECT_FLOAT_EQ(layer->getScale(), 0);
  EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), 5);

  game->backCall(nullptr);
  step(0.3);
  host.tap(onScreen(width / 1.3334f));  // leave: the online match goes back to the menu
  EXPECT_EQ(GameController::getInstance()->getCurGameScreen(), 1);
}

TEST_F(OverlayLayoutTest, TheQuestionGrowsOutOfTheMiddleOfTheScreen) {
  GameController::getInstance()->setCurGameScreen(5);
  game->playWithGestCall(nullptr);
  step(6);
  game->backCall(nullptr);
  engine::Layer* layer = game->getExitLayer();
  engine::Node* popup = nullptr;
  for (engine::Node* child : layer->getChildren())
    if (shows(child, "exit_popup.png")) popup = child;
  ASSERT_NE(popup, nullptr);
  // Half-way through its growth and at full size the popup's centre is the screen's centre;
  // at full size the layer draws exactly where a plain layer would.
  for (double t : {0.1, 0.3}) {
    step(t == 0.1 ? 0.1 : 0.2);
    SCOPED_TRACE(t);
    const engine::Vec2 centre = popup->convertToWorldSpace(
        engine::Vec2(popup->getContentSize().width / 2, popup->getContentSize().height / 2));
    EXPECT_NEAR(centre.x, W / 2, 1e-2);
    EXPECT_NEAR(centre.y, H / 2, 1e-2);
  }
  EXPECT_FLOAT_EQ(layer->getScale(), 1);
  const engine::Vec2 origin = layer->convertToWorldSpace(engine::Vec2(0, 0));
  EXPECT_NEAR(origin.x, 0, 1e-3);
  EXPECT_NEAR(origin.y, 0, 1e-3);
}

TEST_F(OverlayLayoutTest, ALocalMatchBuildsTheOnlineOverlaysHidden) {
  configure({0, 1, 2, 2});
  start(0);
  EXPECT_FALSE(game->getPlayModeLayer()->isVisible());
  EXPECT_FALSE(game->getSearchLayer()->isVisible());
  EXPECT_EQ(elementsOf(game->getSearchLayer(), kFiles).size(), 7u);
  // Their hidden buttons take no taps: the seats are not built a second time.
  engine::Sprite* panel = game->getPlayerPanel(0);
  host.tap({W / 2, H / 2 - 50});
  host.tap({W / 2, H / 2 - 200});
  EXPECT_EQ(game->getPlayerPanel(0), panel);
  EXPECT_FALSE(game->playWithFacebook);
  EXPECT_EQ(effects("click.mp3"), 0u);
  // The back button works from the first moment.
  game->backCall(nullptr);
  EXPECT_TRUE(game->getExitLayer()->isVisible());
}
