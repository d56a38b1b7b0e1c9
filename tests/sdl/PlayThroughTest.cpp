// A whole game through the window's own events: from a first start on an empty store, the
// player picks a name, sets up a two-seat match (their seat against one computer) with some
// rules changed, plays it to the end by tapping the die and their movable coins, and goes home
// to the main menu from the winners list.
//
// A driver reads where the die and the movable coins are (the match state and its pictures)
// and presses the mouse there: the button and motion events go onto SDL's queue and reach the
// game through the desktop input path, as a hand's would. The window is 768 x 1024 pixels, so
// a design unit is a pixel (y counted from the top). Shots of each screen go to the build tree
// (e2e-play/).
#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "SdlStage.h"
#include "app/GameController.h"
#include "engine/core/EventDispatcher.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"

namespace {

class PlayThroughTest : public SdlStage {
 protected:
  void SetUp() override {
    SdlStage::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    input = std::make_unique<engine::sdl::SdlInput>(engine::sdl::InputCallbacks{});
    windowId = SDL_GetWindowID(window_->handle());
    const char* bin = std::getenv("LUDO_BINARY_DIR");
    shots = std::string(bin ? bin : ".") + "/e2e-play";
    std::filesystem::create_directories(shots);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    input.reset();
    SdlStage::TearDown();
  }

  template <typename T>
  T* screen() {
    engine::Scene* s = director().getRunningScene();
    return s && !s->getChildren().empty() ? dynamic_cast<T*>(s->getChildren().front()) : nullptr;
  }

  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void mouse(uint32_t type, engine::Vec2 design) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    const int x = static_cast<int>(design.x), y = static_cast<int>(kHeight - design.y);
    if (type == SDL_MOUSEMOTION) {
      e.type = type;
      e.motion.windowID = windowId;
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = held ? SDL_BUTTON_LMASK : 0;
    } else {
      e.type = type;
      e.button.windowID = windowId;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      held = type == SDL_MOUSEBUTTONDOWN;
    }
    push(e);
  }
  // One frame: the window's events first, then the game's step (drawn only when asked).
  void frame(bool draw = false) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input->handle(e);
    director().setRenderer(draw ? &renderer() : nullptr);
    director().stepFrame(1.0f / 60.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void tapAt(engine::Vec2 design) {
    mouse(SDL_MOUSEMOTION, design);
    mouse(SDL_MOUSEBUTTONDOWN, design);
    mouse(SDL_MOUSEBUTTONUP, design);
    frame();
  }
  static engine::Vec2 centre(engine::Node* node) {
    const engine::Size s = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(s.width / 2, s.height / 2));
  }
  void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tapAt(centre(node));
  }
  void type(const std::string& text) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    std::strncpy(e.text.text, text.c_str(), sizeof e.text.text - 1);
    push(e);
    frame();
  }
  void shot(const std::string& name) {
    frame(true);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(window_->readPixels(&pixels, &w, &h));
    ASSERT_TRUE(engine::sdl::writePng(shots + "/" + name, pixels, w, h));
  }
  static engine::Node* find(engine::Node* node, const std::string& name) {
    if (node == nullptr || node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
      if (engine::Node* found = find(child, name)) return found;
    return nullptr;
  }
  engine::Node* find(const std::string& name) { return find(director().getRunningScene(), name); }
  engine::MenuItemImage* buttonShowing(engine::Node* node, const std::string& file) {
    engine::Texture2D* texture = director().getTextureCache()->addImage(file);
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(node)) {
      auto* normal = dynamic_cast<engine::Sprite*>(item->getNormalImage());
      if (normal && normal->getTexture() == texture) return item;
    }
    for (engine::Node* child : node->getChildren())
      if (engine::MenuItemImage* found = buttonShowing(child, file)) return found;
    return nullptr;
  }

  std::unique_ptr<engine::sdl::SdlInput> input;
  uint32_t windowId = 0;
  bool held = false;
  std::string shots;
};

