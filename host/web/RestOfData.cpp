// RestOfData: see RestOfData.h.
#include "host/web/RestOfData.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "app/GameController.h"
#include "engine/core/Log.h"
#include "engine/ui/MessageBoxHelper.h"

namespace ludo_host {

namespace {

// The page side is JavaScript; the C++ formatter leaves it alone.
// clang-format off
EM_JS(int, ludo_rest_state, (), {
  var rest = Module.ludoRest;
  if (!rest) return 1;  // a page without a second package has every file in its first
  return rest.state === 'ready' ? 1 : rest.state === 'failed' ? 2 : 0;
});
EM_JS(char*, ludo_rest_failure, (), {
  var text = (Module.ludoRest && Module.ludoRest.message) || "";
  var n = lengthBytesUTF8(text) + 1;
  var p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
EM_JS(void, ludo_rest_retry, (), {
  if (Module.ludoRetryRest) Module.ludoRetryRest();
});
EM_JS(void, ludo_rest_waiting, (int on), {
  if (Module.ludoRestWaiting) Module.ludoRestWaiting(on !== 0);
});
// clang-format on

}  // namespace

RestState restState() {
  switch (ludo_rest_state()) {
    case 1:
      return RestState::kReady;
    case 2:
      return RestState::kFailed;
    default:
      return RestState::kLoading;
  }
}

std::string restFailure() {
  char* text = ludo_rest_failure();
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

void RestOfData::install() {
  GameController* gc = GameController::getInstance();
  gc->setScreenGate([this](int screenId, int a, int b) {
    return hold(Change{std::to_string(screenId), [screenId, a, b] {
                         GameController::getInstance()->createScene(screenId, a, b);
                       }});
  });
  gc->setChangeGate([this](const char* what, std::function<void()> show) {
    return hold(Change{what, std::move(show)});
  });
}

bool RestOfData::hold(const Change& change) {
  switch (restState()) {
    case RestState::kReady:
      return false;
    case RestState::kFailed:
      refuse();
      return true;
    case RestState::kLoading:
      break;
  }
  if (!held_) {
    engine::log("web: screen %s waits for the rest of the data files", change.what.c_str());
  }
  held_ = change;  // the latest tap is the one that counts
  ludo_rest_waiting(1);
  return true;
}

void RestOfData::refuse() {
  held_.reset();
  ludo_rest_waiting(0);
  const std::string why = restFailure();
  engine::log("web: the rest of the data files cannot be used: %s", why.c_str());
  engine::showMessageBox("Part of the game's files could not be loaded (" + why +
                             "). Check the connection and try again.",
                         "Alert");
  // The menu disabled its buttons for the change it asked for: a new one takes taps again (its
  // music goes on), and the next tap finds the files in if the page gets them now.
  GameController* gc = GameController::getInstance();
  if (gc->getCurGameScreen() == GameController::kMainScreen) {
    gc->createScene(GameController::kMainScreen, 0, 0);
  }
  ludo_rest_retry();
}

void RestOfData::poll() {
  if (!held_) return;
  switch (restState()) {
    case RestState::kLoading:
      return;
    case RestState::kFailed:
      refuse();
      return;
    case RestState::kReady: {
      const Change change = *held_;
      held_.reset();
      ludo_rest_waiting(0);
      engine::log("web: the rest of the data files is in; screen %s", change.what.c_str());
      change.make();
      return;
    }
  }
}

}  // namespace ludo_host
