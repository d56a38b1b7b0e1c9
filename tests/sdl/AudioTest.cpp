// The SDL2_mixer audio engine on SDL's silent "dummy" device: the game's MP3 music plays,
// loops, pauses, resumes and stops; effects play with pitch, pan and gain and can be stopped;
// a missing file plays nothing and is not fatal; the recording engine of the headless tests
// agrees with it on when music plays.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/headless/RecordingAudio.h"
#include "engine/sdl/SdlAudio.h"

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio_ = engine::sdl::SdlAudio::open();
    ASSERT_NE(audio_, nullptr) << "the dummy audio device always opens";
  }
  void TearDown() override {
    audio_.reset();
    unsetenv("SDL_AUDIODRIVER");
  }
  // Through the engine interface, with its default arguments.
  engine::AudioEngine& base() { return *audio_; }
  engine::HeadlessHost host_;  // finds the data files through $LUDO_ASSET_DIR
  std::unique_ptr<engine::sdl::SdlAudio> audio_;
};

}  // namespace

TEST_F(AudioTest, MusicPlaysPausesResumesAndStops) {
  audio_->playBackgroundMusic("bg.mp3", true);
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying()) << "the MP3 decoder is there";
  audio_->pauseBackgroundMusic();
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->resumeBackgroundMusic();
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
  audio_->stopBackgroundMusic(true);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->playBackgroundMusic("bg.mp3", false);  // released data loads again
  EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsPlayWithPitchPanAndGainAndStop) {
  const unsigned plain = audio_->playEffect("click.mp3", false, 1.0f, 0.0f, 1.0f);
  const unsigned shifted = audio_->playEffect("click.mp3", true, 1.5f, -1.0f, 0.5f);
  const unsigned low = audio_->playEffect("kill.mp3", false, 0.5f, 1.0f, 2.0f);
  EXPECT_NE(plain, 0u);
  EXPECT_NE(shifted, 0u);
  EXPECT_NE(low, 0u);
  EXPECT_NE(plain, shifted);
  audio_->pauseAllEffects();
  audio_->resumeAllEffects();
  audio_->stopEffect(shifted);
  audio_->stopEffect(12345);  // not an effect: ignored
  audio_->unloadEffect("click.mp3");
  EXPECT_NE(base().playEffect("click.mp3"), 0u) << "an unloaded effect loads again";
  audio_->stopAllEffects();
}

namespace {
// A 16-bit stereo WAV at the device's rate, so the mixer keeps its samples as they are.
std::string writeWav(const std::string& name, const std::vector<int16_t>& samples) {
  std::string path = ::testing::TempDir() + name;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(2);
  u32(44100);
  u32(44100 * 4);
  u16(4);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
  return path;
}
}  // namespace

TEST_F(AudioTest, ALoweredPitchPlaysLongerAndHoldsTheLastSampleAtTheEnd) {
  // Four frames, the last two a full swing from the bottom to the top of the range.
  const std::string wav = writeWav("ludo-pitch.wav", {0, 0, 0, 0, -32768, -32768, 32767, 32767});
  const unsigned id = audio_->playEffect(wav, false, 0.25f, 0.0f, 1.0f);
  ASSERT_NE(id, 0u);
  Mix_Chunk* slow = Mix_GetChunk(static_cast<int>(id) - 1);
  ASSERT_NE(slow, nullptr);
  ASSERT_EQ(slow->alen, 16u * 4) << "a quarter of the pitch plays four times as many frames";
  const int16_t* out = reinterpret_cast<const int16_t*>(slow->abuf);
  for (int frame = 12; frame < 16; ++frame)  // from the last source frame on
    EXPECT_EQ(out[frame * 2], 32767) << "frame " << frame;
  audio_->stopAllEffects();
}

TEST_F(AudioTest, MissingFilesPlayNothing) {
  EXPECT_EQ(base().playEffect("no-such-sound.mp3"), 0u);
  audio_->playBackgroundMusic("no-such-music.mp3", true);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->preloadEffect("no-such-sound.mp3");
  audio_->stopBackgroundMusic(true);
}

// The recording engine stands in for this one in every headless test, so it must say music is
// playing exactly when the device would.
TEST_F(AudioTest, TheRecordingEngineReportsMusicPlayingAsTheDeviceDoes) {
  engine::RecordingAudio recording;
  struct Step {
    const char* name;
    void (*call)(engine::AudioEngine&);
  };
  const Step steps[] = {
      {"resume before any music", [](engine::AudioEngine& a) { a.resumeBackgroundMusic(); }},
      {"play", [](engine::AudioEngine& a) { a.playBackgroundMusic("bg.mp3", true); }},
      {"pause", [](engine::AudioEngine& a) { a.pauseBackgroundMusic(); }},
      {"resume", [](engine::AudioEngine& a) { a.resumeBackgroundMusic(); }},
      {"stop", [](engine::AudioEngine& a) { a.stopBackgroundMusic(false); }},
      {"resume after stop", [](engine::AudioEngine& a) { a.resumeBackgroundMusic(); }},
      {"play again", [](engine::AudioEngine& a) { a.playBackgroundMusic("bg.mp3", true); }},
      {"pause", [](engine::AudioEngine& a) { a.pauseBackgroundMusic(); }},
      {"stop while paused", [](engine::AudioEngine& a) { a.stopBackgroundMusic(true); }},
      {"resume after that", [](engine::AudioEngine& a) { a.resumeBackgroundMusic(); }},
  };
  for (const Step& s : steps) {
    s.call(base());
    s.call(recording);
    EXPECT_EQ(recording.isBackgroundMusicPlaying(), audio_->isBackgroundMusicPlaying()) << s.name;
  }
}
