// The page's input under Node, on a stand-in for the page (a document whose events are never
// fired: the test calls the input's handlers as the page's events would): each finger is a
// touch of its own, a finger the page repeats or never started is ignored, a cancelled finger
// ends as cancelled; Escape is the back key once per press; typing goes into the focused edit
// box unless it is a control key; a hidden tab cancels what is held and says so once.
#include <emscripten.h>
#include <emscripten/html5.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/EditBox.h"
#include "engine/web/WebInput.h"

namespace {

// clang-format off
EM_JS(void, installPage, (), {
  var listens = function(o) {
    o.addEventListener = function() {};
    o.removeEventListener = function() {};
    return o;
  };
  var canvas = listens({ width: 540, height: 960, style: {},
                         getBoundingClientRect: function() {
                           return { left: 0, top: 0, right: 540, bottom: 960, width: 540, height: 960 };
                         } });
  globalThis.document = listens({ activeElement: null, hidden: false,
                                  querySelector: function() { return canvas; } });
  globalThis.window = globalThis.window || listens({});
});
  // clang-format on

  class WebInputTest : public ::testing::Test {
   protected:
    void SetUp() override {
      installPage();
      host_ = std::make_unique<engine::HeadlessHost>();
      scene_ = engine::Scene::create();
      host_->director().runWithScene(scene_);
      auto* touches = engine::EventListenerTouchAllAtOnce::create();
      auto record = [this](const char* phase) {
        return [this, phase](const std::vector<engine::Touch*>& ts, engine::Event*) {
          for (engine::Touch* t : ts) log_ += std::string(phase) + std::to_string(t->getId()) + " ";
        };
      };
      touches->onTouchesBegan = record("B");
      touches->onTouchesMoved = record("M");
      touches->onTouchesEnded = record("E");
      touches->onTouchesCancelled = record("C");
      auto* keys = engine::EventListenerKeyboard::create();
      keys->onKeyPressed = [this](engine::KeyCode k, engine::Event*) {
        log_ += "K" + std::to_string(static_cast<int>(k)) + " ";
      };
      auto* events = host_->director().getEventDispatcher();
      events->addEventListenerWithSceneGraphPriority(touches, scene_);
      events->addEventListenerWithSceneGraphPriority(keys, scene_);
      engine::web::WebInputCallbacks callbacks;
      callbacks.background = [this] { log_ += "bg "; };
      callbacks.foreground = [this] { log_ += "fg "; };
      input_ = std::make_unique<engine::web::WebInput>("#canvas", callbacks);
    }
    void TearDown() override {
      input_.reset();
      host_.reset();
    }

    std::unique_ptr<engine::HeadlessHost> host_;
    engine::Scene* scene_ = nullptr;
    std::unique_ptr<engine::web::WebInput> input_;
    std::string log_;
  };

  TEST_F(WebInputTest, EachFingerIsATouchOfItsOwn) {
    input_->finger(EMSCRIPTEN_EVENT_TOUCHSTART, 70, 100, 100);
    input_->finger(EMSCRIPTEN_EVENT_TOUCHSTART, 71, 300, 300);
    input_->finger(EMSCRIPTEN_EVENT_TOUCHSTART, 70, 100, 100);  // the page repeats a start
    input_->finger(EMSCRIPTEN_EVENT_TOUCHMOVE, 71, 310, 300);
    input_->finger(EMSCRIPTEN_EVENT_TOUCHEND, 99, 0, 0);  // a finger that never started
    input_->finger(EMSCRIPTEN_EVENT_TOUCHEND, 70, 100, 100);
    input_->finger(EMSCRIPTEN_EVENT_TOUCHCANCEL, 71, 310, 300);
    input_->finger(EMSCRIPTEN_EVENT_TOUCHMOVE, 71, 320, 300);  // already ended
    EXPECT_EQ(log_, "B1 B2 M2 E1 C2 ");
  }

  TEST_F(WebInputTest, EscapeIsTheBackKeyOncePerPress) {
    EXPECT_TRUE(input_->keyDown("Escape", "Escape", false)) << "the page keeps it";
    EXPECT_TRUE(input_->keyDown("Escape", "Escape", true));  // held: no second press
    EXPECT_TRUE(input_->keyUp("Escape", "Escape"));
    EXPECT_FALSE(input_->keyDown("a", "KeyA", false)) << "no box: the browser keeps its keys";
    EXPECT_EQ(log_, "K" + std::to_string(static_cast<int>(engine::KeyCode::BACK)) + " K" +
                        std::to_string(static_cast<int>(engine::KeyCode::OTHER)) + " ");
  }

  TEST_F(WebInputTest, TypingGoesIntoTheFocusedBoxButControlKeysDoNot) {
    auto* box = engine::EditBox::create(engine::Size(500, 60), nullptr);
    scene_->addChild(box);
    box->openKeyboard();
    ASSERT_EQ(engine::EditBox::getFocused(), box);
    for (const char* key : {"A", "n", "\xc3\xa9", "F5", "Shift", "\x7f", "a"})
      input_->keyDown(key, "", false);
    EXPECT_EQ(box->getText(),
              "An\xc3\xa9"
              "a");
    EXPECT_TRUE(input_->keyDown("Backspace", "Backspace", false));
    EXPECT_TRUE(input_->keyDown("Backspace", "Backspace", true)) << "held: repeats";
    EXPECT_EQ(box->getText(), "An");
    EXPECT_TRUE(input_->keyDown("Enter", "Enter", false));
    EXPECT_EQ(engine::EditBox::getFocused(), nullptr);
  }

  TEST_F(WebInputTest, AHiddenTabCancelsWhatIsHeldAndSaysSoOnce) {
    input_->finger(EMSCRIPTEN_EVENT_TOUCHSTART, 5, 100, 100);
    input_->visibility(true);
    input_->visibility(true);
    EXPECT_TRUE(input_->isInBackground());
    input_->visibility(false);
    EXPECT_FALSE(input_->isInBackground());
    input_->finger(EMSCRIPTEN_EVENT_TOUCHEND, 5, 100, 100);  // ended with the cancel
    EXPECT_EQ(log_, "B1 C1 bg fg ");
  }

  }  // namespace
