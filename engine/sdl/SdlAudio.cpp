// SdlAudio: see SdlAudio.h.
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/gl/LeakCheck.h"
#include "engine/sdl/SoundMix.h"

namespace engine {
namespace sdl {

namespace {
// The device's format: every sound is converted to it once, when it is decoded.
constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr int kFullVolume = SDL_MIX_MAXVOLUME;

int volumeOf(float fraction) {
  return static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * kFullVolume);
}
}  // namespace

// Holds the device thread off the voices and the music while a call changes them.
class SdlAudio::Lock {
 public:
  explicit Lock(uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~Lock() { SDL_UnlockAudioDevice(device_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  uint32_t device_;
};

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
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &SdlAudio::fill;
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // No change allowed: SDL converts to whatever the sound card takes.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    log("audio: no sound device (%s); sounds are recorded, not played", SDL_GetError());
    audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(audio->device_, 0);
  const char* driver = SDL_GetCurrentAudioDriver();
  log("audio: playing through %s at %d Hz", driver ? driver : "?", kRate);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (device_ == 0) return;  // never opened
  gl::ignoreSystemAllocations(true);
  SDL_CloseAudioDevice(device_);  // the device thread has stopped when this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gl::ignoreSystemAllocations(false);
}

void SdlAudio::fill(void* self, uint8_t* out, int bytes) {
  static_cast<SdlAudio*>(self)->mix(out, bytes);
}

void SdlAudio::mix(uint8_t* out, int bytes) {
  std::memset(out, 0, static_cast<size_t>(bytes));  // silence for signed samples
  if (scratch_.size() < static_cast<size_t>(bytes)) scratch_.resize(static_cast<size_t>(bytes));
  uint8_t* scratch = scratch_.data();
  // The music first, then each voice in turn, each added with SDL's clipping mixer.
  if (playing_ && !musicPaused_) {
    const int got = playing_->read(scratch, bytes);
    SDL_MixAudioFormat(out, scratch, AUDIO_S16SYS, static_cast<Uint32>(got), musicVolume_);
    if (got < bytes) playing_ = nullptr;  // it has ended
  }
  const size_t wanted = static_cast<size_t>(bytes) / 2;
  for (Voice& v : voices_) {
    if (!v.samples || v.paused) continue;
    size_t done = 0;
    while (done < wanted && v.samples) {
      const size_t n = std::min(wanted - done, v.samples->size() - v.at);
      int16_t* piece = reinterpret_cast<int16_t*>(scratch);
      std::memcpy(piece, v.samples->data() + v.at, n * 2);
      pan(piece, n, kChannels, v.left, v.right);
      SDL_MixAudioFormat(out + done * 2, scratch, AUDIO_S16SYS, static_cast<Uint32>(n * 2),
                         v.volume);
      done += n;
      v.at += n;
      if (v.at >= v.samples->size()) {
        v.at = 0;
        if (!v.loop) v.samples = nullptr;
      }
    }
  }
}

std::string SdlAudio::path(const std::string& file) const {
  Director* director = Director::getInstance();
  if (!director || !director->getFileUtils()) return file;
  return director->getFileUtils()->fullPathForFilename(file);
}

Mp3Stream* SdlAudio::music(const std::string& file) {
  auto found = musics_.find(file);
  if (found != musics_.end()) return found->second.get();
  std::string error;
  std::unique_ptr<Mp3Stream> m = Mp3Stream::open(path(file), kRate, kChannels, &error);
  if (!m) log("audio: cannot load music %s: %s", file.c_str(), error.c_str());
  Mp3Stream* result = m.get();
  musics_[file] = std::move(m);  // a file that does not load is not retried on every call
  return result;
}

SdlAudio::Samples SdlAudio::decodeEffect(const std::string& file, std::string* error) const {
  const std::string full = path(file);
  SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
  if (!rw) {
    *error = SDL_GetError();
    return {};
  }
  char magic[4] = {};
  const bool wav = SDL_RWread(rw, magic, 1, 4) == 4 && std::memcmp(magic, "RIFF", 4) == 0;
  if (!wav) {
    SDL_RWclose(rw);
    std::unique_ptr<Mp3Stream> mp3 = Mp3Stream::open(full, kRate, kChannels, error);
    if (!mp3) return {};
    Samples samples = mp3->readAll();
    if (samples.empty()) *error = "no sound in it";
    return samples;
  }
  // A WAV file, converted to the device's format as a whole.
  SDL_RWseek(rw, 0, RW_SEEK_SET);
  SDL_AudioSpec wavFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &data, &length)) {
    *error = SDL_GetError();
    return {};
  }
  Samples samples;
  SDL_AudioStream* convert = SDL_NewAudioStream(wavFormat.format, wavFormat.channels,
                                                wavFormat.freq, AUDIO_S16SYS, kChannels, kRate);
  if (convert && SDL_AudioStreamPut(convert, data, static_cast<int>(length)) == 0 &&
      SDL_AudioStreamFlush(convert) == 0) {
    samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(convert)) / 2);
    const int got =
        SDL_AudioStreamGet(convert, samples.data(), static_cast<int>(samples.size() * 2));
    samples.resize(got > 0 ? static_cast<size_t>(got) / 2 : 0);
  }
  if (samples.empty()) *error = convert ? "no sound in it" : SDL_GetError();
  if (convert) SDL_FreeAudioStream(convert);
  SDL_FreeWAV(data);
  return samples;
}

