// GLView: the window (or the stand-in for one) and the mapping from its pixels to design units.
// With ResolutionPolicy::FIXED_WIDTH the visible width is always the design width and the
// visible height follows the frame's aspect ratio. The plain GLView is windowless; a desktop
// backend subclasses it and installs a factory so GLView::create makes a real window.
// Depends on: Ref, Size, Rect. Usage: view->setDesignResolutionSize(768, 1024,
// ResolutionPolicy::FIXED_WIDTH);
#pragma once

#include <functional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Size.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

struct GLContextAttrs {
  int redBits = 8;
  int greenBits = 8;
  int blueBits = 8;
  int alphaBits = 8;
  int depthBits = 24;
  int stencilBits = 8;
};

class GLView : public Ref {
 public:
  using Factory = std::function<GLView*(const std::string& title)>;

  // Through the installed factory when there is one, else a windowless view; autoreleased.
  static GLView* create(const std::string& title);
  static GLView* createWithRect(const std::string& title, const Rect& rect);
  // Always windowless, whatever factory is installed (headless hosts); autoreleased.
  static GLView* createWindowless(const std::string& title);
  static void setFactory(Factory factory);
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  const std::string& getViewName() const { return title_; }
  virtual void setFrameSize(float width, float height);
  const Size& getFrameSize() const { return frameSize_; }
  virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The design size after the policy (for FIXED_WIDTH: design width × frame-derived height).
  Size getDesignResolutionSize() const { return designSize_; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const;
  Vec2 getVisibleOrigin() const;
  // Frame pixels per design unit.
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // The design-unit rectangle the frame shows (for a renderer's projection).
  Rect getViewPortRect() const { return viewport_; }
  // Where the frame starts in its window, in pixels from the top left (a letterboxed picture);
  // (0, 0) unless set.
  void setFrameOffset(float x, float y);
  Vec2 getFrameOffset() const { return frameOffset_; }
  // A window point (pixels, origin top left) in design units (origin bottom left).
  Vec2 frameToDesign(float px, float py) const;
  // The other way: a design point (origin bottom left) in window pixels (origin top left).
  Vec2 designToFrame(const Vec2& design) const;

  virtual bool isOpenGLReady() { return true; }
  virtual void end() { ended_ = true; }
  bool hasEnded() const { return ended_; }
  virtual void swapBuffers() {}
  virtual void pollEvents() {}
  virtual bool windowShouldClose() { return ended_; }

 protected:
  explicit GLView(const std::string& title);
  void updateDesignResolution();

 private:
  std::string title_;
  Size frameSize_{768, 1024};
  Vec2 frameOffset_;
  Size requestedDesign_{768, 1024};
  Size designSize_{768, 1024};
  ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
  float scaleX_ = 1, scaleY_ = 1;
  Rect viewport_{0, 0, 768, 1024};
  bool ended_ = false;
};

}  // namespace engine
