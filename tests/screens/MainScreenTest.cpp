// The main menu: its layout at another window size, the music on arrival, the profile-picture
// request, and what each button and the back key do to the store, the controller, the host and
// the next screen.
#include "engine/ui/EditBox.h"
#include "platform/HelperClass.h"
#include "rules/GamePlay.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "tests/screens/ScreenFixture.h"

namespace {

// The menu is entered through the controller, tapped by node name, and judged by what it leaves
// behind in the store, the controller and the recorders of sound, host calls and Facebook
// requests. Multiplayer is the one path spread over time: the tap asks the host about the network,
// and about two seconds later the last known answer decides between the match, the name screen and
// an alert. That answer lives in a global, so it is set to 0 before and after each test. Recorders
// are cleared after open() where a test counts only what a tap causes.
class MainScreenTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    isCheckInternet.store(0);
  }
  void TearDown() override {
    isCheckInternet.store(0);
    ScreenFixture::TearDown();
  }
  // Screen 1 is the main menu. Calling this again counts as a new arrival, which the music and
  // picture tests rely on.
  MainScreen* open() {
    gc->createScene(1, 0, 0);
    return runningLayer<MainScreen>();
  }
};

TEST_F(MainScreenTest, LayoutFollowsTheVisibleSize) {
  loadStore();
  ASSERT_NE(open(), nullptr);
  struct Row {
    const char* name;
    const char* picture;
    float x, y;
  };
  // W = 768, H = 1280.
  const Row rows[] = {
      {"background", "bg.jpg", 384, 640}, {"title", "main-text.png", 384, 1280 / 1.3f},
      {"play", "play.png", 384, 640},     {"multiplayer", "multiplayer.png", 384, 440},
      {"more", "more.png", 174, 180},     {"rate", "rate_star.png", 314, 180},
      {"share", "share.png", 454, 180},   {"sound", "sound_1.png", 594, 180},
  };
  // The title's height is 1280 / 1.3, about 984.6. The four lower buttons stand 140 apart from 174
  // to 594, which centres the row on 384.
  for (const Row& r : rows) {
    engine::Node* node = find(r.name);
    ASSERT_NE(node, nullptr) << r.name;
    EXPECT_TRUE(shows(node, r.picture)) << r.name;
    // Buttons sit in menus at the origin: their position is their place on the layer.
    EXPECT_TRUE(node->convertToWorldSpace(node->getAnchorPointInPoints())
                    .equals(engine::Vec2(r.x, r.y), 1e-3f))
        << r.name;
    EXPECT_FLOAT_EQ(node->getScale(), 1.0f) << r.name;
  }
}

TEST_F(MainScreenTest, MusicStartsOnlyFromTheSplashOrAMatchWithSoundOn) {
  struct Case {
    int from;
    bool sound;
    size_t plays;
  };
  // The screens are 0 for the splash, 2 for the guest profile, 4 for the setup and 5 for the
  // match. The last two cases repeat the ones that would play, with the sound off.
  for (const Case c : {Case{0, true, 1}, Case{5, true, 1}, Case{4, true, 0}, Case{2, true, 0},
                       Case{0, false, 0}, Case{5, false, 0}}) {
    gc->setSFXEnabled(c.sound);
    // Plants the screen the player seems to come from. It has to be set before open(), because the
    // arrival decides about the music by it.
    gc->setCurGameScreen(c.from);
    audio().clear();
    open();
    EXPECT_EQ(audio().count("playBackgroundMusic", "bg.mp3"), c.plays) << c.from << c.sound;
  }
  // The last case leaves the sound off in the controller, so it is switched back on.
  gc->setSFXEnabled(true);
}

TEST_F(MainScreenTest, ALoggedInPlayerWithoutPictureAsksTheGraphApiEveryArrival) {
  loadStore();
  open();
  EXPECT_TRUE(facebook.requests.empty());
  EXPECT_FALSE(logged("get profile info "));

  facebook.loggedIn = true;
  // Two arrivals give two requests, since no picture has come in between and an earlier request
  // does not hold back the next.
  open();
  open();
  ASSERT_EQ(facebook.requests.size(), 2u);
  const kit::RecordingFacebook::ApiRequest& r = facebook.requests[0];
  EXPECT_EQ(r.path, "/me");
  EXPECT_EQ(r.method, "GET");
  EXPECT_EQ(r.params, (std::map<std::string, std::string>{{"fields", "picture.type(large)"}}));
  EXPECT_EQ(r.tag, "/me/picture");
  EXPECT_TRUE(logged("get profile info "));

  // With a picture held, the log line stays but nothing is asked.
  engine::Texture2D* picture = engine::Texture2D::create(2, 2, {});
  // The test's own reference keeps the picture alive while the menu opens. The controller's
  // pointer is cleared before the release, so it is not left pointing at a freed picture.
  picture->retain();
  gc->fbProfileTexture = picture;
  open();
  gc->fbProfileTexture = nullptr;
  picture->release();
  EXPECT_EQ(facebook.requests.size(), 2u);
}

