// Particle files and particle motion: every documented key is read, damaged values keep their
// defaults, and the motion replays identically from a seed without touching the game's
// lrand48 sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Scene.h"
#include "engine/headless/HeadlessHost.h"
#include "engine/ui/ParticleSystem.h"

using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {
// Wraps key and value pairs in the smallest plist that the parser tests need, so each test spells
// out just the settings it is about. Those tests call ParticleConfig::parse directly on a string
// and need no host. The motion tests skip the file format: they fill a ParticleConfig in code, add
// the system to a running scene and advance the host's clock, because particles appear, move and
// die only as time is stepped. Counts and positions are then read back from the system.
std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}
}  // namespace

TEST(ParticleConfig, ReadsEveryKey) {
  ParticleConfig c;
  // Parsing is asserted, not just expected, because the field checks below mean nothing if the
  // text was refused. The input mixes string, integer, real and boolean elements, and paired keys
  // such as gravityx and gravityy end up in one vector.
  ASSERT_TRUE(c.parse(plist(
      "<key>textureFileName</key><string>spark.png</string>"
      "<key>maxParticles</key><integer>40</integer><key>duration</key><real>0.5</real>"
      "<key>emissionRate</key><real>80</real><key>particleLifespan</key><real>1.5</real>"
      "<key>particleLifespanVariance</key><real>0.25</real><key>angle</key><real>45</real>"
      "<key>angleVariance</key><real>30</real><key>speed</key><real>200</real>"
      "<key>speedVariance</key><real>20</real><key>gravityx</key><real>1</real>"
      "<key>gravityy</key><real>-300</real><key>sourcePositionVariancex</key><real>7</real>"
      "<key>sourcePositionVariancey</key><real>8</real><key>startParticleSize</key><real>24</real>"
      "<key>startParticleSizeVariance</key><real>4</real><key>finishParticleSize</key><real>2</"
      "real>"
      "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>"
      "<key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>0.9</real>"
      "<key>finishColorRed</key><real>0.5</real><key>finishColorGreen</key><real>0.4</real>"
      "<key>finishColorBlue</key><real>0.3</real><key>finishColorAlpha</key><real>0</real>"
      "<key>blendAdditive</key><true/>")));
  EXPECT_EQ(c.textureFileName, "spark.png");
  EXPECT_EQ(c.maxParticles, 40);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  EXPECT_FLOAT_EQ(c.emissionRate, 80);
  EXPECT_FLOAT_EQ(c.lifespan, 1.5f);
  EXPECT_FLOAT_EQ(c.lifespanVariance, 0.25f);
  EXPECT_FLOAT_EQ(c.angle, 45);
  EXPECT_FLOAT_EQ(c.angleVariance, 30);
  EXPECT_FLOAT_EQ(c.speed, 200);
  EXPECT_FLOAT_EQ(c.speedVariance, 20);
  EXPECT_FLOAT_EQ(c.gravity.x, 1);
  EXPECT_FLOAT_EQ(c.gravity.y, -300);
  EXPECT_FLOAT_EQ(c.sourcePositionVariance.x, 7);
  EXPECT_FLOAT_EQ(c.sourcePositionVariance.y, 8);
  EXPECT_FLOAT_EQ(c.startSize, 24);
  EXPECT_FLOAT_EQ(c.startSizeVariance, 4);
  EXPECT_FLOAT_EQ(c.finishSize, 2);
  // Decimal fractions such as 0.8 have no exact float, so these fields are compared with a small
  // tolerance.
  EXPECT_FLOAT_EQ(c.startColor.g, 0.8f);
  EXPECT_FLOAT_EQ(c.startColor.a, 0.9f);
  EXPECT_FLOAT_EQ(c.finishColor.r, 0.5f);
  EXPECT_FLOAT_EQ(c.finishColor.b, 0.3f);
  EXPECT_TRUE(c.blendAdditive);
}

