// Announcements: what a host tells a player who listens. It joins the three sources of
// sentences (the screen that opens, the element the keyboard focuses, the match's events) and
// hands each sentence to the host's output: the desktop prints and speaks them, the page writes
// them into its live region and labels its canvas with the focused element.
// Depends on the engine's KeyboardFocus and scheduler, screens/Spoken, the rule core's
// Announcer and GamePlay's match observer. Usage (once the director is set up):
//   Announcements a(director, focus, [](const std::string& s, bool names) { ... });
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Director;
class KeyboardFocus;
class Scene;
}  // namespace engine

namespace ludo_host {

class MatchVoice;

class Announcements {
 public:
  // `names`: the sentence names what the player is on now, the screen that has just opened or
  // the element the keyboard has just reached (the page labels its canvas with it).
  using Output = std::function<void(const std::string& sentence, bool names)>;
  Announcements(engine::Director* director, engine::KeyboardFocus* focus, Output output);
  ~Announcements();
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;

 private:
  void everyFrame();
  void say(const std::string& sentence, bool names);
  engine::Director* director_;
  engine::KeyboardFocus* focus_;
  Output output_;
  std::unique_ptr<MatchVoice> match_;
  engine::Scene* lastScene_ = nullptr;  // compared only
};

}  // namespace ludo_host
