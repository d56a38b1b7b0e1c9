// SdlGLView: the engine's view backed by the desktop window. Maps the window's pixels to design
// units (through the GLView base), swaps the window's buffers and closes with the director.
// Depends on: engine/core (GLView), SdlWindow. Usage:
//   auto* view = SdlGLView::create(&window, "Game_Name"); director->setOpenGLView(view);
#pragma once

#include <string>

#include "engine/core/GLView.h"
#include "engine/sdl/Letterbox.h"

namespace engine {
namespace sdl {

class SdlWindow;

class SdlGLView : public GLView {
 public:
  // Autoreleased; the frame size is the window's drawable size.
  static SdlGLView* create(SdlWindow* window, const std::string& title);

  bool isOpenGLReady() override;
  void swapBuffers() override;
  // Follows a window that changed size: the frame is the whole drawable.
  void syncFrameSize();
  // The frame is this rectangle of the window (a letterboxed picture).
  void applyFrame(const FrameRect& rect);
  SdlWindow* window() const { return window_; }

 private:
  SdlGLView(SdlWindow* window, const std::string& title) : GLView(title), window_(window) {}
  SdlWindow* window_;
};

}  // namespace sdl
}  // namespace engine
