// Where the picture goes in a window of any shape: the whole window at the screens' own shapes,
// the nearest of them, centred with bars, outside them.
#include <gtest/gtest.h>

#include "engine/sdl/Letterbox.h"

namespace {

using engine::sdl::fitAspect;
using engine::sdl::FrameRect;
using engine::sdl::gameAspect;

TEST(Letterbox, TheWindowsShapeKeptWithinTheScreensRange) {
  struct Case {
    int w, h;
    double aspect;
  };
  // Aspect is height over width, held between 4/3 and 16/9: 900 x 1300 gives 1.44 and is kept,
  // 1200 x 700 gives 0.58 and is raised to 4/3, 400 x 1000 gives 2.5 and is lowered to 16/9. A
  // zero width must give 16/9.
  const Case cases[] = {
      {540, 960, 16.0 / 9}, {300, 400, 4.0 / 3},   {900, 1300, 1300.0 / 900}, {1200, 700, 4.0 / 3},
      {800, 800, 4.0 / 3},  {400, 1000, 16.0 / 9}, {0, 700, 16.0 / 9},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(gameAspect(c.w, c.h), c.aspect) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, PictureIsTheLargestOfItsShapeCentredInTheWindow) {
  struct Case {
    const char* what;
    int w, h;
    double aspect;
    FrameRect expected;
  };
  // At 1000 x 541 the width 541 * 3/4 = 405.75 is cut to 405, so the height is 540; the half-pixel
  // margins 297.5 and 0.5 are expected as x 297 and y 1.
  const Case cases[] = {
      {"the designed shape fills the window", 540, 960, 16.0 / 9, {0, 0, 540, 960}},
      {"wide: bars beside", 1200, 700, 4.0 / 3, {337, 0, 525, 700}},
      {"square: bars beside", 800, 800, 4.0 / 3, {100, 0, 600, 800}},
      {"tall: bars above and below", 400, 1000, 16.0 / 9, {0, 144, 400, 400 * 16.0 / 9}},
      {"an odd height never spills", 1000, 541, 4.0 / 3, {297, 1, 405, 540}},
      {"no window", 0, 0, 4.0 / 3, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const FrameRect r = fitAspect(c.w, c.h, c.aspect);
    EXPECT_EQ(r.x, c.expected.x) << c.what;
    EXPECT_EQ(r.y, c.expected.y) << c.what;
    EXPECT_EQ(r.width, c.expected.width) << c.what;
    // Height may be fractional, as 400 * 16/9 = 711.11, so it alone is compared with a tolerance.
    EXPECT_NEAR(r.height, c.expected.height, 1e-9) << c.what;
    EXPECT_LE(r.x + r.width, c.w) << c.what;
    EXPECT_LE(r.y + r.height, c.h + 1e-9) << c.what;
  }
}

}  // namespace
