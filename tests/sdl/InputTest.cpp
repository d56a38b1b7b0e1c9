// SDL events turned into the engine's input: the mouse as one touch, keys 6 and 7, typed text
// into the focused edit box, and minimise / restore reaching the host's handlers once each.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListener.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/sdl/SdlInput.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {

// Hand-made SDL events go straight into SdlInput::handle, and the tests look at what comes out on
// the engine's side. The fixture runs a scene on a headless host, with listeners that write
// touches to log_ and released keys to keys_, while callbacks count the background, foreground and
// fullscreen requests. Most expected positions are worked out from the 768 x 1024 frame, where SDL
// counts y down from the top and the engine counts it up from the bottom.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e;
  // Fields that a test does not set are then zero instead of leftover stack bytes.
  std::memset(&e, 0, sizeof e);
  e.type = type;
  // SDL_Event is a union, so the coordinates must be written through the member that belongs to
  // the type: motion for a move, button for a press or release.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// The modifiers stay zero, so a test that needs Alt held sets keysym.mod itself.
SDL_Event key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = type;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e;
  std::memset(&e, 0, sizeof e);
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

// GoogleTest builds a new fixture for each test, so the logs and counters start empty every time.
class InputTest : public ::testing::Test {
 protected:
  // The scene is made first because both listeners are registered against it.
  void SetUp() override {
    scene_ = engine::Scene::create();
    host_.director().runWithScene(scene_);
    auto* touches = engine::EventListenerTouchAllAtOnce::create();
    // Makes one callback per phase, so all four write the same form: phase, touch id, then x,y cut
    // to whole numbers, as in "began 0 100,1000". The inner lambda holds copies of this and of the
    // phase pointer, so it stays usable after SetUp returns.
    auto record = [this](const char* phase) {
      return [this, phase](const std::vector<engine::Touch*>& ts, engine::Event*) {
        for (auto* t : ts) {
          log_.push_back(std::string(phase) + " " + std::to_string(t->getId()) + " " +
                         std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                         std::to_string(static_cast<int>(t->getLocation().y)));
        }
      };
    };
    touches->onTouchesBegan = record("began");
    touches->onTouchesMoved = record("moved");
    touches->onTouchesEnded = record("ended");
    touches->onTouchesCancelled = record("cancelled");
    host_.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene_);
    auto* keys = engine::EventListenerKeyboard::create();
    // Only releases are recorded; a press alone leaves keys_ empty.
    keys->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
      keys_.push_back(static_cast<int>(code));
    };
    host_.director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene_);
  }

  engine::HeadlessHost host_;  // a 768 x 1024 frame: one pixel per design unit
  engine::Scene* scene_ = nullptr;
  std::vector<std::string> log_;
  std::vector<int> keys_;
  int background_ = 0, foreground_ = 0;
  int fullscreen_ = 0;
  // The callbacks are given by position: the second counts going to the background, the third
  // coming back and the fifth fullscreen switches. The first and fourth are left null.
  engine::sdl::SdlInput input_{engine::sdl::InputCallbacks{nullptr, [this] { ++background_; },
                                                           [this] { ++foreground_; }, nullptr,
                                                           [this] { ++fullscreen_; }}};
};

}  // namespace

// The y axis is flipped: 24 from the top becomes 1024 - 24 = 1000, then 124 gives 900 and 224
// gives 800.
TEST_F(InputTest, MouseIsOneTouchInDesignCoordinates) {
  input_.handle(mouse(SDL_MOUSEMOTION, 10, 10));  // no button: no touch
  input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 24));
  input_.handle(mouse(SDL_MOUSEMOTION, 200, 124));
  input_.handle(mouse(SDL_MOUSEBUTTONUP, 300, 224));
  input_.handle(mouse(SDL_MOUSEBUTTONUP, 300, 224));  // a second release is not a touch
  EXPECT_EQ(log_,
            std::vector<std::string>({"began 0 100,1000", "moved 0 200,900", "ended 0 300,800"}));
}

TEST_F(InputTest, ALetterboxedFrameTakesTapsWhereItIsDrawn) {
  // The picture drawn 100 pixels in from the left and 50 down from the top of the window.
  host_.director().getOpenGLView()->setFrameOffset(100, 50);
  // The offset is taken off before the flip: x is 200 - 100 = 100 and y is 1024 - (74 - 50) =
  // 1000. The release at 100, 50 is the picture's own top left corner, so 0,1024.
  input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 74));
  input_.handle(mouse(SDL_MOUSEBUTTONUP, 100, 50));
  EXPECT_EQ(log_, std::vector<std::string>({"began 0 100,1000", "ended 0 0,1024"}));
  // The way back must undo the same offset and flip, ending at the window point that was pressed.
  const engine::Vec2 back =
      host_.director().getOpenGLView()->designToFrame(engine::Vec2(100, 1000));
  EXPECT_FLOAT_EQ(back.x, 200);
  EXPECT_FLOAT_EQ(back.y, 74);
}

