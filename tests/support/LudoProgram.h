// LudoProgram: what the tests that run the real ludo program share: a scratch folder inside
// the build tree (removed afterwards unless kept), small file helpers, the program's path, and
// one run of the program inside that folder with its output captured.
// Depends on the environment ctest gives the tests (LUDO_BINARY_DIR) and DISPLAY. Usage:
//   Scratch scratch("script-test"); writeFile(scratch / "s.script", "1 shot a.png\n");
//   std::string out; EXPECT_EQ(runLudo(scratch.dir, {"--input", "s.script"}, &out), 0);
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace ludo_test {

struct Scratch {
  std::string dir;
  bool keep = false;  // left on disk (a failed test's files, to look at)
  explicit Scratch(const std::string& prefix) {
    const char* bin = std::getenv("LUDO_BINARY_DIR");
    std::string pattern = std::string(bin ? bin : ".") + "/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const char* made = mkdtemp(name.data());
    dir = made ? std::filesystem::absolute(made).string() : "";
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    if (!dir.empty() && !keep) std::filesystem::remove_all(dir, ignored);
  }
  std::string operator/(const std::string& name) const { return dir + "/" + name; }
};

inline void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The ludo program of this build, as an absolute path.
inline std::string ludoProgramPath() {
  const char* bin = std::getenv("LUDO_BINARY_DIR");
  return std::filesystem::absolute(std::string(bin ? bin : ".") + "/host/ludo/ludo").string();
}

// Runs ludo inside `dir` (shots and stores are named relative to it), at most `seconds` of
// wall time, its output into out.txt there; the exit status (124 when it ran out of time).
inline int runLudo(const std::string& dir, const std::vector<std::string>& args,
                   std::string* output, int seconds = 120) {
  const std::string program = ludoProgramPath();
  std::string command =
      "cd '" + dir + "' && timeout " + std::to_string(seconds) + " '" + program + "'";
  for (const auto& a : args) command += " '" + a + "'";
  command += " >out.txt 2>&1";
  const int raw = std::system(command.c_str());
  *output = readFile(dir + "/out.txt");
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

inline bool haveDisplay() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

}  // namespace ludo_test
