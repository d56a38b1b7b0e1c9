// KeyListening: see KeyListening.h.
#include "screens/KeyListening.h"

#include "engine/Engine.h"

namespace screens {

// Ties a keyboard listener to the layer's place in the scene graph and passes released keys on;
// the lambda keeps a bare layer pointer, so the listener must not outlive the layer it is bound
// to.
void listenForKeys(engine::Layer* layer) {
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [layer](engine::KeyCode code, engine::Event* event) {
    layer->onKeyReleased(code, event);
  };
  engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
      keys, layer);
}

void stopListeningForKeys(engine::Layer* layer) {
  engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(layer);
}

void playBackKeyClick() {
  engine::Director::getInstance()->getAudio()->playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);
}

}  // namespace screens