TEST_F(InputTest, F11AndAltReturnSwitchFullscreenAndTheGameDoesNotSeeThem) {
  input_.handle(key(SDL_KEYDOWN, SDLK_F11));
  input_.handle(key(SDL_KEYUP, SDLK_F11));
  SDL_Event altReturn = key(SDL_KEYDOWN, SDLK_RETURN);
  altReturn.key.keysym.mod = KMOD_LALT;
  input_.handle(altReturn);
  // The same event is sent again as the release, with Alt still set, so the game must not see that
  // half of the shortcut either.
  altReturn.type = SDL_KEYUP;
  input_.handle(altReturn);
  EXPECT_EQ(fullscreen_, 2);
  EXPECT_TRUE(keys_.empty());
  // Return alone is the game's.
  input_.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  input_.handle(key(SDL_KEYUP, SDLK_RETURN));
  EXPECT_EQ(fullscreen_, 2);
  EXPECT_EQ(keys_.size(), 1u);
}

// Escape and the Android back key both report 6, and Backspace reports 7. The last two are sent
// without a press before them.
TEST_F(InputTest, EscapeAndBackspaceReportTheirKeyCodesOnRelease) {
  input_.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
  EXPECT_TRUE(keys_.empty());
  input_.handle(key(SDL_KEYUP, SDLK_ESCAPE));
  input_.handle(key(SDL_KEYUP, SDLK_AC_BACK));
  input_.handle(key(SDL_KEYUP, SDLK_BACKSPACE));
  EXPECT_EQ(keys_, std::vector<int>({6, 6, 7}));
}

TEST_F(InputTest, TypedTextAndBackspaceGoToTheFocusedEditBox) {
  engine::EditBox* box = engine::EditBox::create(engine::Size(400, 60), nullptr);
  box->setMaxLength(15);
  scene_->addChild(box);
  SDL_Event text;
  std::memset(&text, 0, sizeof text);
  text.type = SDL_TEXTINPUT;
  std::strcpy(text.text.text, "Zoë");
  input_.handle(text);
  // Text that arrives without focus is dropped, not kept for later; otherwise the box would hold
  // it twice after the second event.
  EXPECT_EQ(box->getText(), "") << "no box has the focus yet";
  box->openKeyboard();
  input_.handle(text);
  // Here Backspace acts on the press. It must take off the whole last character, which is two
  // bytes in UTF-8, to leave "Zo".
  input_.handle(key(SDL_KEYDOWN, SDLK_BACKSPACE));
  EXPECT_EQ(box->getText(), "Zo");
  input_.handle(key(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_FALSE(box->hasFocus());
}

// Minimising sends two window events here, and so does restoring; only the first of each pair may
// reach a handler. The held press at y 100 is cancelled at 1024 - 100 = 924.
TEST_F(InputTest, MinimiseAndRestoreCallTheHandlersOnceEach) {
  input_.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
  input_.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  input_.handle(window(SDL_WINDOWEVENT_HIDDEN));
  EXPECT_EQ(background_, 1);
  EXPECT_TRUE(input_.isInBackground());
  EXPECT_EQ(log_.back(), "cancelled 0 100,924") << "a touch held while minimising is cancelled";
  input_.handle(window(SDL_WINDOWEVENT_RESTORED));
  input_.handle(window(SDL_WINDOWEVENT_SHOWN));
  EXPECT_EQ(foreground_, 1);
  EXPECT_FALSE(input_.isInBackground());
}

TEST_F(InputTest, AFingerHeldWhileMinimisingIsCancelledAndTouchesAgainAfterwards) {
  // SDL gives finger positions as fractions of the window, so 0.25, 0.5 is 0.25 * 768 = 192 across
  // and 512 up.
  auto finger = [](Uint32 type, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.fingerId = 0;  // the first finger on the screen, every time
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  };
  input_.handle(finger(SDL_FINGERDOWN, 0.25f, 0.5f));
  input_.handle(window(SDL_WINDOWEVENT_MINIMIZED));  // its lift is never seen
  input_.handle(window(SDL_WINDOWEVENT_RESTORED));
  input_.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  input_.handle(finger(SDL_FINGERUP, 0.5f, 0.5f));
  // The second touch gets id 2 although SDL reuses finger 0, so it is a new touch and not the
  // cancelled one going on. Without the cancel, the first would never end in the log.
  EXPECT_EQ(log_, std::vector<std::string>({"began 1 192,512", "cancelled 1 192,512",
                                            "began 2 384,512", "ended 2 384,512"}));
}

TEST_F(InputTest, WheelScrollsTheViewUnderThePointerWithinItsRange) {
  // SDL reports the pointer at the window's top left (0, 0) here: design (0, 1024).
  engine::ScrollView* view = engine::ScrollView::create();
  view->setContentSize(engine::Size(768, 200));
  view->setInnerContainerSize(engine::Size(768, 500));
  // The view is 200 high, so at 824 its top edge reaches 1024 and the pointer's point lies on it.
  view->setPosition(0, 824);
  scene_->addChild(view);
  SDL_Event wheel;
  std::memset(&wheel, 0, sizeof wheel);
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -1;  // towards the player: the content moves up
  input_.handle(wheel);
  // The content starts with its top showing, at 200 - 500 = -300, and one wheel step moves it by
  // 60.
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300 + 60);
  // Ten more steps would take it from -240 to 360, but it must stop at 0, where the bottom of the
  // content meets the bottom of the view.
  for (int i = 0; i < 10; ++i) input_.handle(wheel);
  EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}
