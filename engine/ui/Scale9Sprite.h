// Scale9Sprite: a picture stretched to any size by nine slices: the corners keep their size,
// the edges stretch along one axis and the centre along both. The cap insets are the middle
// slice (in texture pixels, relative to the picture); without them the picture is cut in thirds.
// Depends on: engine/core (Node, Texture2D, SpriteFrame, texture cache). Usage:
//   auto* bg = Scale9Sprite::create("name-plate.png"); bg->setContentSize(Size(550, 65));
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
  static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& textureRect);
  ~Scale9Sprite() override;

  Texture2D* getTexture() const { return texture_; }
  const Rect& getTextureRect() const { return rect_; }
  void setCapInsets(const Rect& insets);
  // The middle slice in texture pixels relative to the rect; never empty.
  Rect getCapInsets() const;
  void setPreferredSize(const Size& size) { setContentSize(size); }
  Size getOriginalSize() const { return rect_.size; }

  // The nine destination rectangles (in node coordinates) and their texture rectangles (in
  // texture pixels), bottom row first. Slices of zero size are kept so indices stay fixed.
  struct Slice {
    Rect dest;
    Rect source;
  };
  void slices(Slice out[9]) const;

 private:
  bool initWithTexture(Texture2D* texture, const Rect& rect);
  Texture2D* texture_ = nullptr;
  Rect rect_;
  Rect insets_;
  bool hasInsets_ = false;
};

}  // namespace engine
