// ScreenLayout: the pictures and buttons the layout tables are built from.
#include "screens/ScreenLayout.h"

namespace screens {

// Engine create calls return null for a file that won't load; the empty sprite lets callers set
// opacity, position or children without a null test.
engine::Sprite* pictureOrEmpty(const std::string& file) {
  if (engine::Sprite* sprite = engine::Sprite::create(file)) return sprite;
  return engine::Sprite::create();
}

void setButtonPictures(engine::MenuItemImage* item, const std::string& file, Pressed pressed) {
  // Two separate sprites from one file, because each becomes its own child of the item and only
  // the pressed one may be dimmed.
  engine::Sprite* normal = pictureOrEmpty(file);
  engine::Sprite* down = pictureOrEmpty(file);
  if (pressed == Pressed::kDim150 || pressed == Pressed::kDim150Mirrored) down->setOpacity(150);
  if (pressed == Pressed::kDim200) down->setOpacity(200);
  // Both pictures are flipped, otherwise the arrow would turn round while it is held down.
  if (pressed == Pressed::kDim150Mirrored) {
    normal->setFlippedX(true);
    down->setFlippedX(true);
  }
  item->setNormalImage(normal);
  item->setSelectedImage(down);
}

engine::MenuItemImage* addButton(engine::Node* parent, const std::string& file, Pressed pressed,
                                 const engine::MenuItem::Callback& action, int z) {
  engine::MenuItemImage* item = engine::MenuItemImage::create();
  setButtonPictures(item, file, pressed);
  item->setCallback(action);
  engine::Menu* menu = engine::Menu::createWithItem(item);
  menu->setPosition(0, 0);
  // z orders the menu among the parent's children, since the item itself is inside the menu.
  parent->addChild(menu, z);
  return item;
}

}  // namespace screens
