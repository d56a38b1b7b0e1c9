// WebGLView: the engine's view backed by the page's canvas: maps canvas pixels to design units
// (through the GLView base). The browser presents each frame itself when the animation-frame
// callback returns, so swapping does nothing.
// Depends on: engine/core (GLView), WebCanvas. Usage:
//   director->setOpenGLView(WebGLView::create(&canvas, "Game_Name"));
#pragma once

#include <string>

#include "engine/core/GLView.h"

namespace engine {
namespace web {

class WebCanvas;

class WebGLView : public GLView {
 public:
  // Autoreleased; the frame size is the canvas's drawing-buffer size.
  static WebGLView* create(WebCanvas* canvas, const std::string& title);
  bool isOpenGLReady() override;

 private:
  WebGLView(WebCanvas* canvas, const std::string& title) : GLView(title), canvas_(canvas) {}
  WebCanvas* canvas_;
};

}  // namespace web
}  // namespace engine
