// Announcements: what the desktop program tells a player who listens. It joins the three
// sources of sentences (the screen that opens, the element the keyboard focuses, the match's
// events) and hands each sentence to the outputs asked for: a line "announce: SENTENCE" on the
// standard output (--announce) and speech-dispatcher (--speak).
// Depends on the engine's KeyboardFocus and scheduler, screens/Spoken, the rule core's
// Announcer and GamePlay's match observer. Usage (after the game has launched):
//   Announcements a(director, focus, options.announce, options.speak);
#pragma once

#include <memory>
#include <string>

namespace engine {
class Director;
class KeyboardFocus;
class Scene;
}  // namespace engine

namespace ludo_host {

class SpeechDispatcher;
class MatchVoice;

class Announcements {
 public:
  // Nothing is said, watched or observed unless `print` or `speak` is on.
  Announcements(engine::Director* director, engine::KeyboardFocus* focus, bool print, bool speak);
  ~Announcements();
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;

  void say(const std::string& sentence);

 private:
  void everyFrame();
  engine::Director* director_;
  engine::KeyboardFocus* focus_;
  bool print_;
  std::unique_ptr<SpeechDispatcher> speech_;
  std::unique_ptr<MatchVoice> match_;
  engine::Scene* lastScene_ = nullptr;  // compared only
  bool on_ = false;
};

}  // namespace ludo_host
