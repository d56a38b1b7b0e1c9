// FrameStep: see FrameStep.h.
#include "host/common/FrameStep.h"

#include <algorithm>

#include "app/GameController.h"
#include "engine/core/Director.h"

namespace ludo_host {

double FrameStep::elapsed(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return 0;
  }
  const double dt = std::clamp(now - last_, 0.0, kMaxStep);
  last_ = now;
  return dt;
}

void FrameStep::run(double dt) {
  director_.stepFrame(static_cast<float>(dt));
  if (menuShortcut_) {
    GameController* game = GameController::getInstance();
    if (game && game->getCurGameScreen() == GameController::kMainScreen) {
      std::function<void()> fn = std::move(menuShortcut_);
      menuShortcut_ = nullptr;
      fn();
    }
  }
  // Once the main menu is up (the stored setup has been loaded by then), the match starts.
  if (!shortcut_ || shortcutDone_) return;
  GameController* game = GameController::getInstance();
  if (!game || game->getCurGameScreen() != GameController::kMainScreen) return;
  shortcutDone_ = true;
  game->createScene(GameController::kGameScreen, game->isMultiplayerMode ? 1 : 0, 0);
}

}  // namespace ludo_host