TEST(ParticleConfig, RefusesNonPlistsAndKeepsDefaultsForDamagedValues) {
  ParticleConfig c;
  // Text that is not XML and XML that is not a plist are both refused. The same object is then
  // used for a good parse, so a refusal must not spoil it.
  EXPECT_FALSE(c.parse("not xml at all"));
  EXPECT_FALSE(c.parse("<html/>"));
  // One bad value does not fail the parse. Out-of-range numbers are brought to the nearest limit,
  // so 99999999 becomes 10000 and a rate of -5 becomes 0, while a wrong element type or an
  // infinity leaves the default in place.
  ASSERT_TRUE(
      c.parse(plist("<key>maxParticles</key><integer>99999999</integer>"
                    "<key>speed</key><string>fast</string>"
                    "<key>angle</key><real>inf</real>"
                    "<key>emissionRate</key><real>-5</real>")));
  EXPECT_EQ(c.maxParticles, 10000) << "a huge count is capped";
  // Compared with a fresh config, so the test holds whatever the defaults are.
  EXPECT_FLOAT_EQ(c.speed, ParticleConfig().speed);
  EXPECT_FLOAT_EQ(c.angle, ParticleConfig().angle);
  EXPECT_FLOAT_EQ(c.emissionRate, 0);
}

// A file that cannot be found yields no system at all, so a caller has to check the result before
// adding it to a scene.
TEST(ParticleSystem, MissingFileGivesNull) {
  engine::HeadlessHost host;
  EXPECT_EQ(ParticleSystem::create("no-such-sparkle.plist"), nullptr);
}

TEST(ParticleSystem, BurstRunsOnTheVirtualClockAndReplaysFromItsSeed) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  ParticleConfig c;
  // At 100 particles a second for 0.2 s about 20 are emitted, so the cap of 30 does not interfere
  // with this test.
  c.maxParticles = 30;
  c.duration = 0.2f;
  c.emissionRate = 100;
  c.lifespan = 0.5f;
  c.lifespanVariance = 0.1f;
  c.angleVariance = 180;
  c.speedVariance = 50;
  c.gravity = engine::Vec2(0, -100);
  ParticleSystem* a = ParticleSystem::createWithConfig(c);
  ParticleSystem* b = ParticleSystem::createWithConfig(c);
  // Both systems get the same seed before the first step, since any particle emitted earlier would
  // have drawn from a different sequence.
  a->setRandomSeed(7);
  b->setRandomSeed(7);
  scene->addChild(a);
  scene->addChild(b);

  srand48(1234);
  // The comma expression reseeds and takes the first number of the sequence. Reseeding once more
  // rewinds it, so the lrand48 call after the step returns this same number only if nothing drew
  // from the process-wide generator in between.
  const long expected = (srand48(1234), lrand48());
  srand48(1234);
  host.stepSeconds(0.1);
  // Without a particle the loop below would pass having compared nothing, and unequal counts would
  // let it index past the end of the shorter list.
  ASSERT_GT(a->getParticleCount(), 0);
  ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
  for (int i = 0; i < a->getParticleCount(); ++i) {
    EXPECT_FLOAT_EQ(a->getParticles()[i].position.x, b->getParticles()[i].position.x);
    EXPECT_FLOAT_EQ(a->getParticles()[i].position.y, b->getParticles()[i].position.y);
  }
  EXPECT_EQ(lrand48(), expected) << "particles never draw from the game's random sequence";

  // The clock now stands at 0.3 s, past the 0.2 s of emission.
  host.stepSeconds(0.2);
  EXPECT_FALSE(a->isActive()) << "emission stops after its duration";
  // The last particles start by about 0.2 s and live at most about 0.6 s, so by 1.3 s none should
  // be left.
  host.stepSeconds(1.0);
  EXPECT_EQ(a->getParticleCount(), 0) << "every particle has lived out its life";
  // A finished system can be used again: after the reset, 0.05 s at 100 a second is time for about
  // five new particles.
  a->resetSystem();
  EXPECT_TRUE(a->isActive());
  host.stepSeconds(0.05);
  EXPECT_GT(a->getParticleCount(), 0);
}

TEST(ParticleSystem, StopsGrowingAtMaxParticles) {
  engine::HeadlessHost host;
  engine::Scene* scene = engine::Scene::create();
  host.director().runWithScene(scene);
  ParticleConfig c;
  c.maxParticles = 12;
  // A thousand a second would pass the cap almost at once, and a lifespan of 10 s outlasts the
  // one-second run. No deaths hide the limit, so the count has to be exactly 12.
  c.emissionRate = 1000;
  c.lifespan = 10;
  ParticleSystem* p = ParticleSystem::createWithConfig(c);
  scene->addChild(p);
  host.stepSeconds(1.0);
  EXPECT_EQ(p->getParticleCount(), 12);
}
