// CanvasFit: where the page's canvas goes in the window and how many pixels it draws. By default
// the canvas fills the window: the game's width is fixed and its visible height follows the
// window's shape, within the shapes its layouts are made for (from 3:4, where the board's frame
// just fits, to 9:21, the tallest phones); a window wider or taller than that shows bands on two
// sides. Its drawing buffer is the canvas's CSS size times the device pixel ratio, so the
// drawing is sharp, with the ratio capped (at 3, and so that the longer side stays within 2880
// pixels) to bound the memory a huge screen takes. A fixed drawing size (the page's ?size) is
// shown as large as the window lets it be, its shape kept.
// Depends on: nothing. Usage:
//   CanvasFit f = fitCanvas(412, 915, 3.0);  // f.pixelWidth == 1236, f.pixelHeight == 2745
#pragma once

namespace ludo_host {

struct CanvasFit {
  double cssWidth = 0, cssHeight = 0;   // the canvas on the page, CSS pixels
  int pixelWidth = 0, pixelHeight = 0;  // its drawing buffer
};

constexpr double kTallestShape = 21.0 / 9.0;  // visible height / width the layouts and art allow
constexpr double kWidestShape = 4.0 / 3.0;
constexpr double kMaxPixelRatio = 3.0;
constexpr int kMaxBufferSide = 2880;

// The canvas for a window of windowWidth x windowHeight CSS pixels at the device pixel ratio;
// with fixedWidth and fixedHeight > 0 the drawing buffer is that size instead. A window with no
// size yet (0) or a ratio that is not a number counts as 1.
CanvasFit fitCanvas(double windowWidth, double windowHeight, double pixelRatio, int fixedWidth = 0,
                    int fixedHeight = 0);

}  // namespace ludo_host
