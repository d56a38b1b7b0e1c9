// A lost GL context: the renderer forgets everything it had in GL and, once a new context is
// current, draws the same frame again: pictures from data files decode again (their pixels
// were let go after the first upload), pictures made in memory upload from the pixels kept for
// this case, texts are laid out again. A second, fresh SDL context stands in for the browser's
// restored one: nothing of the first exists in it.
#include <SDL.h>

#include <string>
#include <vector>

#include "SdlStage.h"
#include "engine/core/Label.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

class ContextLoss : public SdlStage {
 protected:
  // Every fourth pixel of the frame, as drawn.
  std::vector<Rgba> frame() {
    std::vector<Rgba> out;
    for (int y = 0; y < kHeight; y += 4)
      for (int x = 0; x < kWidth; x += 4) out.push_back(at(x, y));
    return out;
  }
  static size_t differing(const std::vector<Rgba>& a, const std::vector<Rgba>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      n += !near(a[i], b[i].r, b[i].g, b[i].b, 2);
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  }
};

TEST_F(ContextLoss, ANewContextShowsTheSameFrameWithPicturesFromFilesAndMemoryAndTexts) {
  renderer().setKeepPixelsWithoutFile(true);
  engine::Texture2D* board = director().getTextureCache()->addImage("board.png");
  ASSERT_NE(board, nullptr);
  auto* picture = engine::Sprite::createWithTexture(board);
  picture->setPosition(384, 600);
  scene()->addChild(picture);
  engine::Sprite* made = block(40, 40, 200, 120, 30, 160, 220);
  scene()->addChild(made);
  auto* text = engine::Label::createWithTTF("Ludo 123", "ARLRDBD.TTF", 60);
  text->setPosition(500, 100);
  scene()->addChild(text);
  draw();
  const std::vector<Rgba> before = frame();
  EXPECT_FALSE(board->hasPixels()) << "a picture from a file lets its pixels go once uploaded";
  EXPECT_TRUE(made->getTexture()->hasPixels()) << "a picture made in memory keeps them";

  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext first = SDL_GL_GetCurrentContext();
  ASSERT_NE(window, nullptr);
  SDL_GLContext fresh = SDL_GL_CreateContext(window);  // current from now on
  ASSERT_NE(fresh, nullptr) << SDL_GetError();
  renderer().contextLost();
  EXPECT_TRUE(renderer().isContextLost());
  director().stepFrame(1.0f / 60);  // the game goes on; nothing is drawn
  ASSERT_TRUE(renderer().contextRestored());
  draw();
  EXPECT_EQ(differing(frame(), before), 0u) << "the new context shows the frame of the old one";
  EXPECT_FALSE(board->hasPixels()) << "the decoded pixels went once uploaded again";

  // Back on the first context, the same once more: nothing of the fresh one is used.
  SDL_GL_MakeCurrent(window, first);
  SDL_GL_DeleteContext(fresh);
  renderer().contextLost();
  ASSERT_TRUE(renderer().contextRestored());
  draw();
  EXPECT_EQ(differing(frame(), before), 0u);
}

TEST_F(ContextLoss, APictureWhoseFileNoLongerDecodesIsLeftOutAndSaidSo) {
  std::vector<std::string> lines;
  engine::setLogSink(
      [&lines](int, const std::string&, const std::string& line) { lines.push_back(line); });
  engine::Texture2D* texture = solid(8, 8, 200, 40, 90);
  texture->setSourceFile("no-such-picture.png");  // as if its file went away meanwhile
  engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
  sprite->setAnchorPoint(engine::Vec2(0, 0));
  sprite->setScale(20);
  sprite->setPosition(100, 100);
  scene()->addChild(sprite);
  draw();
  EXPECT_TRUE(near(at(180, 180), 200, 40, 90)) << at(180, 180);
  renderer().contextLost();
  ASSERT_TRUE(renderer().contextRestored());
  draw();
  draw();  // asked once, not every frame
  EXPECT_FALSE(near(at(180, 180), 200, 40, 90));
  size_t said = 0;
  for (const std::string& l : lines) said += l.find("no-such-picture.png") != std::string::npos;
  EXPECT_EQ(said, 1u);
  engine::setLogSink(nullptr);
}
