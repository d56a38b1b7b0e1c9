// Pixels of a drawn test scene: sprite colours, opacity, tint, flips, z-order, labels (and how
// their words break), nine-slice sprites, scroll-view clipping and particles.
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlStage.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Label.h"
#include "engine/gl/GlTextMeasurer.h"
#include "engine/gl/TextRasterizer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"

using engine::Vec2;

namespace {
// The labels need the game font from the generated data files.
::testing::AssertionResult haveFont(engine::Director& d) {
  // An empty path means the font was not found. Callers wrap this in ASSERT_TRUE, so a label test
  // stops here with the build hint instead of going on to measure and draw without its font.
  if (!d.getFileUtils()->fullPathForFilename("ARLRDBD.TTF").empty()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "ARLRDBD.TTF is not in the data-file folder (LUDO_ASSET_DIR): build ludo_assets";
}
}  // namespace

// All the cases share one scene and one draw, so each shape has its own patch of the window and
// every sample point belongs to one case. Red covers 100..200 and blue 150..250 on both axes:
// (175, 175) lies in the overlap, (120, 120) on red alone and (225, 225) on blue alone.
TEST_F(SdlStage, SpritesShowColourOpacityTintFlipAndZOrder) {
  // Red above blue where they overlap, whatever the order of adding.
  scene()->addChild(block(100, 100, 100, 100, 255, 0, 0), 2);
  // Blue is added after red but with the lower z-order, 1 against 2, so drawing in the order of
  // adding would leave blue at (175, 175).
  scene()->addChild(block(150, 150, 100, 100, 0, 0, 255), 1);
  // Half-transparent green over the black background.
  engine::Sprite* green = block(400, 100, 100, 100, 0, 255, 0);
  // Over black, 255 * 128 / 255 leaves 128 in the green channel, the value expected at (450, 150).
  green->setOpacity(128);
  scene()->addChild(green);
  // White tinted blue.
  engine::Sprite* tinted = block(600, 100, 100, 100, 255, 255, 255);
  // The tint multiplies each channel: white (255, 255, 255) times (0, 0, 1) gives pure blue.
  tinted->setColor(engine::Color3B(0, 0, 255));
  scene()->addChild(tinted);
  // Left half red, right half yellow, mirrored: yellow shows on the left.
  std::vector<uint8_t> two = {255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255};
  // The picture is 4 x 1 pixels, two red then two yellow. Scaled by 50 and 100 it covers x
  // 100..300 and y 400..500, with the colours meeting at x = 200. The samples at 130 and 270 keep
  // well away from that seam, where texture filtering could blend the two.
  engine::Sprite* flipped =
      engine::Sprite::createWithTexture(engine::Texture2D::create(4, 1, std::move(two)));
  flipped->setAnchorPoint(Vec2(0, 0));
  flipped->setScaleX(50);
  flipped->setScaleY(100);
  flipped->setPosition(100, 400);
  flipped->setFlippedX(true);
  scene()->addChild(flipped);
  // A child of an invisible parent, and a child of a half-transparent parent.
  engine::Node* hidden = engine::Node::create();
  // Only the parent is hidden; the white child keeps its own visible state. Black at (450, 450)
  // therefore shows that a hidden node takes its whole subtree out of the drawing.
  hidden->setVisible(false);
  hidden->addChild(block(400, 400, 100, 100, 255, 255, 255));
  scene()->addChild(hidden);
  engine::Node* faded = engine::Node::create();
  // The opacity is set on the parent alone and the red child stays opaque itself, so 128 red at
  // (650, 450) can only come from opacity passed down to children.
  faded->setOpacity(128);
  faded->addChild(block(600, 400, 100, 100, 255, 0, 0));
  scene()->addChild(faded);
  draw();

  EXPECT_TRUE(near(at(175, 175), 255, 0, 0)) << at(175, 175);
  EXPECT_TRUE(near(at(225, 225), 0, 0, 255)) << at(225, 225);
  EXPECT_TRUE(near(at(120, 120), 255, 0, 0)) << at(120, 120);
  EXPECT_TRUE(near(at(450, 150), 0, 128, 0)) << at(450, 150);
  EXPECT_TRUE(near(at(650, 150), 0, 0, 255)) << at(650, 150);
  EXPECT_TRUE(near(at(130, 450), 255, 255, 0)) << at(130, 450);
  EXPECT_TRUE(near(at(270, 450), 255, 0, 0)) << at(270, 450);
  EXPECT_TRUE(near(at(450, 450), 0, 0, 0)) << at(450, 450);
  EXPECT_TRUE(near(at(650, 450), 128, 0, 0)) << at(650, 450);
  // Nothing outside the sprites.
  EXPECT_TRUE(near(at(50, 50), 0, 0, 0)) << at(50, 50);
  EXPECT_TRUE(near(at(300, 300), 0, 0, 0)) << at(300, 300);
}

// Scans a band of rows around the label and sorts the lit pixels by place and by colour. Three
// counts then tell whether text was drawn at all, whether it left the bounding box and whether it
// kept its red colour.
TEST_F(SdlStage, LabelTextIsDrawnInsideItsBoxInItsColour) {
  ASSERT_TRUE(haveFont(director()));
  engine::Label* label = engine::Label::createWithTTF("Ludo 42", "ARLRDBD.TTF", 80);
  ASSERT_NE(label, nullptr);
  label->setTextColor(engine::Color4B(255, 0, 0, 255));
  label->setPosition(384, 600);
  scene()->addChild(label);
  draw();

  const engine::Rect box = label->getBoundingBox();
  ASSERT_GT(box.size.width, 100) << "the label is measured in the real font";
  int lit = 0, outside = 0, green = 0;
  for (int y = 450; y < 750; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba c = at(x, y);
      // Skips the black background and the faintest antialiased edge pixels, so neither counts as
      // lit, as spill or as a wrong colour.
      if (c.r < 100) continue;
      ++lit;
      if (c.g > 40 || c.b > 40) ++green;
      // The box has fractional edges while the samples are whole pixels, so two pixels of slack
      // are allowed on each side.
      if (x < box.getMinX() - 2 || x > box.getMaxX() + 2 || y < box.getMinY() - 2 ||
          y > box.getMaxY() + 2) {
        ++outside;
      }
    }
  }
  EXPECT_GT(lit, 800) << "the glyphs cover a good part of the box";
  EXPECT_EQ(outside, 0) << "every glyph pixel lies in the label's bounding box";
  EXPECT_EQ(green, 0) << "the text is red";
}

