// CanvasFit: see CanvasFit.h.
#include "host/web/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace ludo_host {

CanvasFit fitCanvas(double windowWidth, double windowHeight, double pixelRatio, int fixedWidth,
                    int fixedHeight) {
  const double w = windowWidth >= 1 ? windowWidth : 1;
  const double h = windowHeight >= 1 ? windowHeight : 1;
  CanvasFit fit;
  if (fixedWidth > 0 && fixedHeight > 0) {
    const double scale = std::min(w / fixedWidth, h / fixedHeight);
    fit.cssWidth = std::floor(fixedWidth * scale);
    fit.cssHeight = std::floor(fixedHeight * scale);
    fit.pixelWidth = fixedWidth;
    fit.pixelHeight = fixedHeight;
    return fit;
  }
  // As large as fits with a shape the layouts allow: the whole window, or bands on two sides.
  const double shape = h / w;
  fit.cssWidth = shape < kWidestShape ? std::max(1.0, std::floor(h / kWidestShape)) : w;
  fit.cssHeight = shape > kTallestShape ? std::max(1.0, std::floor(w * kTallestShape)) : h;
  double ratio = pixelRatio >= 0.25 && pixelRatio <= 16 ? pixelRatio : 1;
  ratio = std::min({ratio, kMaxPixelRatio, kMaxBufferSide / std::max(fit.cssWidth, fit.cssHeight)});
  fit.pixelWidth = std::max(1, static_cast<int>(std::lround(fit.cssWidth * ratio)));
  fit.pixelHeight = std::max(1, static_cast<int>(std::lround(fit.cssHeight * ratio)));
  return fit;
}

}  // namespace ludo_host
