// Grey pictures (every text among them) go to the driver as luminance and alpha, or luminance
// alone when opaque, and draw exactly as the same picture in full colour would: the formats a
// picture is packed in, and the real driver's drawing of a grey picture beside its colour twin.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "SdlStage.h"
#include "engine/gl/TexelPacking.h"

using engine::gl::TexelFormat;

TEST(TexelPacking, TheSmallestFormatThatHoldsThePixelsExactly) {
  struct Case {
    const char* name;
    std::vector<uint8_t> rgba;
    TexelFormat format;
    std::vector<uint8_t> packed;
  };
  const Case cases[] = {
      {"grey with alpha (a text)",
       {255, 255, 255, 40, 0, 0, 0, 0},
       TexelFormat::kLuminanceAlpha,
       {255, 40, 0, 0}},
      {"opaque grey", {7, 7, 7, 255, 200, 200, 200, 255}, TexelFormat::kLuminance, {7, 200}},
      {"one pixel not grey", {7, 7, 7, 255, 200, 200, 201, 255}, TexelFormat::kRgba, {}},
      {"red only differs", {9, 8, 8, 0}, TexelFormat::kRgba, {}},
  };
  for (const Case& c : cases) {
    const size_t count = c.rgba.size() / 4;
    const TexelFormat format = engine::gl::packedFormat(c.rgba.data(), count);
    EXPECT_EQ(format, c.format) << c.name;
    EXPECT_EQ(engine::gl::pack(c.rgba.data(), count, format), c.packed) << c.name;
  }
}

namespace {
// A 16 x 16 picture of grey ramps, its alpha ramping the other way (255 everywhere when
// opaque); `twin` makes its top-right pixel red, so it stays in full colour.
engine::Texture2D* ramp(bool opaque, bool twin) {
  constexpr int kSide = 16;
  std::vector<uint8_t> rgba(kSide * kSide * 4);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &rgba[(y * kSide + x) * 4];
      p[0] = p[1] = p[2] = static_cast<uint8_t>((x * 37 + y * 11) % 256);
      p[3] = opaque ? 255 : static_cast<uint8_t>(255 - y * 15 - (x % 3) * 5);
    }
  }
  if (twin) rgba[((kSide - 1) * kSide + kSide - 1) * 4 + 1] = 0;
  return engine::Texture2D::create(kSide, kSide, std::move(rgba));
}
}  // namespace

TEST_F(SdlStage, AGreyPictureDrawsExactlyAsItsFullColourTwin) {
  scene()->addChild(block(0, 0, 768, 1024, 30, 90, 160));
  draw();
  for (bool opaque : {false, true}) {
    // Side by side, each scaled by a fraction (so every drawn pixel mixes four texels) and
    // tinted; the grey one is packed, the twin is not.
    float x = 20;
    size_t bytes = renderer().textureBytes();
    for (bool twin : {false, true}) {
      engine::Sprite* s = engine::Sprite::createWithTexture(ramp(opaque, twin));
      s->setAnchorPoint(engine::Vec2(0, 0));
      s->setScale(13.37f);
      s->setPosition(x, opaque ? 520 : 40);
      s->setColor(engine::Color3B(250, 180, 120));
      s->setOpacity(230);
      scene()->addChild(s);
      x += 300;
      draw();
      const size_t added = renderer().textureBytes() - bytes;
      bytes += added;
      EXPECT_EQ(added, 16u * 16 *
                           (twin     ? 4
                            : opaque ? 1
                                     : 2))
          << (opaque ? "opaque, " : "with alpha, ") << (twin ? "twin" : "grey");
    }
    // Away from the twin's red pixel, every pixel is the same.
    int differ = 0;
    for (int dy = 0; dy < 170; ++dy) {
      for (int dx = 0; dx < 170; ++dx) {
        const int y = (opaque ? 520 : 40) + dy;
        const Rgba a = at(20 + dx, y), b = at(320 + dx, y);
        differ += a.r != b.r || a.g != b.g || a.b != b.b;
      }
    }
    EXPECT_EQ(differ, 0) << (opaque ? "opaque" : "with alpha");
  }
}