TEST_F(PlayThroughTest, FirstStartNameSetupAWholeMatchAndHome) {
  GameController* gc = GameController::getInstance();
  gc->setCurGameScreen(0);
  gc->createScene(0, 0, 0);
  frames(130);
  ASSERT_NE(screen<MainScreen>(), nullptr);
  shot("1-main.png");

  tap(find("play"));
  ASSERT_NE(screen<SelectionScreen>(), nullptr);
  tap(find("next"));
  tap(find("name"));
  type("Ana");
  EXPECT_EQ(screen<SelectionScreen>()->getNameBox()->getText(), "Ana");
  shot("2-profile.png");
  tap(find("ok"));

  RuleScreen* setup = screen<RuleScreen>();
  ASSERT_NE(setup, nullptr);
  tap(find("seat0"));   // computer -> none
  tap(find("seat2"));   // computer -> none: seat 1 (computer) against seat 3 (human)
  tap(find("coins0"));  // two coins each
  // The speed thumb pressed at the far right: held at 90 %, the fastest.
  engine::Slider* speed = setup->getSpeedSlider();
  tapAt(speed->convertToWorldSpace(
      engine::Vec2(speed->getContentSize().width - 2, speed->getContentSize().height / 2)));
  EXPECT_EQ(speed->getPercent(), 90);
  tap(setup->getRuleItem(0));  // rule 0 off takes 1 and 5 with it
  // Drag the panel up to reach the last rows, and let it come to rest.
  engine::ScrollView* view = setup->getScrollView();
  mouse(SDL_MOUSEMOTION, {384, 250});
  mouse(SDL_MOUSEBUTTONDOWN, {384, 250});
  for (float y = 250; y <= 850; y += 25) {
    mouse(SDL_MOUSEMOTION, {384, y});
    frame();
  }
  frames(20);  // held still: no fling
  mouse(SDL_MOUSEBUTTONUP, {384, 850});
  frames(120);
  ASSERT_FALSE(view->isScrolling());
  ASSERT_TRUE(view->clipContains(centre(setup->getRuleItem(6))));
  tap(setup->getRuleItem(6));  // no extra turn for a capture
  shot("3-setup.png");
  EXPECT_FALSE(gc->isGameRule(0));
  EXPECT_FALSE(gc->isGameRule(6));
  EXPECT_EQ(gc->getCoinOptionsNo(), 2);
  EXPECT_FLOAT_EQ(gc->getSpeedBar(), 0.28f);
  tap(find("play"));

  GamePlay* match = screen<GamePlay>();
  ASSERT_NE(match, nullptr);
  frames(30);
  shot("4-match.png");
  // The human seat taps the die when it may roll and its first movable coin when it must
  // choose; the computer plays on its own timers. A whole match is some 300 s of game time.
  const int human = 3;
  int taps = 0, frameCount = 0, wait = 0;
  const int limit = 60 * 60 * 30;  // 30 minutes of game time at most
  while (!match->isMatchOver() && frameCount < limit) {
    ++frameCount;
    if (wait > 0) {
      --wait;
      frame();
      continue;
    }
    const ludo::MatchState& state = match->state();
    if (state.curTurnPlayer == human && match->isDiceEnabled()) {
      tap(match->getDiceButton());
      ++taps;
      wait = 10;
      continue;
    }
    int movable = -1;
    for (int c = 0; c < 2 && movable < 0; ++c)
      if (state.coinMovable[human][c]) movable = c;
    if (state.curTurnPlayer == human && movable >= 0) {
      tap(match->getPlayerCoin(human, movable));
      ++taps;
      wait = 10;
      continue;
    }
    frame();
  }
  {
    const ludo::MatchState& st = match->state();
    ASSERT_TRUE(match->isMatchOver())
        << "after " << frameCount << " frames and " << taps << " taps; turn " << st.curTurnPlayer
        << " dice " << match->isDiceEnabled() << " movable " << st.coinMovable[human][0]
        << st.coinMovable[human][1] << " moving " << match->isCoinAnyMoving() << " time "
        << director().getTotalTime();
  }
  EXPECT_GT(taps, 10);
  // The winners list comes up; home leads to the main menu.
  for (int i = 0; i < 60 * 10 && !(match->getWinnerLayer() && match->getWinnerLayer()->isVisible());
       ++i)
    frame();
  ASSERT_NE(match->getWinnerLayer(), nullptr);
  frames(60);
  shot("5-winners.png");
  engine::MenuItemImage* home = buttonShowing(match->getWinnerLayer(), "home.png");
  ASSERT_NE(home, nullptr);
  tap(home);
  ASSERT_NE(screen<MainScreen>(), nullptr);
  EXPECT_EQ(gc->getPrevGameScreen(), 5);
  shot("6-main-again.png");
  // Everything picked on the way is in the store.
  engine::UserStore* store = director().getUserStore();
  EXPECT_EQ(store->getStringForKey("guestName", ""), "Ana");
  EXPECT_EQ(store->getStringForKey("guestModeImgNo", ""), "2");
  EXPECT_EQ(store->getStringForKey("playerMode1", ""), "2");
  EXPECT_EQ(store->getStringForKey("playerMode3", ""), "2");
  EXPECT_EQ(store->getStringForKey("coinOptions", ""), "2");
  EXPECT_EQ(store->getStringForKey("SpeedBar", ""), "0.28");
  EXPECT_EQ(store->getStringForKey("gameRule1", ""), "gameRule1false");
  EXPECT_EQ(store->getStringForKey("gameRule7", ""), "gameRule7false");
}

}  // namespace
