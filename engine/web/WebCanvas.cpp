// WebCanvas: see WebCanvas.h.
#include "engine/web/WebCanvas.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"

namespace engine {
namespace web {

namespace {

EM_BOOL onContext(int type, const void*, void* self) {
  // Registered for both the lost and the restored event, so the type tells them apart.
  static_cast<WebCanvas*>(self)->contextEvent(type == EMSCRIPTEN_EVENT_WEBGLCONTEXTRESTORED);
  // Taking the lost event (its default prevented) is what lets the browser restore the context.
  return EM_TRUE;
}

}  // namespace

WebCanvas::~WebCanvas() {
  // An empty selector means open() was never called, so there is nothing to undo. Otherwise the
  // callbacks go before the context does, since they hold a raw pointer to this object.
  if (selector_.empty()) return;
  emscripten_set_webglcontextlost_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
  emscripten_set_webglcontextrestored_callback(selector_.c_str(), nullptr, EM_FALSE, nullptr);
  if (context_) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::onContextLost(std::function<void()> lost, std::function<void()> restored) {
  // The handlers are read only when an event arrives, so they may be set before or after open(),
  // and either may be empty.
  lostHandler_ = std::move(lost);
  restoredHandler_ = std::move(restored);
}

void WebCanvas::contextEvent(bool restored) {
  // Drops an event that changes nothing: a restore while lost_ is false compares true with true,
  // and a second loss compares false with false. Each handler thus runs once per change.
  if (restored == !lost_) return;
  lost_ = !restored;
  if (restored) {
    // Must come before the handler, whose GL calls go to the current context.
    emscripten_webgl_make_context_current(context_);
    log("canvas: the WebGL context is back; drawing again");
    if (restoredHandler_) restoredHandler_();
  } else {
    log("canvas: the WebGL context was lost; drawing stops until the browser gives it back");
    if (lostHandler_) lostHandler_();
  }
}

bool WebCanvas::open(const std::string& selector, int width, int height) {
  selector_ = selector;
  emscripten_set_canvas_element_size(selector_.c_str(), width, height);
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.alpha = true;
  attrs.depth = true;
  attrs.stencil = true;
  attrs.antialias = false;
  attrs.premultipliedAlpha = false;
  attrs.preserveDrawingBuffer = true;
  attrs.majorVersion = 1;
  attrs.minorVersion = 0;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(selector_.c_str(), &attrs);
  // A valid handle is positive; zero or a negative value is an error. context_ then stays 0, so
  // isOpen() is false.
  if (context <= 0) {
    log("canvas: the browser gives no WebGL context on %s (%d)", selector_.c_str(),
        static_cast<int>(context));
    return false;
  }
  context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  emscripten_set_webglcontextlost_callback(selector_.c_str(), this, EM_FALSE, onContext);
  emscripten_set_webglcontextrestored_callback(selector_.c_str(), this, EM_FALSE, onContext);
  GLint bits = 0;
  // The stencil attribute is only a request, so the bits really granted are read back, which needs
  // the context to be current.
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  stencilBits_ = bits;
  if (bits < 8) log("canvas: the stencil has %d bits; clipping nests less deeply", bits);
  return true;
}

void WebCanvas::drawableSize(int* width, int* height) const {
  *width = 0;
  *height = 0;
  // Without a context both sizes stay 0.
  if (context_) emscripten_webgl_get_drawing_buffer_size(context_, width, height);
}

std::string WebCanvas::rendererName() const {
  if (!context_) return "";
  // glGetString may return null, for instance on a lost context; "?" then stands in, as building a
  // string from null is undefined.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", " + (version ? version : "?");
}

}  // namespace web
}  // namespace engine
