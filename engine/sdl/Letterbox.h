// Letterbox: where the game's picture goes in a window of any shape. The screens are laid out
// for portrait shapes from 3:4 (a tablet) to 9:16 (a phone); a window outside that range shows
// the picture at the nearest shape in that range, as large as it fits, centred, with black bars
// beside it or above and below, and the input is mapped through the same rectangle.
// Depends on: nothing. Usage:
//   double aspect = gameAspect(w, h); FrameRect r = fitAspect(w, h, aspect);
#pragma once

namespace engine {
namespace sdl {

// Height over width of the shapes the screens are laid out for.
constexpr double kWidestAspect = 4.0 / 3.0;    // 3:4
constexpr double kTallestAspect = 16.0 / 9.0;  // 9:16

// A rectangle of the window in pixels, origin top left; height is fractional so a picture
// keeps exactly the shape asked for.
struct FrameRect {
  int x = 0, y = 0;
  int width = 0;
  double height = 0;
};

// The window's own shape (height / width), kept within the screens' range; the tallest shape
// for an empty window.
double gameAspect(int windowW, int windowH);

// The largest rectangle of the given shape centred in the window.
FrameRect fitAspect(int windowW, int windowH, double aspect);

}  // namespace sdl
}  // namespace engine
