// AudioEngine: one music channel and a set of sound effects. The desktop backend plays them;
// the headless one records every call.
// Depends on: nothing. Usage: director->getAudio()->playEffect("click.mp3");
#pragma once

#include <string>

namespace engine {

class AudioEngine {
 public:
  virtual ~AudioEngine() = default;
  virtual void preloadBackgroundMusic(const std::string& file) = 0;
  virtual void playBackgroundMusic(const std::string& file, bool loop = false) = 0;
  virtual void stopBackgroundMusic(bool releaseData = false) = 0;
  virtual void pauseBackgroundMusic() = 0;
  virtual void resumeBackgroundMusic() = 0;
  virtual bool isBackgroundMusicPlaying() const = 0;
  virtual void setBackgroundMusicVolume(float volume) = 0;
  virtual void preloadEffect(const std::string& file) = 0;
  // Returns an id for stopEffect (0 when nothing plays).
  virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                              float pan = 0.0f, float gain = 1.0f) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void pauseAllEffects() = 0;
  virtual void resumeAllEffects() = 0;
  virtual void stopAllEffects() = 0;
  virtual void unloadEffect(const std::string& file) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