// The anchor at (0, 0) puts the box at x 100..300 and y 200..500. The scan goes 50 rows beyond it
// above and below and over the full window width, so text that failed to wrap would be counted as
// spill.
TEST_F(SdlStage, WrappedLabelBreaksIntoLinesInsideItsFixedBox) {
  ASSERT_TRUE(haveFont(director()));
  engine::Label* label = engine::Label::createWithTTF(
      "one two three four five six", "ARLRDBD.TTF", 40, engine::Size(200, 300),
      engine::TextHAlignment::CENTER, engine::TextVAlignment::TOP);
  ASSERT_NE(label, nullptr);
  label->setAnchorPoint(Vec2(0, 0));
  label->setPosition(100, 200);
  scene()->addChild(label);
  draw();
  int rowsWithInk = 0, spill = 0;
  for (int y = 150; y < 550; ++y) {
    bool ink = false;
    for (int x = 0; x < kWidth; ++x) {
      if (at(x, y).r > 128) {
        ink = true;
        if (x < 98 || x > 302 || y < 198 || y > 502) ++spill;
      }
    }
    if (ink) ++rowsWithInk;
  }
  EXPECT_EQ(spill, 0) << "wrapped text stays in its 200 x 300 box";
  // One line at size 40 inks far fewer than 100 rows, so passing this takes several lines.
  EXPECT_GT(rowsWithInk, 100) << "several lines, not one";
  // Top alignment: the first line sits at the top of the box.
  bool topInk = false;
  // y grows upwards, so rows 450..499 are the top 50 units of the box.
  for (int y = 450; y < 500 && !topInk; ++y) {
    for (int x = 100; x < 300; ++x) topInk = topInk || at(x, y).r > 128;
  }
  EXPECT_TRUE(topInk);
}

