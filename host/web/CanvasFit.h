// CanvasFit: where the page's canvas goes in the window and how many pixels it draws. The game's
// width is fixed and its visible height follows the canvas's shape, which is chosen once, at
// launch, from the window's own: kept within the shapes the screens are made for (from 3:4,
// where the board's frame just fits, to 9:21, the tallest phones). The canvas is the largest
// rectangle of that shape the window holds, centred, so it fills a window of that shape and
// leaves bands on two sides of any other; a resize or a rotation only scales it, so every
// screen stays whole, as in a resized desktop window. Its drawing buffer is its CSS size times
// the device pixel ratio, so the drawing is sharp, with the ratio capped (at 3, and so that the
// longer side stays within 2880 pixels) to bound the memory a huge screen takes. A fixed
// drawing size (the page's ?size) has its own shape and keeps its pixels.
// Depends on: nothing. Usage:
//   double shape = launchShape(412, 915);
//   CanvasFit f = fitCanvas(412, 915, 3.0, shape);  // f.pixelWidth == 1236, f.pixelHeight == 2745
#pragma once

namespace ludo_host {

struct CanvasFit {
  double cssWidth = 0, cssHeight = 0;   // the canvas on the page, CSS pixels
  int pixelWidth = 0, pixelHeight = 0;  // its drawing buffer
};

constexpr double kTallestShape = 21.0 / 9.0;  // visible height / width the screens and art allow
constexpr double kWidestShape = 4.0 / 3.0;
constexpr double kMaxPixelRatio = 3.0;
constexpr int kMaxBufferSide = 2880;

// The canvas's shape (height / width) for a window of windowWidth x windowHeight CSS pixels: the
// window's own, kept within the screens' range (the tallest for a window with no size yet).
double launchShape(double windowWidth, double windowHeight);

// The canvas of that shape for the window at the device pixel ratio; with fixedWidth and
// fixedHeight > 0 its shape is theirs and the drawing buffer that size. A ratio that is not a
// number counts as 1.
CanvasFit fitCanvas(double windowWidth, double windowHeight, double pixelRatio, double shape,
                    int fixedWidth = 0, int fixedHeight = 0);

}  // namespace ludo_host