TEST_F(MainScreenTest, PlayGoesToTheGuestProfileUntilANameIsStored) {
  loadStore();
  MainScreen* menu = open();
  audio().clear();
  tap(find("play"));
  EXPECT_EQ(clicks(), 1u);
  EXPECT_NE(runningLayer<SelectionScreen>(), nullptr);
  EXPECT_FALSE(menu->getPlayItem()->isEnabled());  // the old layer is still alive this frame
  EXPECT_FALSE(menu->getMultiplayerItem()->isEnabled());

  // The name goes into the store without a second loadStore(), so the menu has to look there
  // rather than rely on what was loaded at the start.
  store().setStringForKey("guestName", "Ann");
  open();
  tap(find("play"));
  EXPECT_NE(runningLayer<RuleScreen>(), nullptr);
}

TEST_F(MainScreenTest, MultiplayerOnlineStartsTheMatchTwoSecondsLaterWithTheFixedSetup) {
  loadStore();
  store().setStringForKey("guestName", "Ann");
  // A stored setup unlike the fixed one: it must survive the online match untouched.
  const std::pair<const char*, const char*> stored[] = {{"playerMode1", "0"},
                                                        {"playerMode2", "2"},
                                                        {"playerMode3", "0"},
                                                        {"playerMode4", "1"},
                                                        {"boardNo", "1"},
                                                        {"SpeedBar", "0.7"},
                                                        {"startCoinNo", "3"},
                                                        {"coinOptions", "2"},
                                                        {"gameRule1", "gameRule1false"},
                                                        {"diceType", "2"},
                                                        {"gameRule9", "gameRule9true"}};
  // The values are stored and then loaded, so the controller really holds board 1, speed 0.7 and
  // start value 3 before the tap. Without the load, the checks for 0, 0.4 and 1 could pass on
  // defaults alone.
  for (const auto& kv : stored) store().setStringForKey(kv.first, kv.second);
  loadStore();
  // The answer 1 means connected, 0 offline and -1 no answer. It has to be set before the tap that
  // asks.
  hostCalls->setNetworkAnswer(1);
  open();
  audio().clear();
  hostCalls->clear();

  tap(find("multiplayer"));
  EXPECT_EQ(hostCalls->lines(), (std::vector<std::string>{"CheckNetwork()@0"}));
  EXPECT_EQ(clicks(), 1u);  // the tap is heard at once, as every button's
  // While the check runs the button is dimmed, says so and takes no second tap.
  MainScreen* menu = runningLayer<MainScreen>();
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->getMultiplayerItem()->isEnabled());
  EXPECT_LT(menu->getMultiplayerItem()->getOpacity(), 255);
  ASSERT_NE(menu->getMultiplayerItem()->getChildByName("checking"), nullptr);
  tap(find("multiplayer"));
  EXPECT_EQ(hostCalls->lines().size(), 1u);
  // 1.9 seconds and then 0.2 more bracket the two-second wait: still the menu at 1.9, the match by
  // 2.1.
  host->stepSeconds(1.9);
  EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  host->stepSeconds(0.2);
  ASSERT_NE(runningLayer<GamePlay>(), nullptr);
  EXPECT_EQ(clicks(), 1u);
  EXPECT_TRUE(gc->isMultiplayerMode);
  EXPECT_EQ(gc->getCurGameScreen(), 5);

  // The fixed setup seats the human at seat 3 and computers at the other three.
  for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(gc->getPlayerMode(seat), seat == 3 ? 0 : 1);
  // Stored rules 1 and 9 were the opposite of their defaults, and the keys count from 1 while the
  // index counts from 0, so indexes 0 and 8 show that the defaults took over.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(gc->isGameRule(i), GameController::defaultGameRule(i));
  EXPECT_EQ(gc->getBoardNo(), 0);
  EXPECT_FLOAT_EQ(gc->getSpeedBar(), 0.4f);
  EXPECT_EQ(gc->getStartCoinNo(), 1);
  EXPECT_EQ(gc->getCoinOptionsNo(), 4);
  EXPECT_EQ(gc->getDiceType(), 0);
  // The fixed setup may change the controller but not the store, from which the setup screen
  // reloads on entry.
  for (const auto& kv : stored) EXPECT_EQ(store().getStringForKey(kv.first, ""), kv.second);
}

TEST_F(MainScreenTest, MultiplayerWithoutAGuestNameAsksForOneThenStartsTheOnlineMatch) {
  loadStore();
  hostCalls->setNetworkAnswer(1);
  open();
  tap(find("multiplayer"));
  host->stepSeconds(2.1);
  ASSERT_NE(runningLayer<SelectionScreen>(), nullptr);
  // The mode is set before the name is asked for and has to last through the profile screen: it
  // makes OK lead to the match instead of the setup screen.
  EXPECT_TRUE(gc->isMultiplayerMode);
  runningLayer<SelectionScreen>()->getNameBox()->setText("Ann");
  tap(find("ok"));
  ASSERT_NE(runningLayer<GamePlay>(), nullptr);
  EXPECT_TRUE(gc->isMultiplayerMode);
}