TEST_F(SdlStage, AWordWiderThanTheBoxBreaksBetweenCharactersNeverInsideOne) {
  ASSERT_TRUE(haveFont(director()));
  engine::gl::TextRasterizer& text = *renderer().textRasterizer();
  engine::gl::FontFace* font = text.font(engine::gl::resolveFontPath("ARLRDBD.TTF"), 40);
  ASSERT_NE(font, nullptr);
  // Whole UTF-8 characters only: each lead byte followed by all its continuation bytes.
  auto whole = [](const std::string& line) {
    size_t i = 0;
    while (i < line.size()) {
      const unsigned char lead = static_cast<unsigned char>(line[i]);
      // The lead byte gives the character's length: 0xC3 gives 2, 0xE2 gives 3 and 0xF0 gives 4. A
      // byte in 0x80..0xBF is a continuation byte and gives 0; finding one where a character
      // should start means the line was cut inside a character.
      const size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
      // The second test catches a cut at the other end: a line ending in 0xE2 0x82 has n = 3 but
      // only two bytes left.
      if (n == 0 || i + n > line.size()) return false;
      for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return false;
      i += n;
    }
    // An empty line is refused too, so a break may not produce blank lines.
    return !line.empty();
  };
  struct Case {
    const char* word;
    int width;     // pixels; 1 is narrower than any letter
    size_t lines;  // 0: more than one
  };
  const Case cases[] = {
      {"abcdefghij", 60, 0},
      {"\xC3\xA9t\xC3\xA9\xE2\x82\xAC\xE2\x82\xAC", 40, 0},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80!", 1, 4},  // one character a line
      {"\xE2\x82\xAC", 1, 1},                           // a lone character stays whole
  };
  for (const Case& c : cases) {
    const std::vector<std::string> lines = text.breakLines(font, c.word, c.width, true);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_TRUE(whole(line)) << c.word << " gave a broken line";
      joined += line;
    }
    // The words hold no spaces, so a break has nothing to drop and the lines must join up to
    // exactly the same bytes.
    EXPECT_EQ(joined, c.word) << "nothing lost or repeated";
    // How many letters fit in 60 or 40 pixels depends on the font's glyph widths, so those cases
    // only ask for more than one line. At width 1 the count follows from the number of characters
    // alone.
    if (c.lines == 0) {
      EXPECT_GT(lines.size(), 1u) << c.word;
    } else {
      EXPECT_EQ(lines.size(), c.lines) << c.word;
    }
  }
}

TEST_F(SdlStage, NineSliceKeepsCornersAndStretchesTheMiddle) {
  // A 3 x 3 picture of nine colours (top row first); each slice is one pixel wide.
  const uint8_t colours[9][3] = {{255, 0, 0},   {0, 255, 0},     {0, 0, 255},
                                 {255, 255, 0}, {255, 255, 255}, {0, 255, 255},
                                 {255, 0, 255}, {128, 128, 128}, {255, 128, 0}};
  std::vector<uint8_t> rgba;
  for (int row = 0; row < 30; ++row) {
    for (int col = 0; col < 30; ++col) {
      // Integer division picks the 10 x 10 block: row 25, column 5 gives 2 * 3 + 0 = 6, the
      // bottom-left colour. Row 0 is the top of the picture.
      const uint8_t* c = colours[(row / 10) * 3 + col / 10];
      rgba.insert(rgba.end(), {c[0], c[1], c[2], 255});
    }
  }
  engine::Texture2D* texture = engine::Texture2D::create(30, 30, std::move(rgba));
  engine::Scale9Sprite* nine =
      engine::Scale9Sprite::createWithTexture(texture, engine::Rect(0, 0, 30, 30));
  ASSERT_NE(nine, nullptr);
  // The box covers x 100..400 and y 100..250. With 10-unit corners the middle column grows from 10
  // to 280 units and the middle row from 10 to 130.
  nine->setContentSize(engine::Size(300, 150));
  nine->setAnchorPoint(Vec2(0, 0));
  nine->setPosition(100, 100);
  scene()->addChild(nine);
  draw();
  // Corners keep their 10-unit size: the picture's top-left block is at the box's top left.
  EXPECT_TRUE(near(at(104, 245), 255, 0, 0)) << at(104, 245);      // top left
  EXPECT_TRUE(near(at(395, 245), 0, 0, 255)) << at(395, 245);      // top right
  EXPECT_TRUE(near(at(104, 104), 255, 0, 255)) << at(104, 104);    // bottom left
  EXPECT_TRUE(near(at(395, 104), 255, 128, 0)) << at(395, 104);    // bottom right
  EXPECT_TRUE(near(at(250, 175), 255, 255, 255)) << at(250, 175);  // stretched centre
  EXPECT_TRUE(near(at(250, 245), 0, 255, 0)) << at(250, 245);      // top edge
  EXPECT_TRUE(near(at(104, 175), 255, 255, 0)) << at(104, 175);    // left edge
}

