// ScreenLayout: a screen's fixed elements as one table, in the order they are added, and the one
// loop that builds them. An element with an action is an image button alone in a menu of its
// own at the parent's origin (so its position is its position in the parent); one without is a
// plain picture. Behaviour stays in the screen's named methods: the table only names them.
//
// A picture that cannot be loaded leaves an empty picture in its place (and the texture cache's
// log line), never a missing node, so a screen's fields are always set.
//
// Depends on the engine core (Sprite, Menu, MenuItemImage). Usage:
//   const std::vector<screens::Element<MainScreen>> table = {
//       {"play", "play.png", {W / 2, H / 2}, {1, 1}, 0, -1, &MainScreen::playClicked}};
//   screens::Built built = screens::buildLayout(this, this, table);
//   playItem = built.button("play");
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace screens {

// How a button's pressed picture looks beside its normal one.
enum class Pressed {
  kSame,            // the same file as it is
  kDim150,          // the same file at opacity 150
  kDim200,          // the same file at opacity 200
  kDim150Mirrored,  // mirrored left to right (both pictures), pressed at opacity 150
};

template <class Screen>
struct Element {
  std::string name;     // how the screen (and a test) finds the node
  std::string picture;  // the picture; a button's normal picture
  engine::Vec2 position;
  engine::Vec2 scale{1, 1};  // x and y
  int z = 0;
  int tag = -1;
  void (Screen::*action)(engine::Ref*) = nullptr;  // null: a plain picture
  Pressed pressed = Pressed::kSame;
  engine::Vec2 anchor{0.5f, 0.5f};
};

// The nodes a layout made, by element name.
struct Built {
  std::map<std::string, engine::Node*> nodes;
  engine::Node* node(const std::string& name) const {
    auto it = nodes.find(name);
    return it == nodes.end() ? nullptr : it->second;
  }
  engine::Sprite* sprite(const std::string& name) const {
    return dynamic_cast<engine::Sprite*>(node(name));
  }
  engine::MenuItemImage* button(const std::string& name) const {
    return dynamic_cast<engine::MenuItemImage*>(node(name));
  }
};

// The picture of a file, or an empty one when it cannot be loaded.
engine::Sprite* pictureOrEmpty(const std::string& file);

// Gives a button its normal and pressed pictures from one file, the pressed one looking as
// `pressed` says.
void setButtonPictures(engine::MenuItemImage* item, const std::string& file, Pressed pressed);

// An image button alone in a menu of its own, the menu at the parent's origin.
engine::MenuItemImage* addButton(engine::Node* parent, const std::string& file, Pressed pressed,
                                 const engine::MenuItem::Callback& action, int z = 0);

template <class Screen>
Built buildLayout(Screen* screen, engine::Node* parent, const std::vector<Element<Screen>>& table) {
  Built built;
  for (const Element<Screen>& e : table) {
    engine::Node* node = nullptr;
    if (e.action != nullptr) {
      auto action = e.action;
      node = addButton(
          parent, e.picture, e.pressed,
          [screen, action](engine::Ref* sender) { (screen->*action)(sender); }, e.z);
    } else {
      node = pictureOrEmpty(e.picture);
      parent->addChild(node, e.z);
    }
    node->setName(e.name);
    node->setTag(e.tag);
    node->setAnchorPoint(e.anchor);
    node->setPosition(e.position);
    node->setScaleX(e.scale.x);
    node->setScaleY(e.scale.y);
    built.nodes[e.name] = node;
  }
  return built;
}

}  // namespace screens
