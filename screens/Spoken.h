// Spoken: what the screens say to a player who listens: the name of each screen as it opens,
// and the focused element as the keyboard reaches it ("Play, button", "Speed 60 percent,
// slider", "6 Coin gives also another turn: on, switch"), read from the element's name and
// the settings it shows. Plain sentences; the host decides how to say them.
// Depends on the engine's KeyboardFocus targets, the screens and GameController (what a seat,
// board or rule is set to). Usage:
//   focus.setOnFocus([](const engine::FocusTarget& t) { say(screens::focusSentence(t)); });
#pragma once

#include <string>

namespace engine {
class Scene;
struct FocusTarget;
}  // namespace engine

namespace screens {

// "Main menu.", "Game setup. ...", ...; empty for a scene that is none of the game's screens.
std::string screenSentence(engine::Scene* scene);
// The focused element, its state and its kind.
std::string focusSentence(const engine::FocusTarget& target);

}  // namespace screens