const SdlAudio::Samples* SdlAudio::effect(const std::string& file, float pitch) {
  // Pitches are kept to two decimals so a slowly varying pitch does not fill the cache.
  const int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100));
  const std::string key = file + '#' + std::to_string(hundredths);
  auto found = effects_.find(key);
  if (found != effects_.end()) return found->second.get();
  std::unique_ptr<Samples> result;
  if (hundredths == 100) {
    std::string error;
    Samples samples = decodeEffect(file, &error);
    if (samples.empty()) {
      log("audio: cannot load effect %s: %s", file.c_str(), error.c_str());
    } else {
      result = std::make_unique<Samples>(std::move(samples));
    }
  } else if (const Samples* base = effect(file, 1.0f)) {
    Samples shifted = atPitch(*base, kChannels, hundredths / 100.0);
    if (shifted.empty()) return base;
    result = std::make_unique<Samples>(std::move(shifted));
  }
  const Samples* kept = result.get();
  effects_[key] = std::move(result);
  return kept;
}

void SdlAudio::playBackgroundMusic(const std::string& file, bool loop) {
  Mp3Stream* m = music(file);
  if (!m) return;
  currentMusic_ = file;
  Lock lock(device_);
  m->rewind();
  m->setLoop(loop);
  playing_ = m;
  musicPaused_ = false;
}

void SdlAudio::stopBackgroundMusic(bool releaseData) {
  {
    Lock lock(device_);
    playing_ = nullptr;
  }
  if (releaseData && !currentMusic_.empty()) musics_.erase(currentMusic_);
  currentMusic_.clear();
}

void SdlAudio::pauseBackgroundMusic() {
  Lock lock(device_);
  musicPaused_ = true;
}

void SdlAudio::resumeBackgroundMusic() {
  Lock lock(device_);
  musicPaused_ = false;
}

void SdlAudio::preloadBackgroundMusic(const std::string& file) { music(file); }

bool SdlAudio::isBackgroundMusicPlaying() const {
  Lock lock(device_);
  return playing_ != nullptr && !musicPaused_;
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
  Lock lock(device_);
  musicVolume_ = volumeOf(volume);
}

void SdlAudio::stopEffect(unsigned id) {
  if (id < 1 || id > voices_.size()) return;
  Lock lock(device_);
  voices_[id - 1].samples = nullptr;
}

void SdlAudio::unloadEffect(const std::string& file) {
  // Every pitch of the file goes; a voice still playing one is stopped first.
  const std::string prefix = file + '#';
  Lock lock(device_);
  for (auto it = effects_.begin(); it != effects_.end();) {
    if (it->first.compare(0, prefix.size(), prefix) == 0) {
      for (Voice& v : voices_) {
        if (v.samples && v.samples == it->second.get()) v.samples = nullptr;
      }
      it = effects_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlAudio::setEffectsVolume(float volume) { effectsVolume_ = std::clamp(volume, 0.0f, 1.0f); }

unsigned SdlAudio::playEffect(const std::string& file, bool loop, float pitch, float panning,
                              float gain) {
  const Samples* samples = effect(file, pitch);
  if (!samples) return 0;
  Lock lock(device_);
  // The first free voice; a paused one is not free.
  auto free = std::find_if(voices_.begin(), voices_.end(),
                           [](const Voice& v) { return v.samples == nullptr; });
  if (free == voices_.end()) return 0;  // every voice busy: the effect is dropped
  Voice& v = *free;
  v = Voice{};
  v.samples = samples;
  v.loop = loop;
  v.volume = volumeOf(std::clamp(gain, 0.0f, 1.0f) * effectsVolume_);
  const float p = std::clamp(panning, -1.0f, 1.0f);
  v.left = static_cast<uint8_t>(255 * (p > 0 ? 1 - p : 1));
  v.right = static_cast<uint8_t>(255 * (p < 0 ? 1 + p : 1));
  return static_cast<unsigned>(free - voices_.begin()) + 1;
}

void SdlAudio::pauseAllEffects() {
  Lock lock(device_);
  for (Voice& v : voices_) v.paused = true;
}

void SdlAudio::resumeAllEffects() {
  Lock lock(device_);
  for (Voice& v : voices_) v.paused = false;
}

void SdlAudio::stopAllEffects() {
  Lock lock(device_);
  for (Voice& v : voices_) v.samples = nullptr;
}

void SdlAudio::preloadEffect(const std::string& file) { effect(file, 1.0f); }

}  // namespace sdl
}  // namespace engine
