// The ludo program driven by a script of taps, from a first start on an empty store through the
// guest profile and the setup screen into a local match and back out, then started again on the
// same store: every pick is in the store, and the setup screen opens as it was left.
//
// The taps are written in design units (768 wide, y up, as the screens place their buttons) and
// turned into pixels of the program's 540 x 960 window. The shots stay in the build tree
// (e2e-menus/) to be looked at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/SqliteUserStore.h"

namespace {

const std::string kBin = std::getenv("LUDO_BINARY_DIR") ? std::getenv("LUDO_BINARY_DIR") : ".";

// The program's default window: 540 x 960 pixels shows 768 x 1365.33 design units.
constexpr double kScale = 540.0 / 768.0;
constexpr double kH = 960.0 / kScale;

// A script written with design coordinates.
class Script {
 public:
  Script& tap(double t, double x, double y) { return line(t, "tap", x, y); }
  Script& key(double t, const char* k) {
    out_ << t << " key " << k << "\n";
    return *this;
  }
  Script& text(double t, const std::string& s) {
    out_ << t << " text \"" << s << "\"\n";
    return *this;
  }
  Script& network(double t, bool on) {
    out_ << t << " network " << (on ? "on" : "off") << "\n";
    return *this;
  }
  Script& shot(double t, const std::string& file) {
    out_ << t << " shot " << file << "\n";
    return *this;
  }
  std::string str() const { return out_.str(); }

 private:
  Script& line(double t, const char* what, double x, double y) {
    out_ << t << " " << what << " " << std::lround(x * kScale) << " "
         << std::lround((kH - y) * kScale) << "\n";
    return *this;
  }
  std::ostringstream out_;
};

int runLudo(const std::string& dir, const std::string& script, std::string* log) {
  const std::string file = dir + "/input.script";
  std::ofstream(file) << script;
  const std::string out = dir + "/out.txt";
  const std::string command = "'" + kBin + "/host/ludo/ludo' --store '" + dir +
                              "/settings.db' --seed 7 --input '" + file + "' >'" + out + "' 2>&1";
  const int raw = std::system(command.c_str());
  std::ifstream in(out);
  std::stringstream text;
  text << in.rdbuf();
  *log = text.str();
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// The RGBA pixels of a PNG; empty when it cannot be read.
std::vector<uint8_t> pixels(const std::string& png) {
  std::vector<uint8_t> out;
  SDL_Surface* image = IMG_Load(png.c_str());
  if (image == nullptr) return out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba != nullptr) {
    const auto* p = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
      out.insert(out.end(), p + y * rgba->pitch, p + y * rgba->pitch + rgba->w * 4);
    SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(image);
  return out;
}

// Where the setup screen's scrolling content shows its top: the view is H / 1.17 high and
// centred 65 above the middle, so content y maps to design y = y - (1530 - view top).
double contentY(double y) {
  const double viewTop = kH / 2 + 65 + kH / 1.17 / 2;
  return y - (1530 - viewTop);
}

TEST(MenuScript, FirstStartToAMatchAndBackThenTheSettingsSurviveARestart) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) GTEST_SKIP() << "no display; run under xvfb-run";
  const std::string dir = kBin + "/e2e-menus";
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  std::filesystem::create_directories(dir);
  const double W = 768, H = kH;

  Script first;
  first.shot(2.5, dir + "/1-main.png")
      .tap(3.0, W / 2, H / 2)            // Play: no name yet
      .tap(3.5, W / 2 + 70, H / 2 - 50)  // next avatar, twice: 3
      .tap(3.7, W / 2 + 70, H / 2 - 50)
      .tap(4.0, W / 2, H / 2 - 200)  // the name box takes the keyboard
      .text(4.2, "Zoë")
      .shot(4.5, dir + "/2-profile.png")
      .tap(5.0, W / 2, H / 2 - 400)  // OK
      .shot(5.5, dir + "/3-setup-default.png")
      .tap(6.0, 80, contentY(1450))                        // seat 0: computer -> none
      .tap(6.2, 200, contentY(1330))                       // seat 2: computer -> none
      .tap(6.4, W / 2 + 220, contentY(1380))               // board 2
      .tap(6.6, W / 2 + 125 + 0.45 * 380, contentY(1170))  // speed at 95 %: kept at 90 %
      .tap(6.8, 280 + 85, contentY(1070))                  // start value 2
      .tap(7.0, 340, contentY(970))                        // 2 coins
      .tap(7.2, W - 65, contentY(860))                     // rule 0 off: 1 and 5 go with it
      .tap(7.4, W - 65, contentY(660))                     // rule 2 off
      .tap(7.6, W - 65, contentY(460))                     // rule 4 on
      .shot(8.5, dir + "/4-setup-picked.png")
      .tap(9.0, W / 2 + 150, 70)  // Play: seat 1 computer, seat 3 human
      .shot(10.0, dir + "/5-match.png")
      .key(10.5, "back")  // the exit question
      .shot(11.0, dir + "/6-exit-question.png")
      .tap(11.5, W / 2 - 280 + 560 / 1.3334, H / 2 - 160)  // yes: back to the setup screen
      .shot(12.0, dir + "/7-setup-again.png")
      .tap(12.5, W / 2 - 150, 70)  // back
      .shot(13.0, dir + "/8-main-again.png")
      .key(13.5, "back");  // ends the program
  std::string log;
  ASSERT_EQ(runLudo(dir, first.str(), &log), 0) << log;

