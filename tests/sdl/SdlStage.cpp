// SdlStage: see SdlStage.h.
#include "SdlStage.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/AutoreleasePool.h"

// A hidden window is opened once per suite and shared, while each test gets its own host,
// renderer, measurer and scene. SetUpTestSuite either opens that window or records why it could
// not, and SetUp turns the recorded reason into a skip or a failure. After that, draw() steps one
// frame and copies the window into the pixel buffer that at() reads, so at() gives all zeros until
// a draw() has succeeded.
std::unique_ptr<engine::sdl::SdlWindow> SdlStage::window_;
std::string SdlStage::skipReason_;

void SdlStage::SetUpTestSuite() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  window_ = std::make_unique<engine::sdl::SdlWindow>();
  engine::sdl::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.resizable = false;
  options.vsync = false;
  if (!window_->open(options)) {
    window_.reset();
    if ((!display || !*display) && (!wayland || !*wayland)) {
      skipReason_ = "no display (DISPLAY is not set); run under xvfb-run";
    } else {
      skipReason_ =
          std::string("FAIL: a display is set but no GLES 2 window opens: ") + SDL_GetError();
    }
  }
}

void SdlStage::TearDownTestSuite() { window_.reset(); }

void SdlStage::SetUp() {
  if (!window_) {
    // rfind with position 0 is a prefix test. FAIL() returns from SetUp, so the skip below is
    // reached only when no display was set.
    if (skipReason_.rfind("FAIL", 0) == 0) FAIL() << skipReason_;
    GTEST_SKIP() << skipReason_;
  }
  engine::HeadlessHost::Options options;
  options.frameSize = engine::Size(kWidth, kHeight);
  host_ = std::make_unique<engine::HeadlessHost>(options);
  renderer_ =
      std::make_unique<engine::gl::GlRenderer>(std::make_unique<engine::sdl::TtfFontLoader>());
  ASSERT_TRUE(renderer_->init());
  renderer_->setViewport(kWidth, kHeight);
  measurer_ = std::make_unique<engine::gl::GlTextMeasurer>(renderer_->textRasterizer());
  director().setRenderer(renderer_.get());
  director().setTextMeasurer(measurer_.get());
  director().setImageDecoder(&decoder_);
  director().setDesignResolution(768, 1024, engine::ResolutionPolicy::FIXED_WIDTH);
  director().setFrameSize(kWidth, kHeight);
  scene_ = engine::Scene::create();
  director().runWithScene(scene_);
}

void SdlStage::TearDown() {
  // GoogleTest calls TearDown even after a skip or a failed SetUp. Without a host, director()
  // would dereference null.
  if (!host_) return;
  // The director holds raw pointers to the renderer and measurer, so the host must go before
  // either of them.
  director().setRenderer(nullptr);
  host_.reset();
  renderer_.reset();
  measurer_.reset();
}

void SdlStage::draw() {
  director().stepFrame(1.0f / 60.0f);
  ASSERT_TRUE(window_->readPixels(&pixels_, &readW_, &readH_));
  ASSERT_EQ(readW_, kWidth);
  ASSERT_EQ(readH_, kHeight);
}

Rgba SdlStage::at(int x, int y) const {
  Rgba c;
  if (x < 0 || y < 0 || x >= readW_ || y >= readH_) return c;
  // The buffer starts with the top row while y counts from the bottom. With 768 x 1024 pixels,
  // at(180, 180) reads row 843, byte (843 * 768 + 180) * 4 = 2590416.
  const size_t i = (static_cast<size_t>(readH_ - 1 - y) * readW_ + x) * 4;
  c.r = pixels_[i];
  c.g = pixels_[i + 1];
  c.b = pixels_[i + 2];
  c.a = pixels_[i + 3];
  return c;
}

engine::Texture2D* SdlStage::solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
  return engine::Texture2D::create(w, h, std::move(rgba));
}

engine::Sprite* SdlStage::block(float x, float y, float w, float h, uint8_t r, uint8_t g,
                                uint8_t b) {
  engine::Sprite* s = engine::Sprite::createWithTexture(solid(4, 4, r, g, b));
  s->setAnchorPoint(engine::Vec2(0, 0));
  // The texture is 4 x 4, so a block 100 wide gets scale 25.
  s->setScaleX(w / 4);
  s->setScaleY(h / 4);
  s->setPosition(x, y);
  return s;
}
