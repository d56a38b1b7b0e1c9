// The monkey (ludo --monkey) with a Graph API server: random input over the screens while the
// desktop Facebook login can reach a loopback server that answers the name and the picture, so
// the Facebook button's taps log in and download. As scripts/monkey does, the program is started
// again on the same store (with the next seed) when the back key of the main menu leaves it, until
// all events are played. Every run must end with status 0: no problem found by the monkey's
// checks, no crash, no sanitizer report. LUDO_MONKEY_EVENTS sets the events (default 1500).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/http/LoopbackServer.h"
#include "tests/http/TestPictures.h"

namespace {

#ifdef LUDO_HAS_DESKTOP_PROGRAM

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

TEST(MonkeyWithGraphServer, RandomInputWithALoginThatSucceedsFindsNoProblem) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
  const char* bin = std::getenv("LUDO_BINARY_DIR");
  const std::string program =
      std::filesystem::absolute(std::string(bin ? bin : ".") + "/host/ludo/ludo").string();
  const char* wanted = std::getenv("LUDO_MONKEY_EVENTS");
  const long events = wanted && *wanted ? std::atol(wanted) : 1500;

  LoopbackServer server;
  ASSERT_TRUE(server.ok());
  server.route("/me?fields=id%2Cname", {200, "{\"id\":\"9\",\"name\":\"Grace Hopper\"}"});
  server.route("/me?fields=picture.type%28large%29",
               {200, "{\"picture\":{\"data\":{\"url\":\"" + server.url("/face.png") + "\"}}}"});
  server.route("/face.png", {200, stripedPng(64, 64)});

  std::string pattern = std::string(bin ? bin : ".") + "/monkey-graph-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  ASSERT_NE(mkdtemp(name.data()), nullptr);
  const std::string dir = std::filesystem::absolute(name.data()).string();
  std::ofstream(dir + "/token.txt") << "monkey-token\n";

  long played = 0;
  int runs = 0;
  for (unsigned long seed = 1; played < events && runs < 200; ++seed, ++runs) {
    // The program runs in the background of this process, whose thread serves the requests.
    const std::string command =
        "cd '" + dir + "' && timeout 600 '" + program + "' --store settings.db --graph-url '" +
        server.url("") + "' --graph-token-file token.txt --monkey " +
        std::to_string(events - played) + " --seed " + std::to_string(seed) + " >out.txt 2>err.txt";
    const int raw = std::system(command.c_str());
    const std::string out = readAll(dir + "/out.txt");
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0)
        << "seed " << seed << "\n"
        << out << readAll(dir + "/err.txt").substr(0, 4000);
    // The summary line: "monkey: N events, ...".
    long made = -1;
    size_t pos = 0;
    while (pos < out.size() && made < 0) {
      const size_t end = out.find('\n', pos);
      const std::string line =
          out.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
      long n = 0;
      if (std::sscanf(line.c_str(), "monkey: %ld events", &n) == 1) made = n;
      pos = end == std::string::npos ? out.size() : end + 1;
    }
    ASSERT_GE(made, 0) << out;
    if (made <= 0) break;
    played += made;
  }
  std::printf("monkey with a Graph API server: %ld events in %d runs, %zu requests answered\n",
              played, runs, server.targets().size());
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

#endif  // LUDO_HAS_DESKTOP_PROGRAM

}  // namespace
