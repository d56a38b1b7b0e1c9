// The instant actions.
#include "engine/core/CallFunc.h"
#include "engine/core/CallFuncN.h"
#include "engine/core/Hide.h"
#include "engine/core/Node.h"
#include "engine/core/Place.h"
#include "engine/core/RemoveSelf.h"
#include "engine/core/Show.h"
#include "engine/core/ToggleVisibility.h"

namespace engine {

namespace {
// Actions that do their whole work in one call. While unfinished they report an event due in 0
// ticks, so the action manager steps them at the current time; advance then marks them finished
// and calls execute, which acts on the target node or runs a stored function.
template <typename T>
T* ready(T* a) {
  a->autorelease();
  return a;
}
}  // namespace

void ActionInstant::advance(Ticks) {
  if (finished_ || !target_) return;
  // Set before execute, so that a nested advance from inside it cannot run the work twice.
  finished_ = true;
  execute();
}

// Once it has run there is no further event, so it asks for no more steps.
Ticks ActionInstant::ticksToNextEvent() const { return finished_ ? kNoDeadline : 0; }

CallFunc* CallFunc::create(const std::function<void()>& fn) { return ready(new CallFunc(fn)); }
void CallFunc::execute() {
  if (fn_) {
    // The function may stop this very action (a scene change); keep it alive for the call.
    retain();
    std::function<void()> fn = fn_;
    fn();
    release();
  }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& fn) {
  return ready(new CallFuncN(fn));
}
void CallFuncN::execute() {
  if (fn_) {
    retain();
    std::function<void(Node*)> fn = fn_;
    fn(target_);
    release();
  }
}

Hide* Hide::create() { return ready(new Hide()); }
void Hide::execute() { target_->setVisible(false); }

Show* Show::create() { return ready(new Show()); }
void Show::execute() { target_->setVisible(true); }

ToggleVisibility* ToggleVisibility::create() { return ready(new ToggleVisibility()); }
void ToggleVisibility::execute() { target_->setVisible(!target_->isVisible()); }

Place* Place::create(const Vec2& p) { return ready(new Place(p)); }
void Place::execute() { target_->setPosition(position_); }

RemoveSelf* RemoveSelf::create(bool cleanup) { return ready(new RemoveSelf(cleanup)); }
// Removal may stop this action and clear target_, so nothing here touches either afterwards;
// ActionManager::step holds references to the action and its node until the step ends.
void RemoveSelf::execute() { target_->removeFromParentAndCleanup(cleanup_); }

}  // namespace engine
