// Pictures keep one copy: once the renderer has uploaded a texture its pixels leave main memory,
// and the GL copy then lasts as long as anything holds the texture, however long it goes undrawn.
#include <vector>

#include "SdlStage.h"
#include "engine/core/TextureCache.h"

TEST_F(SdlStage, UploadedPicturesDropTheirPixelsAndStillDrawAfterLongIdleSpells) {
  engine::Texture2D* texture = solid(8, 8, 200, 40, 90);
  texture->retain();  // as the texture cache holds a picture between screens
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  sprite->setScale(20);
  sprite->setPosition(100, 100);
  sprite->retain();
  scene()->addChild(sprite);
  draw();
  EXPECT_TRUE(near(at(180, 180), 200, 40, 90)) << at(180, 180);
  EXPECT_FALSE(texture->hasPixels());
  EXPECT_EQ(texture->getWidth(), 8);

  // Off screen for far longer than the renderer keeps an unused copy of a texture nobody holds.
  sprite->removeFromParentAndCleanup(false);
  for (int i = 0; i < 1500; ++i) director().stepFrame(1.0f / 60);
  scene()->addChild(sprite);
  draw();
  EXPECT_TRUE(near(at(180, 180), 200, 40, 90)) << at(180, 180);

  sprite->release();
  texture->release();
}

TEST_F(SdlStage, APicturesGlCopyGoesWithThePictureAndAScreensPicturesGoWithTheScreen) {
  // A picture shown once and then let go: its GL copy is freed by the next frame.
  engine::Sprite* sprite = engine::Sprite::createWithTexture(solid(8, 8, 10, 200, 10));
  scene()->addChild(sprite);
  draw();
  const size_t shown = renderer().textureCopies();
  EXPECT_GE(shown, 1u);
  sprite->removeFromParentAndCleanup(true);
  director().stepFrame(1.0f / 60);  // the sprite, and with it the picture, is released
  draw();
  EXPECT_EQ(renderer().textureCopies(), shown - 1);

  // Pictures from files: the cache lets go of the old screen's after a scene change, keeps the
  // new screen's, and a picture asked for again loads again and draws.
  engine::TextureCache* cache = director().getTextureCache();
  const auto showScreenOf = [this](const char* file) {
    auto* scene = engine::Scene::create();
    engine::Sprite* picture = engine::Sprite::create(file);
    picture->setAnchorPoint(engine::Vec2(0, 0));
    scene->addChild(picture);
    director().replaceScene(scene);
    draw();
  };
  showScreenOf("board.png");
  ASSERT_NE(cache->getTextureForKey("board.png"), nullptr);
  showScreenOf("home.png");
  EXPECT_EQ(cache->getTextureForKey("board.png"), nullptr);
  EXPECT_NE(cache->getTextureForKey("home.png"), nullptr);

  // Shown, then gone with its screen, then asked for again: it loads again and draws the same.
  const auto sample = [this] {
    std::vector<int> v;
    for (int x = 4; x < 120; x += 8) {
      const Rgba c = at(x, 40);
      v.push_back(c.r << 16 | c.g << 8 | c.b);
    }
    return v;
  };
  const std::vector<int> shownFirst = sample();
  director().replaceScene(engine::Scene::create());
  draw();
  EXPECT_EQ(cache->getTextureForKey("home.png"), nullptr);
  const std::vector<int> blank = sample();
  showScreenOf("home.png");
  EXPECT_NE(shownFirst, blank);
  EXPECT_EQ(sample(), shownFirst);
}

TEST_F(SdlStage, APictureFromAFileIsDecodedWhenFirstDrawnAndAHiddenOneNever) {
  engine::TextureCache* cache = director().getTextureCache();
  engine::Sprite* picture = engine::Sprite::create("board.png");
  ASSERT_NE(picture, nullptr);
  engine::Texture2D* texture = picture->getTexture();
  // The size is the header's; the pixels wait, as the file's bytes.
  EXPECT_EQ(texture, cache->getTextureForKey("board.png"));
  EXPECT_GT(texture->getWidth(), 100);
  EXPECT_TRUE(texture->hasPendingPixels());
  EXPECT_FALSE(texture->hasPixels());

  picture->setAnchorPoint(engine::Vec2(0, 0));
  picture->setVisible(false);  // a hidden overlay's picture
  scene()->addChild(picture);
  draw();
  EXPECT_TRUE(texture->hasPendingPixels());
  EXPECT_EQ(renderer().textureCopies(), 0u);

  picture->setVisible(true);
  draw();
  EXPECT_FALSE(texture->hasPendingPixels());
  EXPECT_FALSE(texture->hasPixels());  // decoded, uploaded and let go
  EXPECT_EQ(renderer().textureCopies(), 1u);
  EXPECT_NE(at(100, 100).r + at(100, 100).g + at(100, 100).b, 0) << at(100, 100);
}
