// ParticleSystem: a burst or stream of small coloured squares loaded from a particle plist
// (the keys are listed in engine/README.md). Particles live in the system's own coordinates,
// move on the director's virtual clock and take their randomness from a generator of their own,
// seeded per system, so they never disturb the game's random sequence and replay identically.
// Depends on: engine/core (Node, Texture2D, FileUtils, texture cache), ParticleConfig,
// ParticleRandom. Usage:
//   auto* p = ParticleSystem::create("sparkel1.plist"); layer->addChild(p); p->resetSystem();
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Texture2D.h"
#include "engine/ui/Color4F.h"
#include "engine/ui/ParticleConfig.h"
#include "engine/ui/ParticleRandom.h"

namespace engine {

class ParticleSystem : public Node {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size = 0, sizeDelta = 0;
    Color4F color, colorDelta;
    float timeLeft = 0;
  };

  // Null when the file is missing or is not a particle plist. Each file is read and parsed once
  // (a damaged one is logged once) and its settings reused by later calls.
  static ParticleSystem* create(const std::string& plistFile);
  // Forgets the files parsed so far (a test that rewrites a particle file).
  static void purgeParsedFiles();
  static ParticleSystem* createWithConfig(const ParticleConfig& config);
  ~ParticleSystem() override;

  // Starts emitting again from the beginning, dropping live particles.
  void resetSystem();
  // Stops emitting; live particles finish their lives.
  void stopSystem();
  bool isActive() const { return active_; }
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& getParticles() const { return particles_; }
  const ParticleConfig& getConfig() const { return config_; }
  Texture2D* getTexture() const { return texture_; }
  bool isBlendAdditive() const { return config_.blendAdditive; }
  // Replaces the generator's seed (tests; two systems with one seed move alike).
  void setRandomSeed(uint64_t seed) { random_ = ParticleRandom(seed); }

  void onEnter() override;
  void update(float dt) override;

 private:
  bool initWithConfig(const ParticleConfig& config);
  void emit();
  ParticleConfig config_;
  Texture2D* texture_ = nullptr;
  std::vector<Particle> particles_;
  ParticleRandom random_{0};
  float elapsed_ = 0;
  float emitCounter_ = 0;
  bool active_ = true;
};

}  // namespace engine
