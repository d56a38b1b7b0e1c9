// Sprites.
#include "engine/core/Sprite.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/SpriteFrameCache.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {
// The file's texture from the director's cache; null, with a log line, when it cannot be loaded.
Texture2D* load(const std::string& file) {
  Director* d = Director::getInstance();
  // Without a director there is no cache to ask, so this ends in the same null and log line as a
  // failed load.
  Texture2D* t = d ? d->getTextureCache()->addImage(file) : nullptr;
  if (!t) log("Sprite: cannot load \"%s\"", file.c_str());
  return t;
}
// Last step of the factories. A sprite that failed to initialise has no other holder yet, so it is
// deleted directly; a good one is autoreleased, so a caller that wants to keep it must retain it
// or hand it to something that does.
Sprite* finish(Sprite* s, bool ok) {
  if (!ok) {
    delete s;
    return nullptr;
  }
  s->autorelease();
  return s;
}
}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
  // The sprite holds one reference to the frame and a separate one to the texture, even when the
  // texture came from that frame, so both are given back.
  if (frame_) frame_->release();
  if (texture_) texture_->release();
}

bool Sprite::init() { return true; }

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
  if (!texture) return false;
  replaceTexture(texture);
  setTextureRect(rect);
  return true;
}

Sprite* Sprite::create() {
  Sprite* s = new Sprite();
  return finish(s, s->init());
}

Sprite* Sprite::create(const std::string& file) {
  Texture2D* t = load(file);
  return t ? createWithTexture(t) : nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
  Texture2D* t = load(file);
  return t ? createWithTexture(t, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* t) {
  if (!t) return nullptr;
  return createWithTexture(t, Rect(Vec2(), t->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* t, const Rect& rect) {
  Sprite* s = new Sprite();
  return finish(s, s->initWithTexture(t, rect));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  // setSpriteFrame does not check for a missing texture, so a frame without one is refused here.
  if (!frame || !frame->getTexture()) return nullptr;
  Sprite* s = new Sprite();
  s->setSpriteFrame(frame);
  return finish(s, true);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  Director* d = Director::getInstance();
  SpriteFrame* f = d ? d->getSpriteFrameCache()->getSpriteFrameByName(name) : nullptr;
  return f ? createWithSpriteFrame(f) : nullptr;
}

void Sprite::replaceTexture(Texture2D* texture) {
  // Setting the texture already held must leave its count alone. Otherwise the new one is retained
  // before the old one is released, as releasing may destroy the old one.
  if (texture == texture_) return;
  if (texture) texture->retain();
  if (texture_) texture_->release();
  texture_ = texture;
}

void Sprite::setTexture(Texture2D* texture) {
  // A plain texture takes the place of any frame, so getSpriteFrame() returns null afterwards and
  // the rotation taken from the frame is cleared too.
  if (frame_) {
    frame_->release();
    frame_ = nullptr;
  }
  replaceTexture(texture);
  rotated_ = false;
  setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) {
  // When loading fails the sprite keeps its present picture.
  if (Texture2D* t = load(file)) setTexture(t);
}

void Sprite::setTextureRect(const Rect& rect) {
  rect_ = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Retained before the old frame is released: when the same frame is set again, its count must
  // not reach zero in between.
  frame->retain();
  if (frame_) frame_->release();
  frame_ = frame;
  replaceTexture(frame->getTexture());
  rotated_ = frame->isRotated();
  rect_ = frame->getRect();
  // The node takes the size of the uncut picture: a 30 × 40 rectangle cut from a 64 × 64 original
  // gives a content size of 64 × 64, while rect_ stays 30 × 40. An original size of zero means
  // none is known, and the rectangle's size is used.
  setContentSize(frame->getOriginalSize().isZero() ? frame->getRect().size
                                                   : frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
  Director* d = Director::getInstance();
  SpriteFrame* f = d ? d->getSpriteFrameCache()->getSpriteFrameByName(name) : nullptr;
  if (f) setSpriteFrame(f);
}

}  // namespace engine
