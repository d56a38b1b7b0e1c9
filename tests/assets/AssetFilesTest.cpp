// The generated asset folder: every file the game names is there and decodes, the board art
// paints a cell under every point where a coin stands, and the generator is deterministic.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AssetChecks.h"
#include "AssetManifest.h"
#include "SourceNames.h"
#include "match/OpponentNames.h"
#include "rules/core/BoardTables.h"

namespace assettest {
namespace {

// Runs the manifest parser and the source scanner on small inline inputs, then uses both to decide
// which files the asset folder must hold. The folder is found through LUDO_ASSET_DIR and the
// sources through LUDO_SOURCE_DIR, so both variables must be set before the run. Files are judged
// by checkAsset or by the decoders, and board pixels are compared with the coin points of the
// rules tables. Tests that write do so in a scratch folder and remove it at their end; the asset
// folder is only read.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

// A file that cannot be opened reads as an empty string, with no error here. Callers notice it
// through their own checks, such as the minimum name count or the byte comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh folder of this process: several builds may run these tests at once.
std::string scratchDir(const std::string& name) {
  std::string dir = ::testing::TempDir() + "/" + name + "-" + std::to_string(getpid());
  // Leftovers of an earlier run that had the same process id would otherwise mix with the new
  // files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The variable is read on the first call and kept for the whole process, so the returned reference
// stays valid and later changes to the environment have no effect.
const std::string& assetDir() {
  static const std::string dir = env("LUDO_ASSET_DIR");
  return dir;
}

// Parsed afresh on each call. The full-name pool comes from the game's own code, so a "%s" line
// expands to the names the game can really pick.
AssetManifest manifest() {
  return AssetManifest::parse(readFile(env("LUDO_SOURCE_DIR") + "/tools/assetgen/manifest.txt"),
                              ludo::fullNamePool());
}

// Bare file names in the order the file system gives them, which is unspecified; use the result
// for lookups, not for comparing order.
std::vector<std::string> assetFolderNames() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(assetDir())) {
    names.push_back(e.path().filename().string());
  }
  return names;
}

TEST(AssetManifestTest, ExpandsPatternsOverTheirValues) {
  const AssetManifest m = AssetManifest::parse(
      "# comment\nstar.png\nport_%d_%d.png 0-1 0,3\nmove player.mp3\n%s.jpg full-names\n"
      "!photo.png\n",
      {"ann lee", "bo-ra kim"});
  EXPECT_TRUE(m.errors().empty());
  // The last value list varies fastest: 0-1 and 0,3 give 0_0, 0_3, 1_0, 1_3. The space in "move
  // player.mp3" must not be taken for the start of a value list.
  EXPECT_EQ(m.names(), (std::vector<std::string>{"star.png", "port_0_0.png", "port_0_3.png",
                                                 "port_1_0.png", "port_1_3.png", "move player.mp3",
                                                 "ann lee.jpg", "bo-ra kim.jpg"}));
  // Lookup is by the pattern exactly as the manifest writes it. A pattern that is not listed gives
  // an empty result, not an error.
  EXPECT_EQ(m.expand("%s.jpg").size(), 2u);
  EXPECT_TRUE(m.expand("piece_%d.png").empty());
  EXPECT_TRUE(m.isNotAsset("photo.png"));
  EXPECT_FALSE(m.isNotAsset("star.png"));
}

TEST(AssetManifestTest, RejectsAPatternWithoutOneValueListPerNumber) {
  // In order: no list at all, one list for two numbers, a range that runs downwards, and a "%s"
  // without "full-names". Each must give exactly one error.
  for (const char* line :
       {"piece_%d.png\n", "port_%d_%d.png 0-1\n", "piece_%d.png 3-1\n", "%s.jpg\n"}) {
    EXPECT_EQ(AssetManifest::parse(line, {"ann"}).errors().size(), 1u) << line;
  }
}

TEST(SourceNamesTest, FindsLiteralsPatternsAndConcatenations) {
  struct Case {
    const char* code;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"Sprite::create(\"star.png\");", {"star.png"}},
      {"// \"old.png\"\n/* \"gone.png\"\n */ f(\"kept.mp3\"); // \"x.jpg\"", {"kept.mp3"}},
      {"format(\"piece_%d.png\", s); playEffect(\"move player.mp3\");",
       {"piece_%d.png", "move player.mp3"}},
      {"create(\"port_\" + std::to_string(b) + \"_\" + std::to_string(s) + \".png\");",
       {"port_*_*.png"}},
      {"Sprite::create(playerName[s] + \".jpg\");", {"*.jpg"}},
      {"auto p = a->name() + \".plist\";", {"*.plist"}},
      {"log(\"see \\\"x.png\\\" now\"); char q = '\"'; f(\"ARLRDBD.TTF\");", {"ARLRDBD.TTF"}},
      {"std::string s = \"not a file\"; f(\"https://x/y\");", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const NameUse& u : namesInSource(c.code, "f.cpp")) found.push_back(u.name);
    EXPECT_EQ(found, c.names) << c.code;
  }
  const auto uses = namesInSource("\n// \"a.png\"\n\nf(\n\"b.png\");", "g.cpp");
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].where, "g.cpp:5");
}

