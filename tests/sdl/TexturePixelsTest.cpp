// Pictures keep one copy: once the renderer has uploaded a texture its pixels leave main memory,
// and the GL copy then lasts as long as anything holds the texture, however long it goes undrawn.
#include "SdlStage.h"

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
