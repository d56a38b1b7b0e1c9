// NodeProbe: reading the match screen's node tree back in tests: which picture a node shows,
// the buttons of a layer's menus, the first node of a type below another.
//
// Depends on the engine core. Usage: `EXPECT_TRUE(shows(item->getNormalImage(), "home.png"));`
#pragma once

#include <string>
#include <vector>

#include "engine/Engine.h"

// Whether the node is a sprite showing the picture file.
inline bool shows(const engine::Node* node, const std::string& file) {
  auto* sprite = dynamic_cast<const engine::Sprite*>(node);
  return sprite && sprite->getTexture() &&
         sprite->getTexture() == engine::Director::getInstance()->getTextureCache()->addImage(file);
}

// The image buttons of the menus that are children of the layer, in the order they are drawn.
inline std::vector<engine::MenuItemImage*> buttonsOf(const engine::Node* layer) {
  std::vector<engine::MenuItemImage*> found;
  for (engine::Node* child : layer->getChildren())
    if (dynamic_cast<engine::Menu*>(child))
      for (engine::Node* item : child->getChildren())
        if (auto* button = dynamic_cast<engine::MenuItemImage*>(item)) found.push_back(button);
  return found;
}

// The button of the layer's menus standing at the point (null when there is none).
inline engine::MenuItemImage* buttonAt(const engine::Node* layer, engine::Vec2 at) {
  for (engine::MenuItemImage* button : buttonsOf(layer))
    if (button->getPosition().distance(at) < 1e-3f) return button;
  return nullptr;
}

// The first node of type T in the subtree, the node itself included.
template <typename T>
T* findBelow(engine::Node* node) {
  if (auto* hit = dynamic_cast<T*>(node)) return hit;
  for (engine::Node* child : node->getChildren())
    if (T* hit = findBelow<T>(child)) return hit;
  return nullptr;
}
