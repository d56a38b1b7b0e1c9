// Sprites of one texture drawn together: pictures that come between them in the tree are passed
// only where nothing overlaps, so what is on top stays on top and the draw calls still merge.
#include "SdlStage.h"

namespace {

// A sprite of `texture` covering (x, y, w, h), anchored at its bottom-left corner.
engine::Sprite* tile(engine::Texture2D* texture, float x, float y, float w, float h) {
  engine::Sprite* s = engine::Sprite::createWithTexture(texture);
  s->setAnchorPoint(engine::Vec2(0, 0));
  s->setScaleX(w / texture->getWidth());
  s->setScaleY(h / texture->getHeight());
  s->setPosition(x, y);
  return s;
}

}  // namespace

TEST_F(SdlStage, ASpriteOverAnotherTextureStaysOnTopThoughItsTextureWasDrawnBefore) {
  engine::Texture2D* red = solid(4, 4, 255, 0, 0);
  engine::Texture2D* blue = solid(4, 4, 0, 0, 255, 128);
  // Red, then half-transparent blue over it, then red again over the blue; and the same three
  // the other way round on the right, with blue last.
  scene()->addChild(tile(red, 100, 100, 100, 100), 1);
  scene()->addChild(tile(blue, 150, 150, 100, 100), 2);
  scene()->addChild(tile(red, 200, 200, 100, 100), 3);
  scene()->addChild(tile(blue, 400, 100, 100, 100), 1);
  scene()->addChild(tile(red, 450, 150, 100, 100), 2);
  scene()->addChild(tile(blue, 500, 200, 100, 100), 3);
  draw();

  EXPECT_TRUE(near(at(175, 175), 128, 0, 128)) << at(175, 175);  // blue over the first red
  EXPECT_TRUE(near(at(225, 225), 255, 0, 0)) << at(225, 225);    // the last red over the blue
  EXPECT_TRUE(near(at(475, 175), 255, 0, 0)) << at(475, 175);    // red over the first blue
  EXPECT_TRUE(near(at(525, 225), 128, 0, 128)) << at(525, 225);  // the last blue over red
  EXPECT_TRUE(near(at(275, 275), 255, 0, 0)) << at(275, 275);
  EXPECT_TRUE(near(at(575, 275), 0, 0, 128)) << at(575, 275);
}

TEST_F(SdlStage, SpritesOfTwoTexturesTakingTurnsApartCostTwoDrawCalls) {
  engine::Texture2D* green = solid(4, 4, 0, 255, 0);
  engine::Texture2D* white = solid(4, 4, 255, 255, 255);
  // A row of small tiles that take turns, each one clear of the others.
  for (int i = 0; i < 10; ++i) {
    scene()->addChild(tile(i % 2 ? white : green, 20 + 70 * i, 500, 50, 50), i);
  }
  draw();

  EXPECT_EQ(renderer().lastDrawCalls(), 2);
  for (int i = 0; i < 10; ++i) {
    const Rgba c = at(45 + 70 * i, 525);
    EXPECT_TRUE(i % 2 ? near(c, 255, 255, 255) : near(c, 0, 255, 0)) << i << " " << c;
    EXPECT_TRUE(near(at(80 + 70 * i, 525), 0, 0, 0)) << "gap " << i;
  }
}

TEST_F(SdlStage, BadgesOnRowsOfTheirOwnPictureGatherIntoOneDrawCall) {
  // Six rows, each a picture of its own with the same small badge on top of it (a list of
  // labels with a tick each): the rows come first, then all badges together.
  engine::Texture2D* badge = solid(4, 4, 255, 255, 0);
  for (int row = 0; row < 6; ++row) {
    const auto shade = static_cast<uint8_t>(40 + 30 * row);
    scene()->addChild(tile(solid(4, 4, 0, shade, 255), 50, 100 + 120 * row, 600, 80), 2 * row);
    scene()->addChild(tile(badge, 560, 110 + 120 * row, 60, 60), 2 * row + 1);
  }
  draw();

  EXPECT_EQ(renderer().lastDrawCalls(), 7);
  for (int row = 0; row < 6; ++row) {
    const int y = 140 + 120 * row;
    EXPECT_TRUE(near(at(590, y), 255, 255, 0)) << row << " " << at(590, y);
    EXPECT_TRUE(near(at(300, y), 0, 40 + 30 * row, 255)) << row << " " << at(300, y);
  }
}
