// SdlWindow: see SdlWindow.h.
#include "engine/sdl/SdlWindow.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

// Present only in a sanitizer build; null otherwise.
extern "C" void __lsan_disable() __attribute__((weak));  // NOLINT(bugprone-reserved-identifier)
extern "C" void __lsan_enable() __attribute__((weak));   // NOLINT(bugprone-reserved-identifier)

namespace engine {
namespace sdl {

namespace {
// The system libraries behind a window (the session bus, the GL driver) keep a few small
// allocations for the life of the process; the leak checker is told to look away from them
// while the window and its context are made, so it still sees every leak of our own.
class SystemAllocations {
 public:
  SystemAllocations() {
    if (__lsan_disable) __lsan_disable();
  }
  ~SystemAllocations() {
    if (__lsan_enable) __lsan_enable();
  }
  SystemAllocations(const SystemAllocations&) = delete;
  SystemAllocations& operator=(const SystemAllocations&) = delete;
};
}  // namespace

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const WindowOptions& o) {
  close();
  SystemAllocations quiet;
  // Mesa writes its shader cache from a thread of its own that may still be finishing when the
  // process exits, and the leak checker of a sanitizer build cannot stop a thread that is
  // ending. Our one small shader compiles in no time, so such a build does without the cache.
  if (__lsan_disable) setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  // Mouse and touch are kept apart: each comes through its own events exactly once.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    engine::log("window: no display: %s", SDL_GetError());
    return false;
  }
  ownsVideo_ = true;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, o.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, o.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, o.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, o.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, o.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No high-DPI drawable: window points and pixels stay one to one, so touches map simply.
  Uint32 flags = SDL_WINDOW_OPENGL;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (o.fullscreen && !o.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int width = o.width, height = o.height;
  SDL_Rect usable;
  if (o.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0 && (width > usable.w || height > usable.h)) {
    // Leave room for the window's frame.
    const double k = std::min(usable.w * 0.95 / width, usable.h * 0.9 / height);
    width = std::max(1, static_cast<int>(width * k));
    height = std::max(1, static_cast<int>(height * k));
  }
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) {
    engine::log("window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
    close();
    return false;
  }
  if (o.minWidth > 0 && o.minHeight > 0) SDL_SetWindowMinimumSize(window_, o.minWidth, o.minHeight);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    engine::log("window: no OpenGL ES 2 context: %s", SDL_GetError());
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  if (o.fullscreen && o.hidden) setFullscreen(true);
  if (SDL_GL_SetSwapInterval(o.vsync ? 1 : 0) != 0 && o.vsync) {
    SDL_GL_SetSwapInterval(0);  // the host paces frames itself when there is no vsync
  }
  GLint bits = 0;
  glGetIntegerv(GL_STENCIL_BITS, &bits);
  stencilBits_ = bits;
  if (bits < o.stencilBits) {
    engine::log("window: asked for %d stencil bits, got %d", o.stencilBits, bits);
  }
  return true;
}

void SdlWindow::close() {
  SystemAllocations quiet;
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

void SdlWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void SdlWindow::drawableSize(int* width, int* height) const {
  *width = 0;
  *height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, width, height);
}

bool SdlWindow::readPixels(std::vector<uint8_t>* rgba, int* width, int* height) const {
  if (!window_) return false;
  int w = 0, h = 0;
  drawableSize(&w, &h);
  if (w <= 0 || h <= 0) return false;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  if (glGetError() != GL_NO_ERROR) return false;
  rgba->resize(bottomUp.size());
  const size_t row = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y) {
    std::memcpy(rgba->data() + static_cast<size_t>(y) * row,
                bottomUp.data() + static_cast<size_t>(h - 1 - y) * row, row);
  }
  *width = w;
  *height = h;
  return true;
}

bool SdlWindow::setFullscreen(bool on) {
  if (!window_) return false;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) == 0) {
    return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  }
  // A hidden window (screenshots and scripts) is never shown, and without a window manager an
  // X server does not make it fullscreen: it takes the screen's size instead, which is what a
  // fullscreen window is, and its own size back.
  if (on == hiddenFullscreen_) return true;
  if (on) {
    SDL_Rect screen;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) return false;
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    SDL_SetWindowSize(window_, screen.w, screen.h);
  } else {
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
  }
  hiddenFullscreen_ = on;
  // The GL surface takes the window's new size at a swap.
  swap();
  return true;
}

bool SdlWindow::isFullscreen() const {
  return window_ &&
         (hiddenFullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

bool SdlWindow::setIcon(const std::vector<uint8_t>& rgba, int width, int height) {
  if (!window_ || width <= 0 || height <= 0 ||
      rgba.size() < static_cast<size_t>(width) * height * 4) {
    return false;
  }
  // The bytes stay ours: SDL copies the picture into the window manager's form.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
  return true;
}

std::string SdlWindow::rendererName() const {
  if (!context_) return "";
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(r ? r : "?") + " (" + (v ? v : "?") + ")";
}

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    return false;
  }
  // The whole file is made in memory first, so only plain writes can fail on the way out.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    engine::log("screenshot: cannot encode %s: %s", path.c_str(), image.message);
    return false;
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
    engine::log("screenshot: cannot encode %s: %s", path.c_str(), image.message);
    return false;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    engine::log("screenshot: cannot write %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  size_t done = 0;
  int error = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, bytes.data() + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  // A full disk may only show at the flush or the close.
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (error == 0 && regular && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    engine::log("screenshot: cannot write %s: %s", path.c_str(), std::strerror(error));
    // A cut picture is not left behind as if it were one.
    if (regular) ::unlink(path.c_str());
    return false;
  }
  return true;
}

}  // namespace sdl
}  // namespace engine
