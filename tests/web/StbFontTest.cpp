// The page's font rasterizer under Node, on the game's own font file: the line skip follows the
// size, widths follow the glyphs and the kerning, a drawn line is as wide as measured and
// antialiased, a damaged UTF-8 byte still takes room, and a file that is no font is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/web/StbFont.h"

namespace {

std::string fontPath() {
  const char* dir = std::getenv("LUDO_ASSET_DIR");
  return std::string(dir ? dir : ".") + "/ARLRDBD.TTF";
}

TEST(StbFont, MetricsFollowTheSizeAndTheGlyphs) {
  engine::web::StbFontLoader loader;
  auto small = loader.open(fontPath(), 24);
  auto large = loader.open(fontPath(), 48);
  ASSERT_NE(small, nullptr) << fontPath();
  ASSERT_NE(large, nullptr);
  EXPECT_GE(small->lineSkip(), 24);
  EXPECT_LE(small->lineSkip(), 36);
  EXPECT_NEAR(large->lineSkip(), 2 * small->lineSkip(), 2);
  EXPECT_NEAR(large->width("Roll the die"), 2 * small->width("Roll the die"), 3);
  EXPECT_EQ(small->width(""), 0);
  EXPECT_LT(small->width("iiii"), small->width("WWWW"));
  EXPECT_EQ(small->width("ab"), small->width("a") + small->width("b"));  // no kerning pair
  EXPECT_LT(large->width("AV"), large->width("A") + large->width("V")) << "a kerning pair";
  EXPECT_GT(small->width("\xff"), 0) << "a damaged byte is drawn as a replacement";
  EXPECT_EQ(small->width("caf\xc3\xa9"),
            small->width("cafe") - small->width("e") + small->width("\xc3\xa9"));
}

TEST(StbFont, ADrawnLineIsAsWideAsMeasuredAndAntialiased) {
  engine::web::StbFontLoader loader;
  auto face = loader.open(fontPath(), 32);
  ASSERT_NE(face, nullptr);
  engine::gl::TextImage image;
  ASSERT_TRUE(face->drawLine("Ludo 42", &image));
  EXPECT_EQ(image.width, face->width("Ludo 42"));
  EXPECT_GT(image.height, 20);
  EXPECT_LE(image.height, face->lineSkip());
  ASSERT_EQ(image.rgba.size(), static_cast<size_t>(image.width) * image.height * 4);
  int full = 0, partial = 0;
  for (size_t p = 0; p < image.rgba.size(); p += 4) {
    EXPECT_EQ(image.rgba[p], 255);  // white: the colour comes from the label
    const int a = image.rgba[p + 3];
    full += a == 255;
    partial += a > 0 && a < 255;
  }
  EXPECT_GT(full, 50);
  EXPECT_GT(partial, 20) << "edges are antialiased";
  // The space between the words is empty in every row.
  const int spaceLeft = face->width("Ludo") + 2, spaceRight = face->width("Ludo ") - 2;
  int inSpace = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = spaceLeft; x < spaceRight; ++x)
      inSpace += image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
  EXPECT_EQ(inSpace, 0);
}

TEST(StbFont, AFileThatIsNoFontIsRefusedWithALine) {
  std::vector<std::string> lines;
  engine::LogSink old = engine::setLogSink(
      [&lines](int, const std::string&, const std::string& l) { lines.push_back(l); });
  const std::string junk = ::testing::TempDir() + "ludo-not-a-font.ttf";
  if (FILE* f = std::fopen(junk.c_str(), "wb")) {
    std::fputs("<html>not a font</html>", f);
    std::fclose(f);
  }
  engine::web::StbFontLoader loader;
  EXPECT_EQ(loader.open(junk, 24), nullptr);
  EXPECT_EQ(loader.open(junk + ".missing", 24), nullptr);
  EXPECT_EQ(loader.open("", 24), nullptr);
  engine::setLogSink(old);
  std::remove(junk.c_str());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("not a TrueType file"), std::string::npos);
}

}  // namespace
