// The ludo program's command line: the options it takes, the errors it refuses with status 2,
// and the --screenshot path (a PNG of the right size after some virtual time).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "engine/store/SqliteUserStore.h"
#include "host/ludo/HostOptions.h"

namespace {

// Falls back to the current directory when LUDO_BINARY_DIR is unset, so the tests then have to be
// started from the top of the build tree.
std::string program() {
  const char* bin = std::getenv("LUDO_BINARY_DIR");
  return std::string(bin ? bin : ".") + "/host/ludo/ludo";
}

// A fresh folder for this run's files, inside the build tree; removed when the program ends.
struct Scratch {
  // Empty until scratchDir() first runs, and "." if no folder could be made.
  std::string dir;
  ~Scratch() {
    std::error_code ignored;
    // The "." check keeps a failed mkdtemp from ending in the removal of the working directory.
    // The error_code overload reports through its argument, so a failed removal does not throw out
    // of a destructor.
    if (!dir.empty() && dir != ".") std::filesystem::remove_all(dir, ignored);
  }
};

std::string scratchDir() {
  // Made on the first call and shared by every test in the process, so tests that need separate
  // files must choose different names in it.
  static Scratch scratch;
  std::string& dir = scratch.dir;
  if (dir.empty()) {
    const char* bin = std::getenv("LUDO_BINARY_DIR");
    std::string pattern = std::string(bin ? bin : ".") + "/host-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so it gets a writable copy that ends in a null
    // character.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const char* made = mkdtemp(name.data());
    dir = made ? made : ".";
  }
  return dir;
}

// Runs the program with the arguments, stdout and stderr to a file; returns the exit status.
int run(const std::vector<std::string>& args, std::string* output = nullptr,
        const std::string& envPrefix = "") {
  // The prefix is pasted in unquoted, so the shell reads it as words of its own and it must end
  // with a space. Program and arguments stand in single quotes, which lets spaces through but not
  // a single quote inside a value.
  std::string command = envPrefix + "'" + program() + "'";
  for (const auto& a : args) command += " '" + a + "'";
  const std::string log = scratchDir() + "/out.txt";
  // The order matters: stdout goes to the file first, then stderr follows it there. Each run
  // truncates the same log, so the output is that of the latest run alone.
  command += " >'" + log + "' 2>&1";
  const int raw = std::system(command.c_str());
  if (output) {
    FILE* f = std::fopen(log.c_str(), "r");
    // Cleared even when the log cannot be opened, so a caller never reads the text of an earlier
    // run.
    output->clear();
    if (f) {
      char buf[4096];
      size_t n;
      while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) output->append(buf, n);
      std::fclose(f);
    }
  }
  // std::system returns a wait status, not the exit code, so it has to be unpacked. If the shell
  // did not exit normally the result is -1, which matches none of the statuses the tests expect.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  // A DISPLAY that is set but empty counts as no display.
  return d && *d;
}

}  // namespace

TEST(HostOptions, ParsesEveryOption) {
  // Covers both ways of giving a value: "--after" "2.5" as two arguments and "--store=s.db" as
  // one.
  const char* argv[] = {"ludo",     "--screenshot", "a.png",  "--after", "2.5",    "--store=s.db",
                        "--assets", "dir",          "--size", "300x400", "--match"};
  ludo_host::HostOptions o;
  std::string error;
  ASSERT_TRUE(ludo_host::parseHostOptions(11, argv, &o, &error)) << error;
  EXPECT_TRUE(o.match);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_DOUBLE_EQ(o.after, 2.5);
  EXPECT_EQ(o.store, "s.db");
  EXPECT_EQ(o.assets, "dir");
  EXPECT_EQ(o.width, 300);
  EXPECT_EQ(o.height, 400);
}

