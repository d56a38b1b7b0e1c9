// SdlStage: a test fixture with a real engine drawing into a hidden 768 x 1024 window, so one
// design unit is one pixel. Tests build a scene, call draw() and read pixels in design
// coordinates (origin bottom left). Skips when there is no display at all.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture2D.h"
#include "engine/gl/GlRenderer.h"
#include "engine/gl/GlTextMeasurer.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/TtfFont.h"

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline ::std::ostream& operator<<(::std::ostream& os, const Rgba& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// True when every channel is within `tolerance` of the expected colour.
inline bool near(const Rgba& c, int r, int g, int b, int tolerance = 3) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
         std::abs(c.b - b) <= tolerance;
}

class SdlStage : public ::testing::Test {
 protected:
  static constexpr int kWidth = 768;
  static constexpr int kHeight = 1024;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Steps one frame (which draws the running scene) and reads the window back.
  void draw();
  // The pixel whose centre is (x + 0.5, y + 0.5) in design units.
  Rgba at(int x, int y) const;

  engine::Scene* scene() const { return scene_; }
  engine::Director& director() { return host_->director(); }
  engine::gl::GlRenderer& renderer() { return *renderer_; }

  // A w x h texture of one colour.
  static engine::Texture2D* solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
  // A sprite of one colour, anchored at its bottom-left corner.
  static engine::Sprite* block(float x, float y, float w, float h, uint8_t r, uint8_t g, uint8_t b);

  static std::unique_ptr<engine::sdl::SdlWindow> window_;
  static std::string skipReason_;

 private:
  std::unique_ptr<engine::HeadlessHost> host_;
  std::unique_ptr<engine::gl::GlRenderer> renderer_;
  std::unique_ptr<engine::gl::GlTextMeasurer> measurer_;
  engine::sdl::SdlImageDecoder decoder_;
  engine::Scene* scene_ = nullptr;
  std::vector<uint8_t> pixels_;
  int readW_ = 0, readH_ = 0;
};
