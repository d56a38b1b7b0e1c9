// The SDL2_mixer audio engine on SDL's silent "dummy" device: the game's MP3 music plays,
// loops, pauses, resumes and stops; effects play with pitch, pan and gain and can be stopped;
// a missing file plays nothing and is not fatal.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "engine/headless/HeadlessHost.h"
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

TEST_F(AudioTest, MissingFilesPlayNothing) {
  EXPECT_EQ(base().playEffect("no-such-sound.mp3"), 0u);
  audio_->playBackgroundMusic("no-such-music.mp3", true);
  EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
  audio_->preloadEffect("no-such-sound.mp3");
  audio_->stopBackgroundMusic(true);
}