TEST(HostOptions, TheOnlineRoomOptions) {
  const char* create[] = {"ludo", "--server", "ws://127.0.0.1:3000", "--create", "--seats", "2"};
  ludo_host::HostOptions o;
  std::string error;
  ASSERT_TRUE(ludo_host::parseHostOptions(6, create, &o, &error)) << error;
  EXPECT_EQ(o.server, "ws://127.0.0.1:3000");
  EXPECT_TRUE(o.create);
  EXPECT_EQ(o.seats, 2);
  const char* join[] = {"ludo", "--join", "k7m2qx"};
  // Parses into the same o that the create case filled, so the check below that create is false
  // also shows that nothing carries over from an earlier parse.
  ASSERT_TRUE(ludo_host::parseHostOptions(3, join, &o, &error)) << error;
  EXPECT_EQ(o.joinCode, "K7M2QX");  // typed as the room says it, in capitals
  EXPECT_FALSE(o.create);
  struct Case {
    std::vector<const char*> args;
    const char* error;
  } bad[] = {
      {{"--server", "http://127.0.0.1:3000"}, "--server wants a ws:// or wss:// URL"},
      {{"--create", "--join", "K7M2QX"}, "--create and --join CODE go one at a time"},
      {{"--seats", "2"}, "--seats N goes with --create"},
      {{"--create", "--seats", "5"}, "--seats wants 2, 3 or 4"},
      {{"--create", "--match"}, "--match is a local match"},
      {{"--create=yes"}, "--create takes no value"},
      // The stand-in room of pictures and tests never goes near a server.
      {{"--recorded-room", "--server", "ws://127.0.0.1:3000"}, "--recorded-room plays a recording"},
  };
  for (const Case& c : bad) {
    std::vector<const char*> argv = {"ludo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    EXPECT_FALSE(
        ludo_host::parseHostOptions(static_cast<int>(argv.size()), argv.data(), &o, &error));
    // rfind from position 0 can match only at the start, so each entry needs to give just the
    // beginning of the message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
}

TEST(HostOptions, DefaultStoreFollowsXdgThenHome) {
  EXPECT_EQ(ludo_host::defaultStorePath("/xdg", "/someone"), "/xdg/ludo/settings.db");
  EXPECT_EQ(ludo_host::defaultStorePath(nullptr, "/someone"),
            "/someone/.local/share/ludo/settings.db");
  // The XDG rules call for absolute paths, so a relative value is passed over in favour of HOME.
  EXPECT_EQ(ludo_host::defaultStorePath("relative", "/someone"),
            "/someone/.local/share/ludo/settings.db");
  // With neither folder known the answer is empty, not a path relative to wherever the program was
  // started.
  EXPECT_EQ(ludo_host::defaultStorePath("", ""), "");
}

TEST(HostProgram, RefusesBadOptionsWithStatusTwo) {
  // Missing values, numbers that do not parse or are out of range, --after without --screenshot,
  // values given to plain switches, and a stray word. None needs a display, so this test has no
  // skip.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},
      {"--screenshot"},
      {"--screenshot", "x.png", "--after"},
      {"--screenshot", "x.png", "--after", "soon"},
      {"--screenshot", "x.png", "--after", "-1"},
      {"--screenshot", "x.png", "--after", "nan"},
      {"--after", "1"},
      {"--size", "0x100"},
      {"--size", "100"},
      {"--size", "100x99999"},
      {"--store"},
      {"--match=yes"},
      {"--version=2"},
      {"extra"},
  };
  for (const auto& args : bad) {
    std::string out;
    EXPECT_EQ(run(args, &out), 2) << args[0] << " ...";
    EXPECT_NE(out.find("ludo: "), std::string::npos) << out;
    EXPECT_NE(out.find("--help"), std::string::npos) << "points to --help: " << out;
  }
}