TEST(SourceNamesTest, GlobMatch) {
  EXPECT_TRUE(globMatch("port_*_*.png", "port_1_3.png"));
  EXPECT_TRUE(globMatch("*.jpg", "ann lee.jpg"));
  // The glob asks for two underscores after "port" and the name has one.
  EXPECT_FALSE(globMatch("port_*_*.png", "port_1.png"));
  EXPECT_FALSE(globMatch("*.jpg", "bg.png"));
}

TEST(AssetFolderTest, EveryManifestFileIsThereAndDecodes) {
  // Stops the test here, because with an empty folder path each name below would fail for the same
  // reason.
  ASSERT_FALSE(assetDir().empty()) << "LUDO_ASSET_DIR is not set";
  const AssetManifest m = manifest();
  // The message is evaluated only when the expectation fails, so errors()[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(m.errors().empty()) << m.errors()[0];
  // The full-name pool alone has 65 pictures; the rest of the list is 105 names.
  EXPECT_GE(m.names().size(), 170u);
  for (const std::string& name : m.names()) {
    EXPECT_EQ(checkAsset(assetDir(), name), "") << name;
  }
}

TEST(AssetFolderTest, EveryFileNamedInTheGameCodeIsThereAndDecodes) {
  const AssetManifest m = manifest();
  const std::vector<std::string> folder = assetFolderNames();
  const auto uses =
      namesInFolders(env("LUDO_SOURCE_DIR"), {"app", "rules", "match", "screens", "platform"});
  // The game loads dozens of files by name; finding none means the scan looked nowhere.
  ASSERT_GT(uses.size(), 20u) << "LUDO_SOURCE_DIR: " << env("LUDO_SOURCE_DIR");
  for (const NameUse& use : uses) {
    // Compared with the name as the code spells it, before any "%d" or "%s" is rewritten below.
    if (m.isNotAsset(use.name)) continue;
    // A glob stands for values known only at run time, so one matching file is enough and its
    // content is not checked here.
    if (use.glob) {
      std::string glob = use.name;
      // A joined literal may also hold a format conversion: "a_%d_*.png" becomes "a_*_*.png". The
      // search restarts from the front each time and ends because "*" holds no conversion.
      for (const char* conversion : {"%d", "%s"}) {
        for (size_t at = glob.find(conversion); at != std::string::npos;
             at = glob.find(conversion)) {
          glob.replace(at, 2, "*");
        }
      }
      const bool any = std::any_of(folder.begin(), folder.end(),
                                   [&](const std::string& f) { return globMatch(glob, f); });
      EXPECT_TRUE(any) << use.where << ": no data file matches " << use.name;
    } else if (use.name.find('%') != std::string::npos) {
      // A format pattern without a glob must be listed in the manifest under the same spelling,
      // since only the manifest knows its values; then each expanded file is checked.
      const std::vector<std::string> names = m.expand(use.name);
      EXPECT_FALSE(names.empty()) << use.where << ": " << use.name
                                  << " is not listed in tools/assetgen/manifest.txt";
      for (const std::string& n : names)
        EXPECT_EQ(checkAsset(assetDir(), n), "") << use.where << ": " << n;
    } else {
      EXPECT_EQ(checkAsset(assetDir(), use.name), "") << use.where << ": " << use.name;
    }
  }
}

