// Letterbox: see Letterbox.h.
#include "engine/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace sdl {

double gameAspect(int windowW, int windowH) {
  if (windowW <= 0 || windowH <= 0) return kTallestAspect;
  const double aspect = static_cast<double>(windowH) / windowW;
  return std::clamp(aspect, kWidestAspect, kTallestAspect);
}

FrameRect fitAspect(int windowW, int windowH, double aspect) {
  FrameRect r;
  if (windowW <= 0 || windowH <= 0 || !(aspect > 0)) return r;
  if (windowH >= windowW * aspect) {
    // Bars above and below (or none).
    r.width = windowW;
    r.height = windowW * aspect;
    r.y = static_cast<int>(std::lround((windowH - r.height) / 2));
  } else {
    // Bars beside.
    // Rounded down, so the picture is never taller than the window.
    r.width = std::max(1, static_cast<int>(windowH / aspect));
    r.height = r.width * aspect;
    r.x = (windowW - r.width) / 2;
    r.y = static_cast<int>(std::lround((windowH - r.height) / 2));
  }
  return r;
}

}  // namespace sdl
}  // namespace engine
