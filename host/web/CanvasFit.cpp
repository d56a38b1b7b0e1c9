// CanvasFit: see CanvasFit.h.
#include "host/web/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace ludo_host {

// Turns a window size into a height-over-width shape, then into a CSS size and buffer size; the
// caller keeps the launch shape and passes it to each later fit.
double launchShape(double windowWidth, double windowHeight) {
  if (!(windowWidth >= 1 && windowHeight >= 1)) return kTallestShape;
  return std::clamp(windowHeight / windowWidth, kWidestShape, kTallestShape);
}

CanvasFit fitCanvas(double windowWidth, double windowHeight, double pixelRatio, double shape,
                    int fixedWidth, int fixedHeight) {
  // NaN fails the comparison too, so both sides are at least 1 and the divisions below stay
  // defined.
  const double w = windowWidth >= 1 ? windowWidth : 1;
  const double h = windowHeight >= 1 ? windowHeight : 1;
  const bool fixed = fixedWidth > 0 && fixedHeight > 0;
  if (fixed) shape = static_cast<double>(fixedHeight) / fixedWidth;
  if (!(shape > 0)) shape = launchShape(w, h);
  CanvasFit fit;
  // The largest rectangle of that shape in the window: its whole width, or its whole height.
  if (w * shape <= h) {
    fit.cssWidth = w;
    fit.cssHeight = std::max(1.0, std::round(w * shape));
  } else {
    // A 1000x600 window with shape 4/3 would need height 1333, so height stays 600 and width
    // becomes 450.
    fit.cssHeight = h;
    fit.cssWidth = std::max(1.0, std::round(h / shape));
  }
  if (fixed) {
    fit.pixelWidth = fixedWidth;
    fit.pixelHeight = fixedHeight;
    return fit;
  }
  // Out-of-range ratios become 1 rather than the nearest bound.
  double ratio = pixelRatio >= 0.25 && pixelRatio <= 16 ? pixelRatio : 1;
  // A 1200-pixel longer side at ratio 3 gets 2880 / 1200 = 2.4.
  ratio = std::min({ratio, kMaxPixelRatio, kMaxBufferSide / std::max(fit.cssWidth, fit.cssHeight)});
  fit.pixelWidth = std::max(1, static_cast<int>(std::lround(fit.cssWidth * ratio)));
  fit.pixelHeight = std::max(1, static_cast<int>(std::lround(fit.cssHeight * ratio)));
  return fit;
}

}  // namespace ludo_host
