// The ludo program under the virtual X server, logging in against a loopback Graph API server:
// a script goes to the online match's choice and taps the Facebook button twice (login and
// picture, then the seat); the search frame shows the downloaded picture and the Graph API
// name. Without the server options the login fails with its reason and the guest choice plays.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef LUDO_HAS_DESKTOP_PROGRAM
#include <SDL.h>
#include <SDL_image.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/http/LoopbackServer.h"
#include "tests/http/TestPictures.h"
#include "tests/support/LudoProgram.h"
#include "tests/support/PngPixels.h"

namespace {

#ifdef LUDO_HAS_DESKTOP_PROGRAM

using ludo_test::haveDisplay;
using ludo_test::readFile;
using ludo_test::runLudo;
using ludo_test::writeFile;

struct Scratch : ludo_test::Scratch {
  Scratch() : ludo_test::Scratch("login-run") {}
};

// Pixels of the test picture's magenta and teal inside a window rectangle.
int stripePixels(const std::string& png, int x0, int y0, int x1, int y1) {
  return ludo_test::countPixels(png, {x0, y0, x1, y1}, [](const uint8_t* q) {
    const bool magenta = q[0] > 200 && q[1] < 60 && q[2] > 170;
    const bool teal = q[0] < 40 && q[1] > 150 && q[2] > 130 && q[2] < 190;
    return magenta || teal;
  });
}

// From a first start (540 x 960 window): multiplayer, a guest name (asked for before any
// online match), the play-mode choice; then the Facebook button twice.
const char* kFacebookScript =
    "0 network on\n"
    "3 tap 270 621      # Multiplayer; the menu waits 2 s for the network check\n"
    "6 tap 270 620      # the name box\n"
    "6.5 text \"Ana\"\n"
    "7 key enter\n"
    "7.5 tap 270 761    # OK: the online match's choice\n"
    "9 tap 270 621      # Facebook: logs in, and the login fetches the picture\n"
    "10 tap 270 621     # Facebook again: the seat, the search show\n"
    "11.5 shot search.png\n";

const char* const kToken = "desk-2718-secret";

TEST(DesktopLoginRun, TheSearchFrameShowsTheDownloadedPictureAndTheGraphName) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  LoopbackServer server;
  ASSERT_TRUE(server.ok());
  server.route("/me?fields=id%2Cname", {200, "{\"id\":\"9\",\"name\":\"Grace Hopper\"}"});
  server.route("/me?fields=picture.type%28large%29",
               {200, "{\"picture\":{\"data\":{\"url\":\"" + server.url("/face.png") + "\"}}}"});
  server.route("/face.png", {200, stripedPng(200, 200)});
  Scratch scratch;
  writeFile(scratch / "s.script", kFacebookScript);
  writeFile(scratch / "token.txt", std::string(kToken) + "\n");
  std::string out;
  ASSERT_EQ(runLudo(scratch.dir,
                    {"--store", "settings.db", "--seed", "3", "--input", "s.script", "--graph-url",
                     server.url(""), "--graph-token-file", "token.txt"},
                    &out),
            0)
      << out;
  EXPECT_NE(out.find("Login = true ::: logged in"), std::string::npos) << out;
  EXPECT_NE(out.find("user name =  Grace Hopper "), std::string::npos) << out;
  EXPECT_NE(out.find("FB picture: new picture, 200 x 200"), std::string::npos) << out;
  EXPECT_EQ(out.find(kToken), std::string::npos);  // never in the log
  const std::vector<std::string> targets = server.targets();
  ASSERT_EQ(targets.size(), 3u);
  EXPECT_EQ(targets[0], std::string("/me?fields=id%2Cname&access_token=") + kToken);

  // The left search frame: the upper left quarter of the window's middle band.
  const int inFrame = stripePixels(scratch / "search.png", 0, 200, 270, 700);
  const int elsewhere = stripePixels(scratch / "search.png", 270, 0, 540, 960);
  EXPECT_GT(inFrame, 5000);
  EXPECT_LT(elsewhere, 200);
  if (const char* keep = std::getenv("LUDO_KEEP_SHOTS")) {
    std::error_code ignored;
    std::filesystem::copy_file(scratch / "search.png", std::string(keep) + "/facebook-search.png",
                               std::filesystem::copy_options::overwrite_existing, ignored);
  }
}

TEST(DesktopLoginRun, WithoutAServerTheLoginFailsWithItsReasonAndTheGuestPlays) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  Scratch scratch;
  std::string script = kFacebookScript;
  script = script.substr(0, script.find("10 tap"));
  script += "10 tap 270 515     # Play as Guest\n11.5 shot search.png\n";
  writeFile(scratch / "s.script", script);
  std::string out;
  ASSERT_EQ(
      runLudo(scratch.dir, {"--store", "settings.db", "--seed", "3", "--input", "s.script"}, &out),
      0)
      << out;
  EXPECT_NE(out.find("Login = false ::: no Graph API server given (start the game with "
                     "--graph-url URL --graph-token-file FILE); playing as a guest"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("FB picture"), std::string::npos);
  EXPECT_EQ(stripePixels(scratch / "search.png", 0, 0, 540, 960), 0);
}

TEST(DesktopLoginRun, ATokenFileThatCannotBeUsedStopsTheProgramWithoutShowingIt) {
  Scratch scratch;
  writeFile(scratch / "two.txt", "abc def\n");
  writeFile(scratch / "empty.txt", " \n");
  ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);  // nobody ever writes to it
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"two.txt", "holds more than one token"},
      {"empty.txt", "is empty"},
      {"missing.txt", "cannot read the token file missing.txt"},
      {"fifo", "cannot read the token file fifo: it is not a regular file"},
      {"/dev/zero", "cannot read the token file /dev/zero: it is not a regular file"},
      {".", "cannot read the token file .: it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string out;
    EXPECT_EQ(runLudo(scratch.dir,
                      {"--store", "settings.db", "--screenshot", "x.png", "--graph-url",
                       "http://127.0.0.1:9/", "--graph-token-file", c.file},
                      &out, 20),
              1);
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    EXPECT_EQ(out.find("abc"), std::string::npos);
  }
  std::string out;
  EXPECT_EQ(runLudo(scratch.dir, {"--graph-url", "http://127.0.0.1:9/"}, &out), 2);
  EXPECT_NE(out.find("--graph-url URL and --graph-token-file FILE go together"), std::string::npos);
  EXPECT_EQ(runLudo(scratch.dir, {"--graph-url", "file:///etc", "--graph-token-file", "t"}, &out),
            2);
  EXPECT_NE(out.find("--graph-url wants an http:// or https:// URL"), std::string::npos);
}

#endif  // LUDO_HAS_DESKTOP_PROGRAM

}  // namespace
