// The ludo program in a window changed to other shapes while it runs: the picture keeps the
// shape it was started at, letterboxed, and taps aimed at the letterboxed buttons work as in
// the window it was started in. Each run resizes the window on the main menu (a scripted
// `size` step), taps Play, picks the next avatar, types a name and taps OK; the store then
// holds the name and avatar, which only taps that landed on those buttons can put there.
// Then F11 and Alt+Return in a scripted run: the window takes the screen and comes back.
// The shots stay in the build tree (e2e-shapes/) to be looked at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/sdl/Letterbox.h"
#include "engine/store/SqliteUserStore.h"
#include "tests/support/LudoProgram.h"

namespace {

const std::string kBin = std::getenv("LUDO_BINARY_DIR") ? std::getenv("LUDO_BINARY_DIR") : ".";

// The program starts at 540 x 960: 768 x 1365.33 design units.
constexpr double kAspect = 960.0 / 540.0;
constexpr double kDesignH = 768.0 * kAspect;

// One scripted run of the program in `dir`, on its own store there; its exit status.
int runScript(const std::string& dir, const std::string& script, std::string* log) {
  ludo_test::writeFile(dir + "/input.script", script);
  return ludo_test::runLudo(
      dir, {"--store", "settings.db", "--seed", "7", "--input", "input.script"}, log);
}

TEST(WindowShape, TapsLandOnTheLetterboxedButtonsInWideSquareAndTallWindows) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) GTEST_SKIP() << "no display; run under xvfb-run";
  struct Shape {
    const char* name;
    int w, h;
  };
  const Shape shapes[] = {{"wide", 1200, 700}, {"square", 800, 800}, {"tall", 400, 1000}};
  for (const Shape& shape : shapes) {
    const std::string dir = kBin + "/e2e-shapes/" + shape.name;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir);
    // Design units to the pixels of the resized window, through the letterbox.
    const engine::sdl::FrameRect r = engine::sdl::fitAspect(shape.w, shape.h, kAspect);
    const double scale = r.width / 768.0;
    auto tap = [&](double t, double x, double y) {
      std::ostringstream line;
      line << t << " tap " << std::lround(r.x + x * scale) << " "
           << std::lround(r.y + (kDesignH - y) * scale) << "\n";
      return line.str();
    };
    const double W = 768, H = kDesignH;
    std::ostringstream script;
    script << "2.5 size " << shape.w << " " << shape.h << "\n"
           << "2.8 shot " << dir << "/1-main.png\n"
           << tap(3.0, W / 2, H / 2)            // Play: no name yet
           << tap(3.5, W / 2 + 70, H / 2 - 50)  // the next avatar: 2
           << tap(4.0, W / 2, H / 2 - 200)      // the name box takes the keyboard
           << "4.2 text \"Ana\"\n"
           << "4.5 shot " << dir << "/2-profile.png\n"
           << tap(5.0, W / 2, H / 2 - 400)  // OK
           << "5.5 shot " << dir << "/3-setup.png\n";
    std::string log;
    ASSERT_EQ(runScript(dir, script.str(), &log), 0) << shape.name << "\n" << log;
    auto store = engine::SqliteUserStore::open(dir + "/settings.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getStringForKey("guestName", "(none)"), "Ana") << shape.name;
    EXPECT_EQ(store->getStringForKey("guestModeImgNo", "(none)"), "2") << shape.name;
  }
}

TEST(WindowShape, FullscreenTakesTheWholeScreenAndAltReturnGivesTheWindowBack) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) GTEST_SKIP() << "no display; run under xvfb-run";
  const std::string dir = kBin + "/e2e-shapes/fullscreen";
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::create_directories(dir);
  const std::string script =
      "2.5 key f11\n3 shot " + dir + "/on.png\n3.2 key alt-enter\n3.5 shot " + dir + "/off.png\n";
  std::string log;
  ASSERT_EQ(runScript(dir, script, &log), 0) << log;
  // The screen's size, as the program found it (the X server's, whatever it was started with).
  SDL_Rect screen{0, 0, 0, 0};
  const size_t said = log.find("ludo: fullscreen, ");
  ASSERT_NE(said, std::string::npos) << log;
  ASSERT_EQ(std::sscanf(log.c_str() + said, "ludo: fullscreen, %dx%d", &screen.w, &screen.h), 2);
  EXPECT_FALSE(screen.w == 540 && screen.h == 960) << "the window did not change";
  struct Shot {
    const char* name;
    int w, h;
  };
  for (const Shot& shot : {Shot{"on", screen.w, screen.h}, Shot{"off", 540, 960}}) {
    SDL_Surface* image = IMG_Load((dir + "/" + shot.name + ".png").c_str());
    ASSERT_NE(image, nullptr) << shot.name;
    EXPECT_EQ(image->w, shot.w) << shot.name;
    EXPECT_EQ(image->h, shot.h) << shot.name;
    SDL_FreeSurface(image);
  }
}

}  // namespace
