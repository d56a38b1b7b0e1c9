// GameController's sound and vibration: the three switches (each stored as it changes), the
// music and effect channels of the engine's audio, and the host's vibration request.
#include "app/GameController.h"
#include "engine/Engine.h"
#include "platform/Extras.h"

namespace {

// Null when there is no director (none installed yet, or already gone) or it has no audio.
engine::AudioEngine* audio() {
  engine::Director* director = engine::Director::getInstance();
  return director != nullptr ? director->getAudio() : nullptr;
}

}  // namespace

void GameController::setSFXEnabled(bool on) {
  sfxEnabled = on;
  setBoolForKey("isSFXEnable", on);
}

void GameController::setBGMEnabled(bool on) {
  bgmEnabled = on;
  setBoolForKey("isBGMEnable", on);
}

void GameController::seVibrateEnabled(bool on) {
  vibrateEnabled = on;
  setBoolForKey("isVibrateEnable", on);
}

void GameController::playSFX(const std::string& file) {
  engine::AudioEngine* a = audio();
  if (sfxEnabled && a != nullptr) a->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameController::playBGM(const std::string& file, bool loop) {
  engine::AudioEngine* a = audio();
  if (bgmEnabled && a != nullptr) a->playBackgroundMusic(file, loop);
}

void GameController::stopSounds() {
  engine::AudioEngine* a = audio();
  if (a == nullptr) return;
  a->stopBackgroundMusic(false);
  a->stopAllEffects();
}

void GameController::pauseSounds() {
  engine::AudioEngine* a = audio();
  if (a == nullptr) return;
  if (bgmEnabled) a->pauseBackgroundMusic();
  if (sfxEnabled) a->pauseAllEffects();
}

void GameController::resumeSounds() {
  engine::AudioEngine* a = audio();
  if (a == nullptr) return;
  if (bgmEnabled) a->resumeBackgroundMusic();
  if (sfxEnabled) a->resumeAllEffects();
}

void GameController::doVibrate() {
  if (vibrateEnabled) getExtras()->doVibrate();
}
