// Views and the resolution policies.
#include "engine/core/GLView.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Makes views, through an installed factory or as plain windowless ones, and maps window pixels to
// design units. A change of frame size or design size runs updateDesignResolution, which derives
// the scales, the effective design size and the viewport that the visible-area getters and both
// point conversions read. The factory and context attributes are function-local statics, so they
// are constructed on first use, whatever the start-up order.
GLView::Factory& factory() {
  static GLView::Factory f;
  return f;
}
GLContextAttrs& attrs() {
  static GLContextAttrs a;
  return a;
}
}  // namespace

GLView::GLView(const std::string& title) : title_(title) { updateDesignResolution(); }

GLView* GLView::create(const std::string& title) {
  // A factory's view is returned without an autorelease here, so the factory must see to that
  // itself; null falls back to a windowless view.
  GLView* v = factory() ? factory()(title) : nullptr;
  if (!v) {
    v = new GLView(title);
    v->autorelease();
  }
  return v;
}

GLView* GLView::createWindowless(const std::string& title) {
  GLView* v = new GLView(title);
  v->autorelease();
  return v;
}

GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
  GLView* v = create(title);
  v->setFrameSize(rect.size.width, rect.size.height);
  return v;
}

void GLView::setFactory(Factory f) { factory() = std::move(f); }
void GLView::setGLContextAttrs(const GLContextAttrs& a) { attrs() = a; }
GLContextAttrs GLView::getGLContextAttrs() { return attrs(); }

// Sizes are checked for what a size is, so that a number that is not one (NaN) is refused too.
void GLView::setFrameSize(float w, float h) {
  if (!(w > 0 && h > 0)) return;
  frameSize_ = Size(w, h);
  updateDesignResolution();
}

void GLView::setDesignResolutionSize(float w, float h, ResolutionPolicy policy) {
  if (!(w > 0 && h > 0)) return;
  requestedDesign_ = Size(w, h);
  policy_ = policy;
  updateDesignResolution();
}

void GLView::updateDesignResolution() {
  float fw = frameSize_.width, fh = frameSize_.height;
  float dw = requestedDesign_.width, dh = requestedDesign_.height;
  float sx = fw / dw, sy = fh / dh;
  designSize_ = requestedDesign_;
  switch (policy_) {
    case ResolutionPolicy::EXACT_FIT:
      break;
    case ResolutionPolicy::NO_BORDER:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      sx = sy = std::min(sx, sy);
      break;
    case ResolutionPolicy::FIXED_WIDTH:
      sy = sx;
      // A 1536 x 3000 frame over a 768 x 1024 design gives scale 2 and a design height of 1500.
      designSize_.height = fh / sx;
      break;
    case ResolutionPolicy::FIXED_HEIGHT:
      sx = sy;
      designSize_.width = fw / sy;
      break;
  }
  scaleX_ = sx;
  scaleY_ = sy;
  // The frame shows this much of the design, centred on it.
  float vw = fw / sx, vh = fh / sy;
  // With a 768 x 2048 frame and a 768 x 1024 design, NO_BORDER takes scale 2 and shows 384 units
  // from x = 192; SHOW_ALL takes scale 1 and starts at y = -512, leaving bars outside the design.
  viewport_ = Rect((designSize_.width - vw) / 2, (designSize_.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
  if (policy_ == ResolutionPolicy::NO_BORDER) return viewport_.size;
  return designSize_;
}

Vec2 GLView::getVisibleOrigin() const {
  if (policy_ == ResolutionPolicy::NO_BORDER) return viewport_.origin;
  return Vec2();
}

void GLView::setFrameOffset(float x, float y) {
  if (std::isfinite(x) && std::isfinite(y)) frameOffset_ = Vec2(x, y);
}

Vec2 GLView::frameToDesign(float px, float py) const {
  px -= frameOffset_.x;
  py -= frameOffset_.y;
  // Pixel y grows downwards and design y upwards, so y is measured from the frame's bottom edge:
  // with the default sizes, pixel y 0 becomes 1024.
  return Vec2(viewport_.origin.x + px / scaleX_,
              viewport_.origin.y + (frameSize_.height - py) / scaleY_);
}

Vec2 GLView::designToFrame(const Vec2& p) const {
  return Vec2(frameOffset_.x + (p.x - viewport_.origin.x) * scaleX_,
              frameOffset_.y + frameSize_.height - (p.y - viewport_.origin.y) * scaleY_);
}

}  // namespace engine
