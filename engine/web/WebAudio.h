// WebAudio: music and sound effects in the browser through the Web Audio API. A sound file's
// bytes are read from the data files and decoded by the page (MP3 included) the first time it
// is preloaded or played; a sound asked for while it decodes starts once it is ready (unless it
// was stopped meanwhile). The page's audio starts with the first tap or key, as browsers ask.
// One music channel (looping or not) and any number of effects, each with pitch, pan and gain.
// Depends on: engine/core (AudioEngine, FileUtils), emscripten. Usage:
//   WebAudio audio; director->setAudio(&audio);
#pragma once

#include <string>

#include "engine/core/AudioEngine.h"

namespace engine {
namespace web {

class WebAudio : public AudioEngine {
 public:
  WebAudio();

  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  void preloadEffect(const std::string& file) override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;

  // Whether the page has Web Audio at all (false under Node).
  bool isAvailable() const { return available_; }

 private:
  // Hands the file's bytes to the page for decoding, once; false when it cannot be read.
  bool load(const std::string& file);

  bool available_ = false;
  unsigned nextId_ = 1;
};

}  // namespace web
}  // namespace engine