TEST(AssetFolderTest, DieSheetHasNineFramesPerSeatNamedAsTheGameAsks) {
  const std::string plist = readFile(assetDir() + "/dice_ss.plist");
  for (int n = 0; n < 36; ++n) {
    // The number is not padded, so the keys run from dice000 to dice0035. Searching with the
    // closing tag keeps dice003 from being found inside dice0035.
    EXPECT_NE(plist.find("<key>dice00" + std::to_string(n) + "</key>"), std::string::npos) << n;
  }
  // Together with the loop this fixes the count at 36, numbered from 0 without gaps.
  EXPECT_EQ(plist.find("<key>dice0036</key>"), std::string::npos);
}

TEST(AssetFolderTest, BoardPaintsACellUnderEveryPointWhereACoinStands) {
  for (int board = 0; board < 2; ++board) {
    Rgba pic;
    std::string error;
    const std::string name = "playAreaPath_" + std::to_string(board) + ".png";
    // The picture must be decoded and have the right size before going on, because the pixel
    // lookup below does no bounds check.
    ASSERT_TRUE(decodePng(assetDir() + "/" + name, pic, error)) << error;
    // The picture is the 768 x 1024 frame the board points are given in.
    ASSERT_EQ(pic.width, 768);
    ASSERT_EQ(pic.height, 1024);
    auto pixel = [&](double x, double b) {
      // Board points measure b upwards from the bottom edge while rows run downwards, hence the
      // flip. For x 2 and b 1022 the row is 2 and the byte offset is (2 * 768 + 2) * 4 = 6152.
      const int px = static_cast<int>(x), py = 1024 - static_cast<int>(b);
      return &pic.pixels[(static_cast<size_t>(py) * pic.width + px) * 4];
    };
    auto alphaAt = [&](double x, double b) { return pixel(x, b)[3]; };
    // Painted: opaque at the point and 10 units round it, so a half-size coin covers board,
    // and ringed by the stand mark 7 units out, which is only drawn where the tables put a
    // coin (a board drawn from other numbers would miss it).
    auto painted = [&](const ludo::BoardPoint& p) {
      for (int dx : {-10, 0, 10}) {
        for (int db : {-10, 0, 10}) {
          if (alphaAt(p.x + dx, p.b + db) != 255) return false;
        }
      }
      const uint8_t* centre = pixel(p.x, p.b);
      const int ring[4][2] = {{7, 0}, {-7, 0}, {0, 7}, {0, -7}};
      for (const auto& r : ring) {
        const uint8_t* at = pixel(p.x + r[0], p.b + r[1]);
        // The channels are promoted to int before subtracting, so a darker ring gives a negative
        // difference that abs can handle. The three are summed: a ring 10 levels off in each
        // channel reaches 30 and just passes.
        const int diff =
            std::abs(at[0] - centre[0]) + std::abs(at[1] - centre[1]) + std::abs(at[2] - centre[2]);
        // All four ring samples must stand out; one that blends into the centre colour fails the
        // point.
        if (diff < 30) return false;
      }
      return true;
    };
    for (int cell = 0; cell < ludo::kTrackCellCount; ++cell) {
      EXPECT_TRUE(painted(ludo::kTrackCells[cell])) << name << " track cell " << cell;
    }
    for (int s = 0; s < ludo::kSeatCount; ++s) {
      for (int i = 0; i < ludo::kHomeCellsPerSeat; ++i) {
        EXPECT_TRUE(painted(ludo::kHomeCells[s][i])) << name << " seat " << s << " home " << i;
      }
    }
    // Outside the board the picture is clear, so the background shows round it.
    EXPECT_EQ(alphaAt(2, 1022), 0);
  }
}

