// SparkleArt: the four sparkle bursts of the winners list, "sparkel1.plist" .. "sparkel4.plist",
// each with its own texture ("sparkel1.png" ..).
//
// Each burst lives about 2.5 s on screen (the game removes it then), so the emitters run for
// a short time and their particles fade out before that.
//
// Depends on Draw.h, Plist.h. Usage: `writeSparkleFiles(folder);`
#include <cmath>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Plist.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

struct Burst {
  int maxParticles;
  double duration, emissionRate, life, lifeVar, angle, angleVar, speed, speedVar, gravityY;
  double spreadX, spreadY, startSize, startSizeVar, endSize;
  Rgb start, finish;
  bool additive;
};

Picture texture(int kind) {
  Picture p(64, 64);
  cairo_t* cr = p.cr();
  cairo_pattern_t* glow = cairo_pattern_create_radial(32, 32, 0, 32, 32, 30);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  switch (kind) {
    case 0:  // four-pointed twinkle
      starPath(cr, 32, 32, 30, 6, 4);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      break;
    case 1:  // soft round glow
      cairo_arc(cr, 32, 32, 30, 0, 2 * kPi);
      cairo_set_source(cr, glow);
      cairo_fill(cr);
      break;
    case 2:  // five-pointed star
      starPath(cr, 32, 33, 28, 12, 5);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
      break;
    default:  // ring
      cairo_arc(cr, 32, 32, 22, 0, 2 * kPi);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
      break;
  }
  cairo_pattern_destroy(glow);
  return p;
}

std::string burstPlist(const Burst& b, const std::string& textureName) {
  Plist p;
  p.string("textureFileName", textureName);
  p.integer("maxParticles", b.maxParticles);
  p.real("duration", b.duration);
  p.real("emissionRate", b.emissionRate);
  p.real("particleLifespan", b.life);
  p.real("particleLifespanVariance", b.lifeVar);
  p.real("angle", b.angle);
  p.real("angleVariance", b.angleVar);
  p.real("speed", b.speed);
  p.real("speedVariance", b.speedVar);
  p.real("gravityx", 0);
  p.real("gravityy", b.gravityY);
  p.real("sourcePositionVariancex", b.spreadX);
  p.real("sourcePositionVariancey", b.spreadY);
  p.real("startParticleSize", b.startSize);
  p.real("startParticleSizeVariance", b.startSizeVar);
  p.real("finishParticleSize", b.endSize);
  p.real("startColorRed", b.start.r);
  p.real("startColorGreen", b.start.g);
  p.real("startColorBlue", b.start.b);
  p.real("startColorAlpha", 1);
  p.real("finishColorRed", b.finish.r);
  p.real("finishColorGreen", b.finish.g);
  p.real("finishColorBlue", b.finish.b);
  p.real("finishColorAlpha", 0);
  p.boolean("blendAdditive", b.additive);
  return p.text();
}

}  // namespace

void writeSparkleFiles(AssetFolder& out) {
  const Burst bursts[4] = {
      // gold twinkles bursting in every direction and falling
      {60, 0.3, 200, 1.2, 0.4, 90, 180, 220, 80, -300, 6, 6, 34, 12, 6, tone::gold,
       rgb255(255, 120, 20), true},
      // soft red and pink glows
      {50, 0.25, 200, 1.4, 0.4, 90, 180, 160, 60, -150, 10, 10, 40, 14, 10, rgb255(255, 80, 110),
       rgb255(140, 30, 200), true},
      // green and blue stars rising, then falling
      {40, 0.3, 133, 1.6, 0.3, 90, 40, 260, 60, -380, 12, 4, 36, 10, 14, rgb255(90, 230, 120),
       rgb255(40, 130, 255), false},
      // white rings spreading slowly
      {30, 0.2, 150, 1.3, 0.3, 90, 180, 120, 40, -60, 4, 4, 20, 8, 50, rgb255(255, 255, 255),
       rgb255(120, 200, 255), true},
  };
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    out.png("sparkel" + n + ".png", texture(i));
    out.bytes("sparkel" + n + ".plist", burstPlist(bursts[i], "sparkel" + n + ".png"));
  }
}

}  // namespace assetgen
