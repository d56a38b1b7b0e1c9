// ParticleConfig: the settings of a particle system as a particle plist gives them (the keys
// are listed in engine/README.md). A key left out keeps its default; a damaged value too.
// Depends on: engine/core value types, Color4F, pugixml (in the .cpp). Usage:
//   ParticleConfig c; if (c.parse(xmlText)) system = ParticleSystem::createWithConfig(c);
#pragma once

#include <string>

#include "engine/core/Vec2.h"
#include "engine/ui/Color4F.h"

namespace engine {

struct ParticleConfig {
  std::string textureFileName;
  int maxParticles = 100;
  float duration = -1.0f;      // seconds of emission; -1 emits for ever
  float emissionRate = 10.0f;  // particles per second
  float lifespan = 1.0f, lifespanVariance = 0.0f;
  float angle = 90.0f, angleVariance = 0.0f;  // degrees, 0 points right, 90 up
  float speed = 100.0f, speedVariance = 0.0f;
  Vec2 gravity;
  Vec2 sourcePositionVariance;
  float startSize = 10.0f, startSizeVariance = 0.0f;
  float finishSize = -1.0f;  // -1 keeps the start size
  Color4F startColor{1, 1, 1, 1};
  Color4F finishColor{1, 1, 1, 0};
  bool blendAdditive = false;

  // Reads a particle plist's bytes; false when they are not a plist dictionary.
  [[nodiscard]] bool parse(const std::string& xml);
};

}  // namespace engine
