// WindowFit: keeps the game's picture whole in a window of any shape. The shape the screens
// are laid out for is chosen once, at launch, from the window's own (kept between 3:4 and
// 9:16, see engine/sdl/Letterbox.h); whenever the window changes size, goes fullscreen or comes
// back, the picture is scaled to the largest rectangle of that shape the window holds, centred,
// with black bars around it, and the view maps window points through the same rectangle, so
// every screen stays whole and taps land where things are drawn.
// Depends on: engine/sdl (SdlWindow, SdlGLView, Letterbox), engine/gl (GlRenderer). Usage:
//   WindowFit fit(&window, &renderer); fit.setView(view); on a resize: fit.apply();
#pragma once

namespace engine {
namespace gl {
class GlRenderer;
}
namespace sdl {
class SdlWindow;
class SdlGLView;
}  // namespace sdl
}  // namespace engine

namespace ludo_host {

// The smallest window a person can drag the game to: the screens stay readable at 3:4.
constexpr int kMinWindowWidth = 288;
constexpr int kMinWindowHeight = 384;

class WindowFit {
 public:
  // The shape is the window's as it is now.
  WindowFit(engine::sdl::SdlWindow* window, engine::gl::GlRenderer* renderer);
  void setView(engine::sdl::SdlGLView* view) { view_ = view; }
  double aspect() const { return aspect_; }
  // Lays the picture into the window as the window is now.
  void apply();
  // Fullscreen on or off, then lays the picture into the new window.
  void toggleFullscreen();

 private:
  engine::sdl::SdlWindow* window_;
  engine::gl::GlRenderer* renderer_;
  engine::sdl::SdlGLView* view_ = nullptr;
  double aspect_;
};

}  // namespace ludo_host
