// Message: see Message.h.
#include "screens/Message.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/ui/DrawNode.h"

namespace screens {

namespace {
// Showing a message builds the label first, sizes a dark band around it, and gives the band a
// timed sequence that ends by removing it. Between calls only the listener and the child named
// "message" remain.
constexpr int kMessageZ = 1000;
constexpr float kFontSize = 32;
constexpr float kPadding = 24;
constexpr float kFromBottom =
    165;  // below the guest profile's OK, above the setup screen's buttons

// The function-local static is built on first use, so a listener can be set from any other file's
// start-up code.
std::function<void(const std::string&)>& listener() {
  static std::function<void(const std::string&)> fn;
  return fn;
}
}  // namespace

void setMessageListener(std::function<void(const std::string&)> fn) { listener() = std::move(fn); }

void showMessage(engine::Node* screen, const std::string& text) {
  if (!screen) return;
  if (engine::Node* old = screen->getChildByName("message")) old->removeFromParent();
  const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
  auto* label = engine::Label::createWithTTF(text, "ARLRDBD.TTF", kFontSize);
  if (!label) return;
  // A label 400 wide gets a band of 448; on a 720 wide screen the band stops at 700.
  const float width = std::min(visible.width - 20, label->getContentSize().width + 2 * kPadding);
  const float height = label->getContentSize().height + kPadding;
  auto* band = engine::DrawNode::create();
  band->setName("message");
  band->setContentSize(engine::Size(width, height));
  band->setAnchorPoint({0.5f, 0.5f});
  band->setPosition(visible.width / 2, kFromBottom);
  band->drawSolidRect({0, 0}, {width, height}, engine::Color4F(0.08f, 0.06f, 0.2f, 0.88f));
  label->setPosition(width / 2, height / 2);
  band->addChild(label);
  screen->addChild(band, kMessageZ);
  band->runAction(engine::Sequence::create({engine::DelayTime::create(kMessageSeconds),
                                            engine::FadeOut::create(kMessageFadeSeconds),
                                            engine::RemoveSelf::create(true)}));
  // Comes last, so a null screen or a label that could not be made announces nothing.
  if (listener()) listener()(text);
}

void showMessageOnRunningScreen(const std::string& text) {
  engine::Director* director = engine::Director::getInstance();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  // front() on an empty list is undefined, hence the check.
  if (!scene || scene->getChildren().empty()) return;
  showMessage(scene->getChildren().front(), text);
}

}  // namespace screens
