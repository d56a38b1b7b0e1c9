// Menu items and image buttons.
#include "engine/core/MenuItem.h"

#include "engine/core/Director.h"
#include "engine/core/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrame.h"

namespace engine {

// Two flags in MenuItem, enabled and selected, hold a button's state, and MenuItemImage turns them
// into the one child picture that shows. A Menu drives the item: it calls selected() on a press,
// unselected() when the touch leaves or ends, then activate() if the touch ended on the item. The
// image class overrides the state changes, calling the base first so that updateImages() reads the
// new flags.
MenuItem::MenuItem() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

MenuItem* MenuItem::create(const Callback& cb) {
  MenuItem* m = new MenuItem();
  m->callback_ = cb;
  m->autorelease();
  return m;
}

void MenuItem::setEnabled(bool on) {
  enabled_ = on;
  // The call is virtual, so an image button also runs its own unselected() here. Without it a
  // button disabled in mid-press would still count as selected when enabled again.
  if (!on && selected_) unselected();
}
void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may replace the scene, which frees this item after the step; keep it for now.
  retain();
  // A local copy, since the callback may call setCallback() on this item and so destroy the
  // function object while it runs.
  Callback cb = callback_;
  cb(this);
  release();
}

Rect MenuItem::rect() const {
  return getNodeToWorldTransform().apply(
      Rect(0, 0, getContentSize().width, getContentSize().height));
}

// --- MenuItemImage --------------------------------------------------------------------------

MenuItemImage* MenuItemImage::create() {
  MenuItemImage* m = new MenuItemImage();
  m->autorelease();
  return m;
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const Callback& cb) {
  return create(normal, selected, std::string(), cb);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& cb) {
  Sprite* n = Sprite::create(normal);
  if (!n) return nullptr;
  Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
  Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
  return createWithSprites(n, s, d, cb);
}

MenuItemImage* MenuItemImage::createWithSprites(Node* normal, Node* selected, Node* disabled,
                                                const Callback& cb) {
  MenuItemImage* m = new MenuItemImage();
  m->setCallback(cb);
  m->setNormalImage(normal);
  m->setSelectedImage(selected);
  m->setDisabledImage(disabled);
  m->autorelease();
  return m;
}

void MenuItemImage::replace(Node*& slot, Node* image) {
  // Setting the same node again must not reach removeChild(), which would clean it up and could
  // free it before it is added back.
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    // With anchor and position both at zero the picture's lower corner lies on the item's own, so
    // picture and touch box coincide.
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(0, 0));
    addChild(image);
  }
}

void MenuItemImage::setNormalImage(Node* image) {
  replace(normal_, image);
  // A null picture leaves the previous size, and with it the touch area, in place.
  if (normal_) setContentSize(normal_->getContentSize());
  updateImages();
}
void MenuItemImage::setSelectedImage(Node* image) {
  replace(selected_, image);
  updateImages();
}
void MenuItemImage::setDisabledImage(Node* image) {
  replace(disabled_, image);
  updateImages();
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* f) {
  setNormalImage(Sprite::createWithSpriteFrame(f));
}
void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* f) {
  setSelectedImage(Sprite::createWithSpriteFrame(f));
}
void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* f) {
  setDisabledImage(Sprite::createWithSpriteFrame(f));
}

void MenuItemImage::updateImages() {
  // The normal picture is the fallback: a disabled item without a disabled picture, or a pressed
  // one without a selected picture, keeps showing it.
  Node* shown = normal_;
  if (!isEnabled() && disabled_)
    shown = disabled_;
  else if (isEnabled() && isSelected() && selected_)
    shown = selected_;
  for (Node* n : {normal_, selected_, disabled_})
    if (n) n->setVisible(n == shown);
}

void MenuItemImage::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  updateImages();
}
void MenuItemImage::selected() {
  MenuItem::selected();
  updateImages();
}
void MenuItemImage::unselected() {
  MenuItem::unselected();
  updateImages();
}

}  // namespace engine
