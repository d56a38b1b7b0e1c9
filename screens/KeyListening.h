// KeyListening: the keyboard listener every menu and setup screen registers while it is on
// screen, handing released keys to the layer's own onKeyReleased, and the back key's click,
// which plays on the audio engine directly whatever the sound switch says.
// Depends on the engine core (EventDispatcher, EventListenerKeyboard, AudioEngine). Usage:
//   void MainScreen::onEnter() { engine::Layer::onEnter(); screens::listenForKeys(this); }
//   void MainScreen::onExit() { screens::stopListeningForKeys(this); engine::Layer::onExit(); }
#pragma once

namespace engine {
class Layer;
}

namespace screens {

// Registers a keyboard listener bound to the layer (it ends with the layer).
void listenForKeys(engine::Layer* layer);
// Removes every listener bound to the layer.
void stopListeningForKeys(engine::Layer* layer);
// "click.mp3" on the effect channel, not through the sound-effects switch.
void playBackKeyClick();

}  // namespace screens
