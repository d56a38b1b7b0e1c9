// ScreenFixture: the controller fixture on a window that is not the default 768 x 1024, so every
// position that follows the visible size is checked at another size: 600 x 1000 pixels shows
// 768 x 1280 design units. A recording Facebook service stands in for the kit (logged out).
//
// Helpers find nodes by the names the screens give their elements, tell which picture a node
// shows, and tap a node through the event dispatcher the way a finger would.
//
// Depends on ControllerFixture and the kit's recording Facebook service.
// Usage: `class MyTest : public ScreenFixture {}; ... tap(find("play"));`
#pragma once

#include <string>

#include "engine/ui/Slider.h"
#include "kit/RecordingFacebook.h"
#include "kit/Services.h"
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

class ScreenFixture : public ControllerFixture {
 protected:
  static constexpr float kW = 768;
  static constexpr float kH = 1280;

  void SetUp() override {
    ControllerFixture::SetUp();
    kit::Services::setFacebook(&facebook);
    director().setFrameSize(600, 1000);
    ASSERT_FLOAT_EQ(director().getVisibleSize().width, kW);
    ASSERT_FLOAT_EQ(director().getVisibleSize().height, kH);
    director().runWithScene(engine::Scene::create());
  }
  void TearDown() override {
    kit::Services::setFacebook(nullptr);
    ControllerFixture::TearDown();
  }

  // A start on this store: every stored setting read into the controller.
  void loadStore() { SplashScreen::loadStoredData(); }

  // The first node of the running scene with this name (depth first), or null.
  engine::Node* find(const std::string& name) const {
    return findIn(host->director().getRunningScene(), name);
  }
  static engine::Node* findIn(engine::Node* node, const std::string& name) {
    if (node == nullptr) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
      if (engine::Node* found = findIn(child, name)) return found;
    return nullptr;
  }

  // The picture a sprite shows, or a button's normal, pressed or disabled picture.
  bool shows(engine::Node* node, const std::string& file) {
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (auto* item = dynamic_cast<engine::MenuItemImage*>(node))
      sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
    return sprite != nullptr && sprite->getTexture() != nullptr &&
           sprite->getTexture() == director().getTextureCache()->addImage(file);
  }
  engine::Sprite* pressedImage(engine::Node* node) {
    auto* item = dynamic_cast<engine::MenuItemImage*>(node);
    return item ? dynamic_cast<engine::Sprite*>(item->getSelectedImage()) : nullptr;
  }

  // A tap in the middle of the node, in design coordinates.
  void tap(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    const engine::Size size = node->getContentSize();
    host->tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
  }
  void backKey() { director().getEventDispatcher()->dispatchKey(engine::KeyCode::BACK); }

  // A touch on the slider that begins and ends at the given percent (cancelled: never ends).
  void slide(engine::Slider* slider, int fromPercent, int toPercent, bool cancel = false) {
    const float width = slider->getContentSize().width;
    const float y = slider->getContentSize().height / 2;
    auto at = [&](int percent) {
      return slider->convertToWorldSpace(engine::Vec2((percent + 0.5f) / 100.0f * width, y));
    };
    engine::EventDispatcher* events = director().getEventDispatcher();
    events->dispatchTouches(engine::TouchPhase::BEGAN, {{0, at(fromPercent)}});
    events->dispatchTouches(engine::TouchPhase::MOVED, {{0, at(toPercent)}});
    events->dispatchTouches(cancel ? engine::TouchPhase::CANCELLED : engine::TouchPhase::ENDED,
                            {{0, at(toPercent)}});
  }

  size_t clicks() { return audio().count("playEffect", "click.mp3"); }

  kit::RecordingFacebook facebook;
};