TEST_F(MainScreenTest, OfflineOneCheckAtATimeGivesOneAlertAndTheMenuStaysAsItWas) {
  loadStore();
  store().setStringForKey("guestName", "Ann");
  hostCalls->setNetworkAnswer(0);
  MainScreen* menu = open();
  tap(find("multiplayer"));
  host->stepSeconds(0.5);
  tap(find("multiplayer"));  // the check under way takes no second tap
  // This reaches 3.5 seconds after the first tap. A second check started at 0.5 would have ended
  // by about 2.5, so a single alert proves that the second tap was ignored.
  host->stepSeconds(3.0);
  ASSERT_EQ(host->messageBox().shown().size(), 1u);
  EXPECT_EQ(menu->getMultiplayerItem()->getOpacity(), 255);
  EXPECT_EQ(menu->getMultiplayerItem()->getChildByName("checking"), nullptr);
  EXPECT_EQ(host->messageBox().shown()[0].title, "Alert");
  EXPECT_EQ(host->messageBox().shown()[0].text,
            "Please connect to the internet to play in multiplayer mode");
  EXPECT_EQ(runningLayer<MainScreen>(), menu);
  EXPECT_TRUE(menu->getPlayItem()->isEnabled());
  EXPECT_TRUE(menu->getMultiplayerItem()->isEnabled());
  EXPECT_FALSE(gc->isMultiplayerMode);
}

TEST_F(MainScreenTest, AHostThatDoesNotAnswerInTimeLeavesThePreviousAnswerToDecide) {
  loadStore();
  store().setStringForKey("guestName", "Ann");
  hostCalls->setNetworkAnswer(-1);  // never answers
  open();
  // SetUp left the answer at 0, so silence from the host counts as offline and brings the alert.
  tap(find("multiplayer"));  // never answered at all: 0
  host->stepSeconds(2.1);
  EXPECT_EQ(host->messageBox().shown().size(), 1u);

  // Delivered as the host would, but before the tap. The host stays silent again, so the match can
  // start only if the tap does not reset the earlier answer.
  internetAvailable(1);  // an old answer from earlier
  tap(find("multiplayer"));
  host->stepSeconds(2.1);
  EXPECT_NE(runningLayer<GamePlay>(), nullptr);
}

TEST_F(MainScreenTest, MoreRateAndShareClickThenAskTheHost) {
  loadStore();
  open();
  struct Case {
    const char* button;
    const char* request;
  };
  for (const Case c : {Case{"more", "openMoreGamePage()@0"}, Case{"rate", "openAppStore()@0"},
                       Case{"share", "showShareContent()@0"}}) {
    hostCalls->clear();
    audio().clear();
    tap(find(c.button));
    EXPECT_EQ(hostCalls->lines(), (std::vector<std::string>{c.request})) << c.button;
    EXPECT_EQ(clicks(), 1u) << c.button;
    EXPECT_NE(runningLayer<MainScreen>(), nullptr);
  }
}

TEST_F(MainScreenTest, SoundButtonSwitchesStoresAndRestartsTheMusicWhenTurnedOn) {
  loadStore();
  open();
  audio().clear();
  tap(find("sound"));  // off: the click is still heard, then every sound stops
  EXPECT_FALSE(gc->isSFXEnabled());
  // A stored switch is its own key followed by true or false, not the bare word.
  EXPECT_EQ(store().getStringForKey("isSFXEnable", ""), "isSFXEnablefalse");
  EXPECT_EQ(clicks(), 1u);
  EXPECT_EQ(audio().count("stopBackgroundMusic"), 1u);
  EXPECT_EQ(audio().count("playBackgroundMusic"), 0u);
  EXPECT_TRUE(shows(find("sound"), "sound_0.png"));
  // The pressed picture has to be dimmed anew when the button changes its picture.
  EXPECT_EQ(pressedImage(find("sound"))->getOpacity(), 200);

  audio().clear();
  tap(find("sound"));  // on: silent click, then the music from the start
  EXPECT_TRUE(gc->isSFXEnabled());
  EXPECT_EQ(store().getStringForKey("isSFXEnable", ""), "isSFXEnabletrue");
  EXPECT_EQ(clicks(), 0u);
  ASSERT_EQ(audio().count("playBackgroundMusic", "bg.mp3"), 1u);
  // The music is the last call made, and it has to loop.
  EXPECT_TRUE(audio().calls().back().loop);
  EXPECT_TRUE(shows(find("sound"), "sound_1.png"));
}

TEST_F(MainScreenTest, BackKeyClicksEvenWithSoundOffAndEndsTheProgram) {
  loadStore();
  gc->setSFXEnabled(false);
  open();
  audio().clear();
  // Backspace is a different key from back and must do nothing here, not even click.
  director().getEventDispatcher()->dispatchKey(engine::KeyCode::BACKSPACE);
  EXPECT_EQ(clicks(), 0u);
  backKey();
  // Heard although the sound is off, because the back key's click does not pass through the sound
  // switch.
  EXPECT_EQ(clicks(), 1u);
  director().stepFrame(1.0f / 60.0f);
  EXPECT_TRUE(director().isEnded());
  gc->setSFXEnabled(true);
}

}  // namespace
