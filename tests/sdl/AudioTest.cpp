// The desktop audio engine on SDL's silent "dummy" device: the game's MP3 music plays, loops,
// pauses, resumes and stops; effects play with pitch, pan and gain and can be stopped; a
// missing file plays nothing and is not fatal; the recording engine of the headless tests
// agrees with it on when music plays. Below it, the MP3 decoding and the sample arithmetic.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessHost.h"
#include "engine/headless/RecordingAudio.h"
#include "engine/sdl/Mp3Stream.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SoundMix.h"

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

TEST_F(AudioTest, AWavEffectPlaysAtAnyPitch) {
  const std::string wav = writeWav("ludo-effect.wav", {0, 0, 100, 100, 200, 200, 300, 300});
  EXPECT_NE(audio_->playEffect(wav, false, 1.0f, 0.0f, 1.0f), 0u);
  EXPECT_NE(audio_->playEffect(wav, false, 0.25f, 0.5f, 1.0f), 0u);
  audio_->stopAllEffects();
}

TEST(SoundMix, ALoweredPitchPlaysLongerAndHoldsTheLastSampleAtTheEnd) {
  // Four stereo frames, the last two a full swing from the bottom to the top of the range.
  const std::vector<int16_t> in = {0, 0, 0, 0, -32768, -32768, 32767, 32767};
  const std::vector<int16_t> slow = engine::sdl::atPitch(in, 2, 0.25);
  ASSERT_EQ(slow.size(), 16u * 2) << "a quarter of the pitch plays four times as many frames";
  for (int frame = 12; frame < 16; ++frame)  // from the last source frame on
    EXPECT_EQ(slow[frame * 2], 32767) << "frame " << frame;
  const std::vector<int16_t> fast = engine::sdl::atPitch(in, 2, 2.0);
  EXPECT_EQ(fast, (std::vector<int16_t>{0, 0, -32768, -32768})) << "every other frame";
  EXPECT_TRUE(engine::sdl::atPitch({5, 5}, 2, 0.5).empty()) << "one frame cannot be resampled";
}

TEST(SoundMix, APanScalesEachSpeaker) {
  struct Case {
    uint8_t left, right;
    std::vector<int16_t> out;
  };
  const Case cases[] = {
      {255, 255, {1000, -1000, 32767, -32768}},  // centred: unchanged
      {255, 0, {1000, 0, 32767, 0}},             // hard left
      {51, 255, {200, -1000, 6553, -32768}},     // a fifth on the left
  };
  for (const Case& c : cases) {
    std::vector<int16_t> samples = {1000, -1000, 32767, -32768};
    engine::sdl::pan(samples.data(), samples.size(), 2, c.left, c.right);
    EXPECT_EQ(samples, c.out) << int(c.left) << "/" << int(c.right);
  }
}

namespace {
std::string assetPath(const std::string& name) {
  const char* dir = std::getenv("LUDO_ASSET_DIR");
  return std::string(dir ? dir : ".") + "/" + name;
}
}  // namespace

// The game's sounds are mono MP3s; the device takes 16-bit stereo at 44.1 kHz.
TEST(Mp3Stream, AMonoFileDecodesToEqualStereoChannelsOfTheWholeSound) {
  std::string error;
  auto stream = engine::sdl::Mp3Stream::open(assetPath("click.mp3"), 44100, 2, &error);
  ASSERT_NE(stream, nullptr) << error;
  const std::vector<int16_t> samples = stream->readAll();
  ASSERT_GT(samples.size(), 44100u / 50) << "at least 20 ms of sound";
  ASSERT_EQ(samples.size() % 2, 0u);
  bool sound = false;
  for (size_t i = 0; i < samples.size(); i += 2) {
    ASSERT_EQ(samples[i], samples[i + 1]) << "frame " << i / 2;
    sound = sound || samples[i] != 0;
  }
  EXPECT_TRUE(sound) << "not silence";
  ASSERT_TRUE(stream->rewind());
  EXPECT_EQ(stream->readAll(), samples) << "a rewound file decodes the same samples again";
}

TEST(Mp3Stream, ALoopingFileRunsOnPastItsEndAndEndsOnceTheLoopIsOff) {
  std::string error;
  auto stream = engine::sdl::Mp3Stream::open(assetPath("click.mp3"), 44100, 2, &error);
  ASSERT_NE(stream, nullptr) << error;
  const size_t once = stream->readAll().size() * 2;
  stream->rewind();
  stream->setLoop(true);
  std::vector<uint8_t> buffer(once * 3 + 100);
  EXPECT_EQ(stream->read(buffer.data(), static_cast<int>(buffer.size())),
            static_cast<int>(buffer.size()))
      << "three rounds and more";
  // What was decoded ahead before the loop was turned off still plays: at most one more round.
  stream->setLoop(false);
  int total = 0;
  for (int got = 1; got > 0 && total < static_cast<int>(once) * 4;) {
    got = stream->read(buffer.data(), 4096);
    total += got;
  }
  EXPECT_LE(total, static_cast<int>(once) * 2) << "without the loop it ends";
}

TEST(Mp3Stream, FilesWithoutMpegFramesAreRefusedWithAReason) {
  const std::string empty = ::testing::TempDir() + "ludo-empty.mp3";
  const std::string text = ::testing::TempDir() + "ludo-text.mp3";
  std::ofstream(empty, std::ios::binary).close();
  std::ofstream(text, std::ios::binary) << std::string(5000, 'x');
  for (const std::string& path : {empty, text, ::testing::TempDir() + "ludo-absent.mp3"}) {
    std::string error;
    EXPECT_EQ(engine::sdl::Mp3Stream::open(path, 44100, 2, &error), nullptr) << path;
    EXPECT_FALSE(error.empty()) << path;
  }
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
