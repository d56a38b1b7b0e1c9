// Slider: a horizontal bar with a thumb and a progress picture; percent 0..100 follows the
// touch along the bar. Touch phases go to the touch callback (began, moved, ended, cancelled).
// Depends on: engine/ui/Widget, engine/core (Sprite). Usage:
//   auto* s = Slider::create(); s->loadBarTexture("main-bar.png");
//   s->loadSlidBallTextures("bar-coin.png", "bar-coin.png", "bar-coin.png");
//   s->loadProgressBarTexture("bar-dot.png"); s->setPercent(75);
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class Sprite;

class Slider : public Widget {
 public:
  static Slider* create();
  static Slider* create(const std::string& bar, const std::string& thumb,
                        const std::string& progress = "");

  void loadBarTexture(const std::string& file);
  void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "");
  void loadProgressBarTexture(const std::string& file);

  // Clamped to 0..100.
  void setPercent(int percent);
  int getPercent() const { return percent_; }
  // Called whenever a touch changes the percent.
  void addEventListener(std::function<void(Ref*)> percentChanged) {
    percentChanged_ = std::move(percentChanged);
  }

  Sprite* getBar() const { return bar_; }
  Sprite* getThumb() const { return thumb_; }
  Sprite* getProgressBar() const { return progress_; }

  bool hitTest(const Vec2& worldPoint) const override;
  // A disabled slider shows its disabled thumb and takes no touch.
  void setEnabled(bool enabled) override;

 protected:
  bool init() override;
  void onPressed(const Vec2& localPoint) override;
  void onDragged(const Vec2& localPoint) override;
  void onReleased(const Vec2& localPoint) override;
  void onCancelled() override;

 private:
  void layout();
  void followTouch(const Vec2& localPoint);
  void showThumb(int state);  // 0 normal, 1 pressed, 2 disabled
  Sprite* bar_ = nullptr;
  Sprite* progress_ = nullptr;
  Sprite* thumb_ = nullptr;
  std::string thumbFiles_[3];
  int percent_ = 0;
  std::function<void(Ref*)> percentChanged_;
};

}  // namespace engine