TEST(AssetFolderTest, PicturesFitTheLayoutsThatPlaceThem) {
  // Limits are inclusive. Equal minimum and maximum pin the exact size, as for searchBox.png,
  // where 287 + 2 * 10 = 307 and 425 + 2 * 10 = 445.
  struct Fit {
    const char* name;
    int minWidth, minHeight, maxWidth, maxHeight;
  };
  const Fit fits[] = {
      {"searchBox.png", 307, 445, 307, 445},  // a 287 x 425 window 10 units in
      {"board.png", 440, 580, 760, 700},      // rows at x 40 .. 410, y 90 .. 501, crown at 550
      {"BG_2.jpg", 768, 1024, 768, 2000},     // covers the 768-wide design frame
      {"bg.jpg", 768, 1024, 768, 2000},      {"lbox.jpg", 768, 1024, 768, 2000},
      {"rulebar_0.png", 700, 60, 768, 100},  // rows 100 apart across the screen
      {"port_0_0.png", 240, 240, 320, 320},  // scale 0.9 inside a yard, slots 100 apart
      {"piece_0.png", 60, 60, 96, 96},       // half size on cells 48 apart
  };
  for (const Fit& f : fits) {
    Rgba pic;
    std::string error;
    const std::string path = assetDir() + "/" + f.name;
    const bool ok = std::string(f.name).find(".jpg") != std::string::npos
                        ? decodeJpeg(path, pic, error)
                        : decodePng(path, pic, error);
    // A failed decode ends the whole test, so pictures later in the table are not measured in that
    // run.
    ASSERT_TRUE(ok) << f.name << ": " << error;
    EXPECT_GE(pic.width, f.minWidth) << f.name;
    EXPECT_GE(pic.height, f.minHeight) << f.name;
    EXPECT_LE(pic.width, f.maxWidth) << f.name;
    EXPECT_LE(pic.height, f.maxHeight) << f.name;
  }
}

TEST(AssetFolderTest, MusicIsALongLoopAndEffectsAreShort) {
  int frames = 0;
  double seconds = 0;
  std::string error;
  ASSERT_TRUE(readMp3(assetDir() + "/bg.mp3", frames, seconds, error)) << error;
  EXPECT_GE(seconds, 20.0);
  for (const char* fx : {"click.mp3", "dia.mp3", "another_turn.mp3", "heart.mp3", "home.mp3",
                         "kill.mp3", "king.mp3", "win.mp3", "move player.mp3"}) {
    // The same variables serve each effect; stopping on failure keeps the limits below from being
    // applied to the length of the previous file.
    ASSERT_TRUE(readMp3(assetDir() + "/" + fx, frames, seconds, error)) << fx << ": " << error;
    EXPECT_GT(seconds, 0.0) << fx;
    EXPECT_LT(seconds, 4.0) << fx;
  }
}

TEST(AssetCheckTest, ReportsDamagedFiles) {
  const std::string dir = scratchDir("asset-check");
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // checkAsset opens the file.
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  };
  const std::string png = readFile(assetDir() + "/star.png");
  // Half of a real picture still begins like a PNG, so the damage shows only once decoding goes
  // beyond the header.
  write("cut.png", png.substr(0, png.size() / 2));
  write("fake.jpg", "not a jpeg");
  write("noise.mp3", std::string(4000, 'x'));
  // Well-formed, but its one frame is 9999 wide on a sheet declared as 48 x 48. The texture it
  // names is copied in below, so a missing picture is not what makes it fail.
  write("sheet.plist",
        "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key>"
        "<string>{{0,0},{9999,10}}</string></dict></dict><key>metadata</key><dict>"
        "<key>textureFileName</key><string>star.png</string><key>size</key>"
        "<string>{48,48}</string></dict></dict></plist>");
  std::filesystem::copy_file(assetDir() + "/star.png", dir + "/star.png",
                             std::filesystem::copy_options::overwrite_existing);
  // This plist parses but holds a single key, whereas broken.plist below leaves its tags open.
  write("burst.plist", "<plist><dict><key>emissionRate</key><real>9</real></dict></plist>");
  write("broken.plist", "<plist><dict>");
  for (const char* name : {"cut.png", "fake.jpg", "noise.mp3", "sheet.plist", "burst.plist",
                           "broken.plist", "absent.png"}) {
    EXPECT_NE(checkAsset(dir, name), "") << name;
  }
  // The undamaged copy passes in the same folder, which shows that the failures above come from
  // the files and not from the place.
  EXPECT_EQ(checkAsset(dir, "star.png"), "");
  std::filesystem::remove_all(dir);
}

TEST(GeneratorTest, WritesTheSameBytesOnEveryRun) {
  const std::string dir = scratchDir("assets-again");
  // The quotes keep a folder path with spaces as one shell argument.
  const std::string command = std::string(LUDO_ASSETGEN_COMMAND) + " --out '" + dir + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  size_t compared = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    EXPECT_EQ(readFile(e.path().string()), readFile(assetDir() + "/" + name)) << name;
    ++compared;
  }
  // Without a minimum the loop would pass on an empty folder, having compared nothing.
  EXPECT_GE(compared, 170u);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace assettest
