// SdlAudio: the audio engine on SDL2's own audio device. One music stream (play, loop, stop,
// pause, resume), read from its MP3 file while it plays, and sound effects on 16 voices with
// loop, pitch, pan and gain, decoded once (MP3, or WAV); a pitch other than 1 plays a
// resampled copy. The device thread mixes them; every call here takes the device's lock.
// Depends on: SDL2, engine/sdl (Mp3Stream, SoundMix), engine/core (AudioEngine, FileUtils, log).
// Usage:
//   auto audio = SdlAudio::open(); if (!audio) use a recording engine instead;
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"
#include "engine/sdl/Mp3Stream.h"

namespace engine {
namespace sdl {

class SdlAudio : public AudioEngine {
 public:
  // Null (with one log line) when no audio device opens.
  static std::unique_ptr<SdlAudio> open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playBackgroundMusic(const std::string& file, bool loop) override;
  void stopBackgroundMusic(bool releaseData) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  void preloadBackgroundMusic(const std::string& file) override;
  bool isBackgroundMusicPlaying() const override;
  void setBackgroundMusicVolume(float volume) override;
  unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
  void stopEffect(unsigned id) override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void preloadEffect(const std::string& file) override;

 private:
  using Samples = std::vector<int16_t>;
  struct Voice {
    const Samples* samples = nullptr;  // null: the voice is free
    size_t at = 0;                     // next sample
    bool loop = false;
    bool paused = false;
    int volume = 128;
    uint8_t left = 255, right = 255;
  };
  class Lock;

  SdlAudio() = default;
  static std::unique_ptr<SdlAudio> openDevice();
  static void fill(void* self, uint8_t* out, int bytes);  // on the device thread
  void mix(uint8_t* out, int bytes);
  const Samples* effect(const std::string& file, float pitch);
  Samples decodeEffect(const std::string& file, std::string* error) const;
  Mp3Stream* music(const std::string& file);
  std::string path(const std::string& file) const;

  uint32_t device_ = 0;
  // Key: file and pitch; null for a file that did not load, so it is not retried on every call.
  std::map<std::string, std::unique_ptr<Samples>> effects_;
  std::map<std::string, std::unique_ptr<Mp3Stream>> musics_;  // null: did not load
  std::string currentMusic_;
  float effectsVolume_ = 1.0f;
  // Read by the device thread, written under the lock.
  Mp3Stream* playing_ = nullptr;
  bool musicPaused_ = false;
  int musicVolume_ = 128;
  std::array<Voice, 16> voices_;
  std::vector<uint8_t> scratch_;  // the device thread's
};

}  // namespace sdl
}  // namespace engine
