// The sound and vibration switches over the recorded audio engine and host.
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

// Checks which calls GameController makes to the audio engine and the host for each state of its
// switches. SetUp() loads the stored settings, which turns every switch on when the store is
// empty, and then clears the record so that a test starts with no earlier audio calls in it. Tests
// flip the switches through gc and read the recorded calls back in order.
class SoundTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    SplashScreen::loadStoredData();
    audio().clear();
  }

  // Turns each call into "method(file)", with empty brackets where there is no file, so that one
  // comparison covers the number, order and names of the calls.
  std::vector<std::string> audioCalls() {
    std::vector<std::string> out;
    for (const engine::AudioCall& c : audio().calls())
      out.push_back(std::string(c.method) + "(" + c.file + ")");
    return out;
  }
};

TEST_F(SoundTest, SwitchesStoreThemselves) {
  gc->setSFXEnabled(false);
  gc->setBGMEnabled(false);
  gc->seVibrateEnabled(false);
  EXPECT_FALSE(gc->isSFXEnabled());
  EXPECT_FALSE(gc->isBGMEnabled());
  EXPECT_FALSE(gc->isVibrateEnabled());
  EXPECT_EQ(store().getStringForKey("isSFXEnable", ""), "isSFXEnablefalse");
  EXPECT_EQ(store().getStringForKey("isBGMEnable", ""), "isBGMEnablefalse");
  EXPECT_EQ(store().getStringForKey("isVibrateEnable", ""), "isVibrateEnablefalse");
}

TEST_F(SoundTest, EffectsAndMusicPlayOnlyWhileTheirSwitchIsOn) {
  gc->playSFX("click.mp3");
  gc->playBGM("bg.mp3", true);
  ASSERT_EQ(audio().calls().size(), 2u);
  const engine::AudioCall& effect = audio().calls()[0];
  EXPECT_EQ(effect.method, "playEffect");
  EXPECT_EQ(effect.file, "click.mp3");
  EXPECT_FALSE(effect.loop);
  EXPECT_EQ(effect.pitch, 1.0f);
  EXPECT_EQ(effect.pan, 0.0f);
  EXPECT_EQ(effect.gain, 1.0f);
  EXPECT_EQ(audio().calls()[1].method, "playBackgroundMusic");
  EXPECT_TRUE(audio().calls()[1].loop);

  // The record is cleared before the switches go off, so the empty list at the end also shows that
  // turning them off makes no audio call of its own.
  audio().clear();
  gc->setSFXEnabled(false);
  gc->setBGMEnabled(false);
  gc->playSFX("click.mp3");
  gc->playBGM("bg.mp3", true);
  EXPECT_TRUE(audio().calls().empty());
}

TEST_F(SoundTest, StopSilencesMusicWhateverTheSwitchesSay) {
  // Turning the switch off does not stop music that is already playing, so stopSounds() has to act
  // without asking the switches.
  gc->playBGM("bg.mp3", true);
  gc->setSFXEnabled(false);
  gc->setBGMEnabled(false);
  audio().clear();
  gc->stopSounds();
  EXPECT_EQ(audioCalls(), (std::vector<std::string>{"stopBackgroundMusic()", "stopAllEffects()"}));
  EXPECT_FALSE(audio().calls()[0].releaseData);
  EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(SoundTest, PauseAndResumeTouchOnlyTheChannelsSwitchedOn) {
  struct Case {
    bool sfx, bgm;
    std::vector<std::string> pause, resume;
  };
  // Where both channels are on, the music call comes before the effects call, and the comparison
  // depends on that order.
  const Case cases[] = {
      {true,
       true,
       {"pauseBackgroundMusic()", "pauseAllEffects()"},
       {"resumeBackgroundMusic()", "resumeAllEffects()"}},
      {true, false, {"pauseAllEffects()"}, {"resumeAllEffects()"}},
      {false, true, {"pauseBackgroundMusic()"}, {"resumeBackgroundMusic()"}},
      {false, false, {}, {}},
  };
  for (const Case& c : cases) {
    gc->setSFXEnabled(c.sfx);
    gc->setBGMEnabled(c.bgm);
    audio().clear();
    gc->pauseSounds();
    EXPECT_EQ(audioCalls(), c.pause) << c.sfx << c.bgm;
    audio().clear();
    gc->resumeSounds();
    EXPECT_EQ(audioCalls(), c.resume) << c.sfx << c.bgm;
  }
}

TEST_F(SoundTest, VibrationIsAskedOfTheHostOnlyWhenAllowed) {
  gc->doVibrate();
  EXPECT_EQ(hostCalls->lines(), (std::vector<std::string>{"doVibrate()@0"}));

  hostCalls->clear();
  // The switch is turned off through the store and a fresh load here, which shows that a stored
  // choice reaches doVibrate() without the setter.
  store().setStringForKey("isVibrateEnable", "isVibrateEnablefalse");
  SplashScreen::loadStoredData();
  gc->doVibrate();
  EXPECT_TRUE(hostCalls->lines().empty());
}

}  // namespace