  {
    auto store = engine::SqliteUserStore::open(dir + "/settings.db");
    ASSERT_NE(store, nullptr);
    const std::pair<const char*, const char*> expected[] = {{"guestName", "Zoë"},
                                                            {"guestModeImgNo", "3"},
                                                            {"playerMode1", "2"},
                                                            {"playerMode2", "1"},
                                                            {"playerMode3", "2"},
                                                            {"playerMode4", "0"},
                                                            {"boardNo", "1"},
                                                            {"SpeedBar", "0.28"},
                                                            {"startCoinNo", "2"},
                                                            {"coinOptions", "2"},
                                                            {"gameRule1", "gameRule1false"},
                                                            {"gameRule2", "gameRule2false"},
                                                            {"gameRule3", "gameRule3false"},
                                                            {"gameRule5", "gameRule5true"},
                                                            {"gameRule6", "gameRule6false"},
                                                            {"gameCounter", "1"}};
    for (const auto& kv : expected)
      EXPECT_EQ(store->getStringForKey(kv.first, "(none)"), kv.second) << kv.first;
  }
  // The setup screen as the player left it, and on the way back from the match.
  const std::vector<uint8_t> picked = pixels(dir + "/4-setup-picked.png");
  ASSERT_FALSE(picked.empty());
  EXPECT_NE(picked, pixels(dir + "/3-setup-default.png"));
  EXPECT_EQ(picked, pixels(dir + "/7-setup-again.png"));

  // A restart on the same store: Play goes straight to the setup screen, which shows the picks.
  // Then the online match: refused while the network check answers no, started 2 s after the
  // tap once it answers yes, and played with its own fixed setup, which is never stored.
  Script second;
  second.tap(3.0, W / 2, H / 2)
      .shot(8.5, dir + "/9-setup-after-restart.png")
      .tap(9.0, W / 2 - 150, 70)  // back
      .network(9.5, false)
      .tap(10.0, W / 2, H / 2 - 200)
      .shot(12.5, dir + "/10-main-offline.png")
      .network(13.0, true)
      .tap(13.5, W / 2, H / 2 - 200)
      .shot(15.0, dir + "/11-still-main.png")
      .shot(16.0, dir + "/12-online-match.png");
  ASSERT_EQ(runLudo(dir, second.str(), &log), 0) << log;
  EXPECT_EQ(pixels(dir + "/9-setup-after-restart.png"), picked);
  // The host's two answers (the alert itself is recorded, not shown, in a scripted run).
  const size_t no = log.find("Call Back from InternetAvailable==0");
  EXPECT_NE(no, std::string::npos) << log;
  EXPECT_NE(log.find("Call Back from InternetAvailable==1", no), std::string::npos) << log;
  const std::vector<uint8_t> menu = pixels(dir + "/8-main-again.png");
  EXPECT_EQ(pixels(dir + "/10-main-offline.png"), menu);
  // 1.5 s after the tap: still on the menu, the button dimmed while the check runs.
  EXPECT_NE(pixels(dir + "/11-still-main.png"), menu);
  EXPECT_NE(pixels(dir + "/12-online-match.png"), menu);
  auto store = engine::SqliteUserStore::open(dir + "/settings.db");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getStringForKey("playerMode1", ""), "2");
  EXPECT_EQ(store->getStringForKey("coinOptions", ""), "2");
  EXPECT_EQ(store->getStringForKey("gameCounter", ""), "2");
}

}  // namespace
