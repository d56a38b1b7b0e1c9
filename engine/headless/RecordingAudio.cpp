// Recorded audio calls.
#include "engine/headless/RecordingAudio.h"

namespace engine {

// Appends an AudioCall to calls_ for each request and returns a reference, through which the
// caller fills in the arguments that apply; the rest keep their defaults. That reference holds
// only until the next record(), which may move the vector's storage. Beside this log, music_ and
// musicPlaying_ follow the background music, so queries about it do not search the log.
AudioCall& RecordingAudio::record(const char* method) {
  calls_.emplace_back();
  calls_.back().method = method;
  return calls_.back();
}

AudioCall& RecordingAudio::record(const char* method, const std::string& file) {
  AudioCall& c = record(method);
  c.file = file;
  return c;
}

void RecordingAudio::preloadBackgroundMusic(const std::string& f) {
  record("preloadBackgroundMusic", f);
}
void RecordingAudio::playBackgroundMusic(const std::string& f, bool loop) {
  record("playBackgroundMusic", f).loop = loop;
  music_ = f;
  musicPlaying_ = true;
}
void RecordingAudio::stopBackgroundMusic(bool releaseData) {
  record("stopBackgroundMusic").releaseData = releaseData;
  // As on a device: stopped music is gone, and a later resume does not bring it back.
  music_.clear();
  musicPlaying_ = false;
}
void RecordingAudio::pauseBackgroundMusic() {
  record("pauseBackgroundMusic");
  // music_ keeps its name here, which is what lets a later resume start it again.
  musicPlaying_ = false;
}
void RecordingAudio::resumeBackgroundMusic() {
  record("resumeBackgroundMusic");
  // With no music set, the resume is still logged but nothing counts as playing.
  if (!music_.empty()) musicPlaying_ = true;
}
void RecordingAudio::setBackgroundMusicVolume(float v) {
  record("setBackgroundMusicVolume").volume = v;
}
void RecordingAudio::preloadEffect(const std::string& f) { record("preloadEffect", f); }
unsigned RecordingAudio::playEffect(const std::string& f, bool loop, float pitch, float pan,
                                    float gain) {
  AudioCall& c = record("playEffect", f);
  c.loop = loop;
  c.pitch = pitch;
  c.pan = pan;
  c.gain = gain;
  // Ids start at 1 and rise by one per effect; clear() empties the log without restarting them.
  c.id = nextId_++;
  return c.id;
}
void RecordingAudio::stopEffect(unsigned id) { record("stopEffect").id = id; }
void RecordingAudio::pauseAllEffects() { record("pauseAllEffects"); }
void RecordingAudio::resumeAllEffects() { record("resumeAllEffects"); }
void RecordingAudio::stopAllEffects() { record("stopAllEffects"); }
void RecordingAudio::unloadEffect(const std::string& f) { record("unloadEffect", f); }
void RecordingAudio::setEffectsVolume(float v) { record("setEffectsVolume").volume = v; }

size_t RecordingAudio::count(const std::string& method, const std::string& file) const {
  size_t n = 0;
  // An empty file matches every call of the method: after playing "a" and "b", count("playEffect")
  // is 2 and count("playEffect", "a") is 1.
  for (const AudioCall& c : calls_)
    if (c.method == method && (file.empty() || c.file == file)) ++n;
  return n;
}

}  // namespace engine
