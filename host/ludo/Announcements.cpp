// Announcements: see Announcements.h.
#include "host/ludo/Announcements.h"

#include <array>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/KeyboardFocus.h"
#include "host/ludo/SpeechDispatcher.h"
#include "rules/GamePlay.h"
#include "rules/core/Announcer.h"
#include "screens/Spoken.h"

namespace ludo_host {

// The match's events as sentences, the seats called by the names their plates show.
class MatchVoice : public ludo::Announcer {
 public:
  MatchVoice(engine::Director* director, Say say)
      : Announcer(std::move(say)), director_(director) {}
  // Reads the names at each match start, as the seats may be called differently from one match to
  // the next. Only direct children of the running scene are searched; a seat without a name found
  // keeps an empty string.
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

Announcements::Announcements(engine::Director* director, engine::KeyboardFocus* focus, bool print,
                             bool speak)
    : director_(director), focus_(focus), print_(print) {
  // Speech is opened first because its result decides whether anything else is set up. On failure
  // speech_ is reset, so a non-null speech_ means that open succeeded.
  if (speak) {
    speech_ = std::make_unique<SpeechDispatcher>();
    std::string why;
    if (speech_->open(&why)) {
      engine::log("speech: speaking through speech-dispatcher");
    } else {
      engine::log("speech: %s; nothing is spoken", why.c_str());
      speech_.reset();
    }
  }
  // With speech asked for but not available, and print off, on_ stays false: no hook is installed
  // and the destructor leaves the shared ones alone.
  on_ = print_ || speech_;
  if (!on_ || !director_) return;
  if (focus_)
    focus_->setOnFocus([this](const engine::FocusTarget& t) { say(screens::focusSentence(t)); });
  match_ = std::make_unique<MatchVoice>(director_, [this](const std::string& s) { say(s); });
  GamePlay::setMatchObserver(match_.get());
  // Registered under this object's address, the same key the destructor uses to unschedule it.
  director_->getScheduler()->scheduleUpdate(
      this, [this](float) { everyFrame(); }, false);
}

// Runs before the members are destroyed, so GamePlay loses its pointer to match_ while that object
// is still alive. The director and focus must still exist here.
Announcements::~Announcements() {
  if (!on_ || !director_) return;
  director_->getScheduler()->unscheduleUpdate(this);
  GamePlay::setMatchObserver(nullptr);
  if (focus_) focus_->setOnFocus(nullptr);
}

// Polls once a frame and compares addresses; the stored scene is never dereferenced later, so it
// may already be gone.
void Announcements::everyFrame() {
  engine::Scene* scene = director_->getRunningScene();
  if (scene == lastScene_) return;
  lastScene_ = scene;
  say(screens::screenSentence(scene));
}

void Announcements::say(const std::string& sentence) {
  if (sentence.empty()) return;
  if (print_) {
    std::printf("announce: %s\n", sentence.c_str());
    // Standard output into a pipe is normally buffered in blocks; flushing lets a reader get each
    // sentence as it happens.
    std::fflush(stdout);
  }
  if (speech_) speech_->say(sentence);
}

}  // namespace ludo_host
