// MenuItemImage: an image button: normal, selected (while pressed) and disabled pictures,
// each a child node; the item's size is the normal picture's.
// Depends on: MenuItem, Sprite. Usage: MenuItemImage::create("play.png", "play_on.png", cb);
#pragma once

#include <string>

#include "engine/core/MenuItem.h"

namespace engine {

class MenuItemImage : public MenuItem {
 public:
  static MenuItemImage* create();
  // Null when the normal picture cannot be loaded; a missing selected picture shows the normal one.
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const Callback& callback = Callback());
  static MenuItemImage* create(const std::string& normal, const std::string& selected,
                               const std::string& disabled, const Callback& callback = Callback());
  static MenuItemImage* createWithSprites(Node* normal, Node* selected, Node* disabled,
                                          const Callback& callback = Callback());

  void setNormalImage(Node* image);
  void setSelectedImage(Node* image);
  void setDisabledImage(Node* image);
  Node* getNormalImage() const { return normal_; }
  Node* getSelectedImage() const { return selected_; }
  Node* getDisabledImage() const { return disabled_; }
  void setNormalSpriteFrame(class SpriteFrame* frame);
  void setSelectedSpriteFrame(class SpriteFrame* frame);
  void setDisabledSpriteFrame(class SpriteFrame* frame);

  void setEnabled(bool on) override;
  void selected() override;
  void unselected() override;

 protected:
  MenuItemImage() = default;

 private:
  void replace(Node*& slot, Node* image);
  void updateImages();
  Node* normal_ = nullptr;
  Node* selected_ = nullptr;
  Node* disabled_ = nullptr;
};

}  // namespace engine
