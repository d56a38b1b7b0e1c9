// SdlAudio: the audio engine on SDL2_mixer. One music stream (play, loop, stop, pause, resume)
// and sound effects on mixer channels with loop, pitch, pan and gain. Files are found through
// the director's FileUtils and decoded once; a pitch other than 1 plays a resampled copy.
// Depends on: SDL2, SDL2_mixer, engine/core (AudioEngine, FileUtils, log). Usage:
//   auto audio = SdlAudio::open(); if (!audio) use a recording engine instead;
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;  // NOLINT(bugprone-reserved-identifier): SDL_mixer's name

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
  SdlAudio() = default;
  static std::unique_ptr<SdlAudio> openDevice();
  Mix_Chunk* chunk(const std::string& file, float pitch);
  Mix_Music* music(const std::string& file);
  std::string path(const std::string& file) const;

  std::map<std::string, Mix_Chunk*> chunks_;  // key: file and pitch
  std::map<std::string, Mix_Music*> musics_;
  std::string currentMusic_;
  int frequency_ = 44100;
  int channels_ = 2;
  unsigned short format_ = 0;
  float effectsVolume_ = 1.0f;
};

}  // namespace sdl
}  // namespace engine
