// SdlAudio: see SdlAudio.h.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/gl/LeakCheck.h"

namespace engine {
namespace sdl {

namespace {
constexpr int kEffectChannels = 16;
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
  // The session bus and the sound libraries keep a few allocations for the process's life.
  gl::ignoreSystemAllocations(true);
  std::unique_ptr<SdlAudio> audio = openDevice();
  gl::ignoreSystemAllocations(false);
  return audio;
}

std::unique_ptr<SdlAudio> SdlAudio::openDevice() {
  // Without a sound card ALSA fills stderr with complaints before it gives up; a sound server
  // may still be there, so only those are tried. SDL_AUDIODRIVER, when set, still decides.
  if (!SDL_getenv("SDL_AUDIODRIVER") && access("/dev/snd", F_OK) != 0) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire,pulseaudio");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio: no sound device (%s); sounds are recorded, not played", SDL_GetError());
    return nullptr;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio: no sound device (%s); sounds are recorded, not played", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  Mix_QuerySpec(&audio->frequency_, &audio->format_, &audio->channels_);
  Mix_AllocateChannels(kEffectChannels);
  const char* driver = SDL_GetCurrentAudioDriver();
  log("audio: playing through %s at %d Hz", driver ? driver : "?", audio->frequency_);
  return audio;
}

SdlAudio::~SdlAudio() {
  gl::ignoreSystemAllocations(true);
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& entry : chunks_) {
    if (entry.second) Mix_FreeChunk(entry.second);
  }
  for (auto& entry : musics_) {
    if (entry.second) Mix_FreeMusic(entry.second);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gl::ignoreSystemAllocations(false);
}

std::string SdlAudio::path(const std::string& file) const {
  Director* director = Director::getInstance();
  if (!director || !director->getFileUtils()) return file;
  return director->getFileUtils()->fullPathForFilename(file);
}

Mix_Music* SdlAudio::music(const std::string& file) {
  auto found = musics_.find(file);
  if (found != musics_.end()) return found->second;
  Mix_Music* m = Mix_LoadMUS(path(file).c_str());
  if (!m) log("audio: cannot load music %s: %s", file.c_str(), Mix_GetError());
  musics_[file] = m;  // a file that does not load is not retried on every call
  return m;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file, float pitch) {
  // Pitches are kept to two decimals so a slowly varying pitch does not fill the cache.
  const int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
  const std::string key = file + '#' + std::to_string(hundredths);
  auto found = chunks_.find(key);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* result = nullptr;
  if (hundredths == 100) {
    // The file is opened and closed here: on some damaged files the mixer gives up without
    // closing a file it was handed to close.
    SDL_RWops* rw = SDL_RWFromFile(path(file).c_str(), "rb");
    result = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!result) log("audio: cannot load effect %s: %s", file.c_str(), Mix_GetError());
  } else if (Mix_Chunk* base = chunk(file, 1.0f)) {
    // Resample the decoded 16-bit frames: a higher pitch plays fewer frames, faster.
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    if (bytesPerSample == 2 && channels_ > 0) {
      const double step = hundredths / 100.0;
      const size_t frames = base->alen / (2 * channels_);
      const size_t outFrames = static_cast<size_t>(frames / step);
      Uint8* buffer = static_cast<Uint8*>(SDL_malloc(outFrames * 2 * channels_ + 1));
      if (buffer && frames > 1) {
        const int16_t* in = reinterpret_cast<const int16_t*>(base->abuf);
        int16_t* out = reinterpret_cast<int16_t*>(buffer);
        for (size_t i = 0; i < outFrames; ++i) {
          const double at = i * step;
          const size_t j = std::min(static_cast<size_t>(at), frames - 2);
          // Past the last frame (a lowered pitch) the last sample holds instead of running on
          // along the final slope, out of the 16-bit range.
          const double t = std::min(at - j, 1.0);
          for (int ch = 0; ch < channels_; ++ch) {
            const double a = in[j * channels_ + ch], b = in[(j + 1) * channels_ + ch];
            out[i * channels_ + ch] = static_cast<int16_t>(a + (b - a) * t);
          }
        }
        result = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(outFrames * 2 * channels_));
        if (result) {
          result->allocated = 1;  // Mix_FreeChunk frees the buffer with the chunk
        } else {
          SDL_free(buffer);
        }
      } else {
        SDL_free(buffer);
      }
    }
    if (!result) return base;
  }
  chunks_[key] = result;
  return result;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  Mix_Music* m = music(file);
  if (!m) return;
  currentMusic_ = file;
  Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
  Mix_HaltMusic();
  if (releaseData && !currentMusic_.empty()) {
    auto found = musics_.find(currentMusic_);
    if (found != musics_.end()) {
      if (found->second) Mix_FreeMusic(found->second);
      musics_.erase(found);
    }
  }
  currentMusic_.clear();
}

void SdlAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }

void SdlAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void SdlAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

bool SdlAudio::isBackgroundMusicPlaying() const {
  return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
  Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudio::stopEffect(unsigned id) {
  if (id >= 1 && id <= kEffectChannels) Mix_HaltChannel(static_cast<int>(id) - 1);
}

void SdlAudio::unloadEffect(const std::string& file) {
  // Every pitch of the file goes; a channel still playing one is stopped first.
  const std::string prefix = file + '#';
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->first.compare(0, prefix.size(), prefix) == 0) {
      for (int ch = 0; ch < kEffectChannels; ++ch) {
        if (Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
      }
      if (it->second) Mix_FreeChunk(it->second);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlAudio::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                              float gain) {
  Mix_Chunk* c = chunk(file, pitch);
  if (!c) return 0;
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) return 0;  // every channel busy: the effect is dropped
  Mix_Volume(channel,
             static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * effectsVolume_ * MIX_MAX_VOLUME));
  const float p = std::clamp(pan, -1.0f, 1.0f);
  const Uint8 left = static_cast<Uint8>(255 * (p > 0 ? 1 - p : 1));
  const Uint8 right = static_cast<Uint8>(255 * (p < 0 ? 1 + p : 1));
  Mix_SetPanning(channel, left, right);
  return static_cast<unsigned>(channel) + 1;
}

void SdlAudio::pauseAllEffects() { Mix_Pause(-1); }

void SdlAudio::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudio::preloadEffect(const std::string& file) { chunk(file, 1.0f); }

}  // namespace sdl
}  // namespace engine
