// SdlWindow: the desktop window and its OpenGL ES 2 context. Asks SDL for EGL (a GLES context
// through GLX fails on some X servers), RGBA 8 bits, depth 24, stencil 8, and can read the last
// frame back as RGBA pixels for screenshots and pixel tests.
// Depends on: SDL2, GLESv2. Usage:
//   SdlWindow w; if (w.open(options)) { ...draw...; w.swap(); }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {
namespace sdl {

struct WindowOptions {
  std::string title = "Ludo";
  int width = 432;
  int height = 768;
  bool hidden = false;  // an off-screen window for screenshots and tests
  bool resizable = true;
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8;
  bool vsync = true;
  // Shrinks the window (keeping its shape) when the desktop is too small to show it whole.
  bool fitToDisplay = false;
  bool fullscreen = false;  // the whole screen, at the desktop's own resolution
  // The smallest size a person can drag the window to (0: no limit).
  int minWidth = 0, minHeight = 0;
};

class SdlWindow {
 public:
  SdlWindow() = default;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow();

  // Initialises SDL video and opens the window with a current context. false (and a log line
  // naming SDL's error) when there is no display or no context.
  [[nodiscard]] bool open(const WindowOptions& options);
  void close();
  bool isOpen() const { return window_ != nullptr; }

  void swap();
  // Size of the drawable in pixels.
  void drawableSize(int* width, int* height) const;
  // The back buffer as RGBA, top row first.
  [[nodiscard]] bool readPixels(std::vector<uint8_t>* rgba, int* width, int* height) const;

  // Switches between a fullscreen window (at the desktop's resolution) and the window it was;
  // false when SDL refuses. A hidden window takes the screen's size instead.
  bool setFullscreen(bool on);
  bool isFullscreen() const;
  // The window's icon, from RGBA pixels (top row first); false when SDL refuses it.
  bool setIcon(const std::vector<uint8_t>& rgba, int width, int height);

  int stencilBits() const { return stencilBits_; }
  // GL_RENDERER and GL_VERSION of the context, for logs and benchmark labels.
  std::string rendererName() const;
  SDL_Window* handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  int stencilBits_ = 0;
  bool hiddenFullscreen_ = false;  // a hidden window at the screen's size
  int windowedW_ = 0, windowedH_ = 0;
  bool ownsVideo_ = false;
};

// Writes RGBA pixels (top row first) as a PNG file; false when it cannot.
[[nodiscard]] bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width,
                            int height);

}  // namespace sdl
}  // namespace engine
