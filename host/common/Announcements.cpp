// Announcements: see Announcements.h.
#include "host/common/Announcements.h"

#include <array>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/KeyboardFocus.h"
#include "rules/GamePlay.h"
#include "rules/core/Announcer.h"
#include "screens/Message.h"
#include "screens/Spoken.h"

namespace ludo_host {

// The match's events as sentences, the seats called by the names their plates show.
class MatchVoice : public ludo::Announcer {
 public:
  MatchVoice(engine::Director* director, Say say)
      : Announcer(std::move(say)), director_(director) {}
  // Takes the seat names from a GamePlay that is a direct child of the running scene and sets them
  // before the base class handles the start. With no scene or no such child, the names passed on
  // are empty strings.
  void onStart(const ludo::MatchState& state, const ludo::RuleSettings& rules) override {
    std::array<std::string, ludo::kSeats> names;
    if (engine::Scene* scene = director_->getRunningScene())
      for (engine::Node* child : scene->getChildren())
        if (auto* match = dynamic_cast<GamePlay*>(child))
          for (int s = 0; s < ludo::kSeats; ++s)
            names[static_cast<size_t>(s)] = match->getPlayerName(s);
    setNames(names);
    Announcer::onStart(state, rules);
  }

 private:
  engine::Director* director_;
};

Announcements::Announcements(engine::Director* director, engine::KeyboardFocus* focus,
                             Output output)
    : director_(director), focus_(focus), output_(std::move(output)) {
  // Without a director or an output no hook is installed; the destructor makes the same test, so
  // it removes only what was set up here.
  if (!director_ || !output_) return;
  if (focus_)
    focus_->setOnFocus(
        [this](const engine::FocusTarget& t) { say(screens::focusSentence(t), true); });
  match_ = std::make_unique<MatchVoice>(director_, [this](const std::string& s) { say(s, false); });
  // GamePlay gets a bare pointer while match_ keeps ownership, so the observer has to be cleared
  // before match_ goes.
  GamePlay::setMatchObserver(match_.get());
  screens::setMessageListener([this](const std::string& s) { say(s, false); });
  director_->getScheduler()->scheduleUpdate(
      this, [this](float) { everyFrame(); }, false);
}

// The hooks capture this object or point at match_, so they are taken down here, while the members
// still exist. The director and the focus object must therefore outlive this one.
Announcements::~Announcements() {
  if (!director_ || !output_) return;
  director_->getScheduler()->unscheduleUpdate(this);
  GamePlay::setMatchObserver(nullptr);
  screens::setMessageListener(nullptr);
  if (focus_) focus_->setOnFocus(nullptr);
}

// Speaks only when the scene pointer differs from the last one seen. lastScene_ starts null, so
// the first scene to run is announced too.
void Announcements::everyFrame() {
  engine::Scene* scene = director_->getRunningScene();
  if (scene == lastScene_) return;
  lastScene_ = scene;
  say(screens::screenSentence(scene), true);
}

// Screen and focus sentences arrive with names true, match events and messages with false. An
// empty sentence never reaches the output.
void Announcements::say(const std::string& sentence, bool names) {
  if (!sentence.empty()) output_(sentence, names);
}

}  // namespace ludo_host
