// Sprite: a textured rectangle: a whole texture, a rectangle of one, or a sprite frame.
// Its content size is the rectangle's size; flips mirror the picture, not the children.
// Depends on: Node, Texture2D, SpriteFrame, the director's caches.
// Usage: auto* s = Sprite::create("coin.png"); s->setFlippedX(true);
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
 public:
  static Sprite* create();
  // Null (and a log line) when the file cannot be loaded.
  static Sprite* create(const std::string& file);
  static Sprite* create(const std::string& file, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithSpriteFrameName(const std::string& name);
  ~Sprite() override;
  Sprite* asSprite() override { return this; }

  bool init() override;
  bool initWithTexture(Texture2D* texture, const Rect& rect);

  // A new texture shows whole (the rectangle and content size follow it).
  void setTexture(Texture2D* texture);
  void setTexture(const std::string& file);
  Texture2D* getTexture() const { return texture_; }
  void setTextureRect(const Rect& rect);
  const Rect& getTextureRect() const { return rect_; }
  bool isTextureRectRotated() const { return rotated_; }
  void setSpriteFrame(SpriteFrame* frame);
  void setSpriteFrame(const std::string& name);
  // The frame last set (null when the sprite shows a plain texture).
  SpriteFrame* getSpriteFrame() const { return frame_; }
  void setFlippedX(bool on) { flippedX_ = on; }
  void setFlippedY(bool on) { flippedY_ = on; }
  bool isFlippedX() const { return flippedX_; }
  bool isFlippedY() const { return flippedY_; }
  // Additive blending (glows, particles drawn as sprites).
  void setAdditiveBlend(bool on) { additive_ = on; }
  bool isAdditiveBlend() const { return additive_; }

 protected:
  Sprite();

 private:
  void replaceTexture(Texture2D* texture);
  Texture2D* texture_ = nullptr;
  SpriteFrame* frame_ = nullptr;
  Rect rect_;
  bool rotated_ = false;
  bool flippedX_ = false;
  bool flippedY_ = false;
  bool additive_ = false;
};

}  // namespace engine