TEST_F(SdlStage, ScrollViewShowsOnlyItsWindowOntoTheTopOfTheContent) {
  engine::ScrollView* view = engine::ScrollView::create();
  view->setContentSize(engine::Size(200, 200));
  // The content is three times as high as the window. With its top aligned to the window's top at
  // y = 300 it reaches down to y = -300, so the green strip shows at y 280..300 and (200, 50)
  // would be red without clipping.
  view->setInnerContainerSize(engine::Size(200, 600));
  view->setPosition(100, 100);
  // Red content with a green strip along its top.
  view->getInnerContainer()->addChild(block(0, 0, 200, 600, 255, 0, 0));
  view->getInnerContainer()->addChild(block(0, 580, 200, 20, 0, 255, 0));
  scene()->addChild(view);
  draw();
  EXPECT_TRUE(near(at(200, 290), 0, 255, 0)) << "the top of the content shows first";
  EXPECT_TRUE(near(at(200, 150), 255, 0, 0)) << at(200, 150);
  EXPECT_TRUE(near(at(200, 350), 0, 0, 0)) << "content above the window is clipped";
  EXPECT_TRUE(near(at(200, 50), 0, 0, 0)) << "content below the window is clipped";
  EXPECT_TRUE(near(at(350, 150), 0, 0, 0)) << at(350, 150);
}

TEST_F(SdlStage, ParticlesDrawAroundTheirEmitter) {
  engine::ParticleConfig config;
  config.maxParticles = 50;
  config.emissionRate = 100;
  config.lifespan = 2;
  // With no speed and a constant size of 30 the particles stay near the emitter, which keeps (384,
  // 600), 88 units above it, black.
  config.speed = 0;
  config.startSize = 30;
  config.finishSize = 30;
  config.startColor = engine::Color4F(1, 1, 1, 1);
  config.finishColor = engine::Color4F(1, 1, 1, 1);
  engine::ParticleSystem* particles = engine::ParticleSystem::createWithConfig(config);
  ASSERT_NE(particles, nullptr);
  particles->setPosition(384, 512);
  scene()->addChild(particles);
  // Half a second at 100 particles a second brings the count to about the maximum of 50, and with
  // a lifespan of 2 s none has expired yet.
  for (int i = 0; i < 30; ++i) director().stepFrame(1.0f / 60.0f);
  draw();
  EXPECT_GT(particles->getParticleCount(), 0);
  EXPECT_TRUE(near(at(384, 512), 255, 255, 255)) << at(384, 512);
  EXPECT_TRUE(near(at(384, 600), 0, 0, 0)) << at(384, 600);
}

TEST_F(SdlStage, EditBoxKeepsALongTextInsideAndShowsItsEnd) {
  ASSERT_TRUE(haveFont(director()));
  engine::Scale9Sprite* plate =
      engine::Scale9Sprite::createWithTexture(solid(30, 30, 0, 0, 160), engine::Rect(0, 0, 30, 30));
  engine::EditBox* box = engine::EditBox::create(engine::Size(300, 60), plate);
  box->setFont("ARLRDBD.TTF", 45);
  box->setMaxLength(15);
  // Exactly 15 letters, so the length limit cuts nothing. To fit in 300 units each W could be at
  // most 20 wide, far less than at size 45, so the text has to overflow.
  box->setText("WWWWWWWWWWWWWWW");
  box->setPosition(384, 500);  // x 234..534, y 470..530
  scene()->addChild(box);
  draw();
  int inside = 0, outside = 0, nearEnd = 0;
  for (int y = 400; y < 600; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const Rgba c = at(x, y);
      if (c.r < 160) continue;  // glyph pixels are white; the plate is blue
      if (x < 234 || x > 534 || y < 470 || y > 530) {
        ++outside;
      } else {
        ++inside;
        // Counts ink in the last 54 units before the box's right edge at 534.
        if (x > 480) ++nearEnd;
      }
    }
  }
  EXPECT_EQ(outside, 0) << "no glyph is drawn outside the box";
  EXPECT_GT(inside, 500);
  EXPECT_GT(nearEnd, 20) << "the end of the text is in view";
  EXPECT_TRUE(near(at(240, 475), 0, 0, 160)) << "the nine-slice plate fills the box";
}
