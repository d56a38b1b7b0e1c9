// Sprite frames.
#include "engine/core/SpriteFrame.h"

#include "engine/core/Texture2D.h"

namespace engine {

// Builds autoreleased frames that each hold one reference on their texture. Both factories end in
// the longer one; a plain rectangle passes as unrotated, with its own size as the original size.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect) {
  return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
  SpriteFrame* f = new SpriteFrame();
  f->setTexture(texture);
  f->rect_ = rect;
  f->rotated_ = rotated;
  f->offset_ = offset;
  f->originalSize_ = originalSize;
  f->autorelease();
  return f;
}

SpriteFrame::~SpriteFrame() {
  if (texture_) texture_->release();
}

void SpriteFrame::setTexture(Texture2D* texture) {
  // Retaining before releasing keeps the texture alive when the same one is set again.
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

}  // namespace engine
