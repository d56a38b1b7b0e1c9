// WebGLView: see WebGLView.h.
#include "engine/web/WebGLView.h"

#include "engine/web/WebCanvas.h"

namespace engine {
namespace web {

// Takes the buffer size once, at creation. A null canvas or a zero side leaves the base class's
// frame size alone, and with a null canvas isOpenGLReady() stays false.
WebGLView* WebGLView::create(WebCanvas* canvas, const std::string& title) {
  auto* view = new WebGLView(canvas, title);
  int w = 0, h = 0;
  if (canvas) canvas->drawableSize(&w, &h);
  if (w > 0 && h > 0) view->setFrameSize(static_cast<float>(w), static_cast<float>(h));
  view->autorelease();
  return view;
}

bool WebGLView::isOpenGLReady() { return canvas_ && canvas_->isOpen(); }

}  // namespace web
}  // namespace engine