TEST(HostProgram, VersionIsOneLineWithTheNumberAlone) {
  std::string out;
  ASSERT_EQ(run({"--version"}, &out), 0);
  // Compares the whole output, stderr included, so one extra log line would fail it.
  EXPECT_EQ(out, std::string("ludo ") + ludo_host::programVersion() + "\n");
  EXPECT_TRUE(std::regex_match(out, std::regex("ludo [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out;
}

// Copy on a room's screen puts its code on the system's clipboard: read back through SDL from the
// X selection, in a room of the recorded stand-in (no network).
TEST(HostProgram, CopyPutsTheRoomCodeOnTheSystemClipboard) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  const std::string store = scratchDir() + "/copy.db";
  {
    // The name is stored before the program starts, and s goes out of scope before the run uses
    // the same file.
    auto s = engine::SqliteUserStore::open(store);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->setStringForKey("guestName", "Ann"));
  }
  const std::string script = scratchDir() + "/copy.script";
  // The temporary stream closes at the end of the statement, so the script is complete before the
  // run reads it. Each line is a time and an action. The tap positions belong to the 540x960
  // window asked for below and go stale if that size or the layout changes.
  std::ofstream(script) << "0 network off\n0.5 clipboard\n"
                           "3 tap 270 727\n4 tap 270 297\n"   // Play with friends, Create room
                           "5 tap 270 346\n5.5 clipboard\n";  // Copy
  std::string out;
  ASSERT_EQ(run({"--store", store, "--size", "540x960", "--seed", "1", "--recorded-room", "--input",
                 script},
                &out),
            0)
      << out;
  const std::string held = "ludo: the clipboard holds \"K7M2QX\"";
  const size_t first = out.find("ludo: the clipboard holds");
  const size_t code = out.find(held);
  ASSERT_NE(code, std::string::npos) << out;
  // The script reports the clipboard at 0.5 and again at 5.5. Had the first report already held
  // the code, both searches would land on the same position and this would fail.
  EXPECT_LT(first, code) << "the code is there only after Copy: " << out;
}

TEST(HostProgram, HelpListsTheOptions) {
  std::string out;
  ASSERT_EQ(run({"--help"}, &out), 0);
  for (const char* option :
       {"--screenshot", "--after", "--store", "--assets", "--size", "--match", "--help"}) {
    EXPECT_NE(out.find(option), std::string::npos) << option;
  }
}

TEST(HostProgram, ScreenshotWritesAPngOfTheWindowSize) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  const std::string png = scratchDir() + "/shot.png";
  const std::string store = scratchDir() + "/settings.db";
  std::string out;
  ASSERT_EQ(
      run({"--screenshot", png, "--after", "0.5", "--store", store, "--size", "300x400"}, &out), 0)
      << out;
  SDL_Surface* image = IMG_Load(png.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 300);
  EXPECT_EQ(image->h, 400);
  // Something was drawn: the picture is not one flat colour.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  // RGBA32 means bytes in the order red, green, blue, alpha on any machine, so q[0] to q[2] below
  // are the colour. The top left pixel is the reference.
  const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels);
  int differing = 0;
  for (int y = 0; y < rgba->h; y += 7) {
    for (int x = 0; x < rgba->w; x += 7) {
      // Rows are pitch bytes apart, which may be more than width times 4.
      const uint8_t* q = p + y * rgba->pitch + x * 4;
      if (q[0] != p[0] || q[1] != p[1] || q[2] != p[2]) ++differing;
    }
  }
  // At 300x400 a step of 7 samples 43 columns by 58 rows, 2494 pixels, so about 2 percent must
  // differ from the corner.
  EXPECT_GT(differing, 50) << out;
  EXPECT_NE(out.find("sounds are recorded"), std::string::npos) << "one line on the audio fallback";
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(image);
}

TEST(HostProgram, WithoutStoreOptionTheStoreLivesInTheUsersDataFolder) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  const std::string home = scratchDir() + "/home";
  const std::string xdg = scratchDir() + "/xdg";
  std::string out;
  // XDG_DATA_HOME is removed so that the tester's own setting cannot decide the path.
  ASSERT_EQ(run({"--screenshot", scratchDir() + "/a.png"}, &out,
                "env -u XDG_DATA_HOME HOME='" + home + "' "),
            0)
      << out;
  EXPECT_EQ(access((home + "/.local/share/ludo/settings.db").c_str(), F_OK), 0) << out;
  // Both variables are set now, and the store has to follow XDG_DATA_HOME.
  ASSERT_EQ(run({"--screenshot", scratchDir() + "/b.png"}, &out,
                "env XDG_DATA_HOME='" + xdg + "' HOME='" + home + "' "),
            0)
      << out;
  EXPECT_EQ(access((xdg + "/ludo/settings.db").c_str(), F_OK), 0) << out;
}

TEST(HostProgram, ScreenshotThatCannotBeWrittenFailsWithStatusOne) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set); run under xvfb-run";
  std::string out;
  // The options themselves are valid, so the failure is status 1 and not the 2 of a refused
  // command line.
  EXPECT_EQ(run({"--screenshot", scratchDir() + "/no-such-folder/shot.png", "--store",
                 scratchDir() + "/s.db"},
                &out),
            1);
  EXPECT_NE(out.find("cannot write the screenshot"), std::string::npos) << out;
}
