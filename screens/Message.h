// Message: a short line on the screen that says why a tap did nothing ("Type a name first.").
// It stands on a dark band in the lower part of the screen, above everything the screen draws,
// stays three seconds and fades out in half a second; a new message replaces the one shown.
// Each message is also handed to the listener (the hosts announce it).
// Depends on the engine core (Label, DrawNode, actions). Usage:
//   screens::showMessage(this, "Choose at least one human and two seats.");
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace screens {

// Shown on `screen` (a screen's layer); the node is named "message".
void showMessage(engine::Node* screen, const std::string& text);
// On the running scene's first layer, where there is one.
void showMessageOnRunningScreen(const std::string& text);
// Called with every message shown (null: nobody).
void setMessageListener(std::function<void(const std::string&)> listener);

// How long a message stays before it fades, and the fade, in seconds.
constexpr float kMessageSeconds = 3.0f;
constexpr float kMessageFadeSeconds = 0.5f;

}  // namespace screens
