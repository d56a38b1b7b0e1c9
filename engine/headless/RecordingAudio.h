// RecordingAudio: an audio engine that plays nothing and records every call with its
// arguments, so tests can check which sounds the game asked for.
// Depends on: AudioEngine. Usage: EXPECT_EQ(audio.count("playEffect", "click.mp3"), 1u);
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AudioEngine.h"

namespace engine {

struct AudioCall {
  std::string_view method;  // "playEffect", "playBackgroundMusic", "stopAllEffects", ...
  std::string file;         // "" for calls without one
  bool loop = false;
  float pitch = 1, pan = 0, gain = 1;
  float volume = 0;  // set*Volume
  unsigned id = 0;   // stopEffect's argument, playEffect's answer
  bool releaseData = false;
};

class RecordingAudio : public AudioEngine {
 public:
  void preloadBackgroundMusic(const std::string& file) override;
  void playBackgroundMusic(const std::string& file, bool loop = false) override;
  void stopBackgroundMusic(bool releaseData = false) override;
  void pauseBackgroundMusic() override;
  void resumeBackgroundMusic() override;
  bool isBackgroundMusicPlaying() const override { return musicPlaying_; }
  void setBackgroundMusicVolume(float volume) override;
  void preloadEffect(const std::string& file) override;
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f) override;
  void stopEffect(unsigned id) override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;
  void unloadEffect(const std::string& file) override;
  void setEffectsVolume(float volume) override;

  const std::vector<AudioCall>& calls() const { return calls_; }
  // Calls of the method (and, when given, with the file).
  size_t count(const std::string& method, const std::string& file = std::string()) const;
  // The music playing or paused; "" once stopped.
  const std::string& currentMusic() const { return music_; }
  void clear() { calls_.clear(); }

 private:
  // `method` is a string literal: the call keeps a view of it.
  AudioCall& record(const char* method);
  AudioCall& record(const char* method, const std::string& file);
  std::vector<AudioCall> calls_;
  std::string music_;
  bool musicPlaying_ = false;
  unsigned nextId_ = 1;
};

}  // namespace engine
