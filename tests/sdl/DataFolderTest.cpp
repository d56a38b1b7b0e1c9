// Where the desktop program looks for its data files: the option, then beside the program as
// an install lays it out, then as a build tree does; never an absolute path of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/ludo/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// prefix/games (the program's folder) with the data folders a case asks for.
struct Layout {
  fs::path root;
  Layout() {
    const char* bin = std::getenv("LUDO_BINARY_DIR");
    root = fs::path(bin ? bin : ".") / ("data-folder-test-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "games");
  }
  ~Layout() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  std::string program() const { return (root / "games").string(); }
};

}  // namespace

TEST(DataFolder, OptionThenInstalledThenBuildTree) {
  const std::vector<std::string> candidates = {"../share/games/ludo", "../build/assets"};
  struct Case {
    const char* name;
    bool installed, built;
    std::string option, expected;
  };
  const Case cases[] = {
      {"the option wins over both", true, true, "given", "given"},
      {"installed before built", true, true, "", "/share/games/ludo"},
      {"a build tree alone", false, true, "", "/build/assets"},
      {"neither: where an install puts it", false, false, "", "/../share/games/ludo"},
  };
  for (const Case& c : cases) {
    Layout layout;
    if (c.installed) fs::create_directories(layout.root / "share/games/ludo");
    if (c.built) fs::create_directories(layout.root / "build/assets");
    // A folder found is named without "..", from the top of the layout.
    std::string expected = c.option;
    if (expected.empty()) {
      expected = c.installed || c.built ? fs::canonical(layout.root).string() + c.expected
                                        : layout.program() + c.expected;
    }
    EXPECT_EQ(ludo_host::chooseDataFolder(c.option, layout.program(), candidates), expected)
        << c.name;
  }
}

TEST(DataFolder, CandidatesAreRelativeToTheProgram) {
  for (const std::string& c : ludo_host::dataFolderCandidates()) {
    EXPECT_FALSE(c.empty());
    EXPECT_NE(c.front(), '/') << c << " is an absolute path";
  }
}

TEST(DataFolder, ProgramFolderIsTheRunningFile) {
  // /proc/self/exe is this test program, which the build puts in the tests' own folder.
  const std::string dir = ludo_host::programFolder("ignored");
  EXPECT_TRUE(fs::exists(fs::path(dir) / "test_sdl")) << dir;
}
