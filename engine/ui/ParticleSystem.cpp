// ParticleSystem: see ParticleSystem.h.
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/TextureCache.h"

namespace engine {

namespace {

// Each particle file read so far, by full path, as parsed (null: not a particle plist). The
// data files do not change while the game runs, so a burst shown again reuses its settings.
std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>>& parsedFiles() {
  static std::unordered_map<std::string, std::shared_ptr<const ParticleConfig>> files;
  return files;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  Director* director = Director::getInstance();
  if (!director) return nullptr;
  FileUtils* files = director->getFileUtils();
  const std::string path = files->fullPathForFilename(plistFile);
  // A name that resolves to no path is not remembered, so a later call looks it up and logs again;
  // only resolved paths get an entry in the map.
  if (path.empty()) {
    log("particles: cannot read %s", plistFile.c_str());
    return nullptr;
  }
  auto& parsed = parsedFiles();
  auto found = parsed.find(path);
  if (found == parsed.end()) {
    const std::string xml = files->getStringFromFile(path);
    auto config = std::make_shared<ParticleConfig>();
    if (xml.empty() || !config->parse(xml)) {
      log("particles: cannot read %s", plistFile.c_str());
      config.reset();
    }
    found = parsed.emplace(path, std::move(config)).first;
  }
  return found->second ? createWithConfig(*found->second) : nullptr;
}

void ParticleSystem::purgeParsedFiles() { parsedFiles().clear(); }

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config) {
  auto* system = new ParticleSystem();
  if (!system->initWithConfig(config)) {
    delete system;
    return nullptr;
  }
  system->autorelease();
  return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config) {
  if (!Node::init()) return false;
  config_ = config;
  // Each system gets its own seed from a creation counter: runs replay alike, and two bursts
  // side by side still differ.
  static uint64_t serial = 0;
  // The first system gets seed 0x5EED0001, the next 0x5EED0002, so a replay matches only when
  // systems are created in the same order.
  random_ = ParticleRandom(0x5EED0000ull + ++serial);
  if (!config_.textureFileName.empty()) {
    // The system holds its own reference to the texture, which the destructor gives back.
    texture_ = Director::getInstance()->getTextureCache()->addImage(config_.textureFileName);
    if (texture_) texture_->retain();
  }
  // Emission stops at maxParticles, so the vector never has to grow past this reservation while
  // running.
  particles_.reserve(static_cast<size_t>(config_.maxParticles));
  setAnchorPoint(Vec2(0, 0));
  return true;
}

ParticleSystem::~ParticleSystem() {
  if (texture_) texture_->release();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

// The generator is left where it stands, so a second burst from one system differs from its first
// unless setRandomSeed is called in between.
void ParticleSystem::resetSystem() {
  particles_.clear();
  elapsed_ = 0;
  emitCounter_ = 0;
  active_ = true;
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

// Every particle takes six draws, even where a variance is 0. Adding or removing one shifts the
// sequence and changes all later particles of the same seed.
void ParticleSystem::emit() {
  const ParticleConfig& c = config_;
  Particle p;
  p.timeLeft = std::max(0.0f, c.lifespan + c.lifespanVariance * random_.signedUnit());
  p.position = Vec2(c.sourcePositionVariance.x * random_.signedUnit(),
                    c.sourcePositionVariance.y * random_.signedUnit());
  const float angle = (c.angle + c.angleVariance * random_.signedUnit()) * 3.14159265f / 180.0f;
  const float speed = c.speed + c.speedVariance * random_.signedUnit();
  p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
  p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random_.signedUnit());
  // A negative finish size means the particle keeps its starting size, which makes sizeDelta 0.
  const float finish = c.finishSize < 0 ? p.size : c.finishSize;
  // A zero lifetime would divide by zero in the deltas below; such a particle is removed in the
  // same update that emits it.
  const float life = p.timeLeft > 0 ? p.timeLeft : 1.0f;
  p.sizeDelta = (finish - p.size) / life;
  p.color = c.startColor;
  // Change per second: alpha going from 1 to 0 over a life of 2 s gives -0.5.
  p.colorDelta =
      Color4F((c.finishColor.r - c.startColor.r) / life, (c.finishColor.g - c.startColor.g) / life,
              (c.finishColor.b - c.startColor.b) / life, (c.finishColor.a - c.startColor.a) / life);
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (dt <= 0) return;
  if (active_ && config_.emissionRate > 0) {
    // Seconds between two particles. At 10 per second a dt of 0.25 emits two and carries about
    // 0.05 s over to the next update.
    const float rate = 1.0f / config_.emissionRate;
    emitCounter_ += dt;
    while (emitCounter_ > rate && static_cast<int>(particles_.size()) < config_.maxParticles) {
      emit();
      emitCounter_ -= rate;
    }
    // Time saved up while the system is full is dropped, otherwise freed places would be filled by
    // a sudden clump.
    if (static_cast<int>(particles_.size()) >= config_.maxParticles) emitCounter_ = 0;
    elapsed_ += dt;
    // A negative duration emits without end. Stopping only ends emission, and the loop below still
    // moves the live particles.
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
  }
  // Particles emitted in this update also move by the full dt. Velocity changes before position,
  // so gravity already counts in the first step.
  for (Particle& p : particles_) {
    p.timeLeft -= dt;
    p.velocity = p.velocity + config_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
  }
  // The survivors keep their order, oldest first.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& p) { return p.timeLeft <= 0; }),
                   particles_.end());
}

}  // namespace engine
