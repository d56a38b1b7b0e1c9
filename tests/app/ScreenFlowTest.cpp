// createScene's bookkeeping and ad requests, the launch sequence, the entry hook, and going to
// the background and back.
#include <cstdlib>
#include <functional>
#include <vector>

#include "app/AppDelegate.h"
#include "app/AppEntry.h"
#include "kit/RecordingAds.h"
#include "kit/RecordingFacebook.h"
#include "kit/Services.h"
#include "rules/GamePlay.h"
#include "screens/FriendsScreen.h"
#include "screens/MainScreen.h"
#include "screens/RuleScreen.h"
#include "screens/SelectionScreen.h"
#include "screens/SplashScreen.h"
#include "tests/app/ControllerFixture.h"

namespace {

// Drives the real screens and AppDelegate on a headless host and checks what each step leaves
// behind: the running layer, the current and previous screen numbers, and the recorded calls.
// ScreenFlowTest starts from an empty scene with both numbers at 0 and changes screens through
// GameController. LaunchTest puts recording kit services in place first and lets the application
// build its own first scene. The entry hook is tested in a separate process, because the
// application object it creates lasts as long as the process.
class ScreenFlowTest : public ControllerFixture {
 protected:
  void SetUp() override {
    // The base goes first: it creates the host behind director() and sets gc, which the next steps
    // and the tests use.
    ControllerFixture::SetUp();
    // The controller outlives each test, so reloading from the fresh store drops settings an
    // earlier test changed.
    SplashScreen::loadStoredData();
    director().runWithScene(engine::Scene::create());
  }
};

TEST_F(ScreenFlowTest, MenuScreensHideAdKindOneThenReplaceTheScene) {
  struct Case {
    int id;
    // Each row needs another template argument for runningLayer, so the check is stored as a
    // callable instead of a value.
    std::function<bool()> isShown;
  };
  const Case cases[] = {
      {1, [this] { return runningLayer<MainScreen>() != nullptr; }},
      {2, [this] { return runningLayer<SelectionScreen>() != nullptr; }},
      {4, [this] { return runningLayer<RuleScreen>() != nullptr; }},
  };
  // Starts at the fixture's 0 and then follows the ids, so the expected pairs are 0>1, 1>2 and
  // 2>4.
  int previous = 0;
  for (const Case& c : cases) {
    hostCalls->clear();
    gc->createScene(c.id, 0, 0);
    EXPECT_EQ(gc->getPrevGameScreen(), previous);
    EXPECT_EQ(gc->getCurGameScreen(), c.id);
    EXPECT_TRUE(c.isShown()) << c.id;
    // The request is made before the new screen is built: a screen's own requests follow it.
    ASSERT_FALSE(hostCalls->adLines().empty()) << c.id;
    EXPECT_EQ(hostCalls->adLines().front(), "hideAds(1)@0") << c.id;
    previous = c.id;
  }
}

TEST_F(ScreenFlowTest, MenuAndSetupScreensClearTheMultiplayerFlag) {
  for (int id : {1, 4}) {
    // Set again in each round, because the change before it has just cleared the flag.
    gc->isMultiplayerMode = true;
    gc->createScene(id, 0, 0);
    EXPECT_FALSE(gc->isMultiplayerMode) << id;
  }
}

TEST_F(ScreenFlowTest, UnknownIdentifiersOnlyMoveTheRecordedScreens) {
  gc->createScene(1, 0, 0);
  engine::Scene* shown = director().getRunningScene();
  struct Case {
    int id, expectedPrev;
  };
  // Each expected previous screen is the id of the row before, starting from the main menu's 1.
  // This shows that unknown and even negative ids are recorded like real ones.
  for (const Case c : {Case{3, 1}, Case{-1, 3}, Case{-5, -1}, Case{6, -5}, Case{1000, 6}}) {
    hostCalls->clear();
    gc->createScene(c.id, 1, 1);
    EXPECT_EQ(gc->getPrevGameScreen(), c.expectedPrev);
    EXPECT_EQ(gc->getCurGameScreen(), c.id);
    // The same scene pointer means the main menu was neither replaced nor rebuilt.
    EXPECT_EQ(director().getRunningScene(), shown) << c.id;
    EXPECT_TRUE(hostCalls->lines().empty()) << c.id;
  }
}

TEST_F(ScreenFlowTest, AGateHoldsEveryScreenPastTheMainMenuUntilItLetsTheChangeGo) {
  // The page's gate while its second data package is on its way: it keeps what was asked.
  struct Asked {
    int id, a, b;
  };
  std::vector<Asked> held;
  bool filesIn = false;
  // True means the gate has taken the change over, false lets it go on. The lambda refers to
  // locals of this test while the controller lives on, so the fixture's TearDown must remove it.
  gc->setScreenGate([&](int id, int a, int b) {
    if (filesIn) return false;
    held.push_back({id, a, b});
    return true;
  });
  gc->createScene(1, 0, 0);
  EXPECT_NE(runningLayer<MainScreen>(), nullptr) << "the main menu needs no gate";
  engine::Scene* menu = director().getRunningScene();
  // Id 6 has no screen and is held as well, so the gate is asked before the id is looked up.
  for (const Asked asked : {Asked{2, 0, 0}, Asked{4, 0, 0}, Asked{5, 1, 0}, Asked{6, 0, 0}}) {
    hostCalls->clear();
    gc->createScene(asked.id, asked.a, asked.b);
    // The numbers stay at 0>1 while a change is held: the gate comes before the bookkeeping and
    // the ad requests.
    EXPECT_EQ(gc->getCurGameScreen(), 1) << asked.id;
    EXPECT_EQ(gc->getPrevGameScreen(), 0) << asked.id;
    EXPECT_TRUE(hostCalls->adLines().empty()) << asked.id;
    EXPECT_EQ(director().getRunningScene(), menu) << asked.id;
  }
  // Four entries for four held changes also prove that the main menu was never offered to the
  // gate, which would have kept it.
  ASSERT_EQ(held.size(), 4u);
  EXPECT_EQ(held[2].id, 5);
  EXPECT_EQ(held[2].a, 1);
  // The files are in: the host makes the change it holds, which now goes on as without a gate.
  filesIn = true;
  // The gate is asked again and now answers false. The previous screen is 1 because the held
  // attempts left no trace.
  gc->createScene(held[1].id, held[1].a, held[1].b);
  EXPECT_EQ(gc->getCurGameScreen(), 4);
  EXPECT_EQ(gc->getPrevGameScreen(), 1);
  EXPECT_NE(runningLayer<RuleScreen>(), nullptr);
}

TEST_F(ScreenFlowTest, TheFriendsScreenWaitsAtTheSameGateAsPlay) {
  // Its pictures, and those of the room's match, come with the page's second package too.
  std::vector<std::function<void()>> held;
  // Unlike the screen gate, this one receives a name and the function that finishes the change, so
  // whoever holds it must run that function later.
  gc->setChangeGate([&](const char* what, std::function<void()> show) {
    EXPECT_STREQ(what, "friends");
    held.push_back(std::move(show));
    return true;
  });
  gc->createScene(1, 0, 0);
  MainScreen* menu = runningLayer<MainScreen>();
  ASSERT_NE(menu, nullptr);
  engine::Scene* shown = director().getRunningScene();
  menu->getFriendsItem()->activate();
  // A frame is run before looking, so that a change which only takes effect on the next frame
  // would be noticed.
  director().stepFrame(1.0f / 60.0f);
  EXPECT_EQ(director().getRunningScene(), shown) << "the menu stays while the files come";
  ASSERT_EQ(held.size(), 1u);
  held.front()();  // the files are in
  director().stepFrame(1.0f / 60.0f);
  EXPECT_NE(runningLayer<FriendsScreen>(), nullptr);
  EXPECT_EQ(gc->getCurGameScreen(), 1) << "not one of createScene's screens";

  // Without a gate (the desktop) the tap shows it at once.
  gc->setChangeGate(nullptr);
  // Back to the main menu first: while the friends screen is running, runningLayer<MainScreen>()
  // returns null and there is no button to tap.
  gc->createScene(1, 0, 0);
  director().stepFrame(1.0f / 60.0f);
  runningLayer<MainScreen>()->getFriendsItem()->activate();
  director().stepFrame(1.0f / 60.0f);
  EXPECT_NE(runningLayer<FriendsScreen>(), nullptr);
}

TEST_F(ScreenFlowTest, MatchLoadsAdKindOneFirstAndReplayKeepsBothScreensAtFive) {
  gc->createScene(4, 0, 0);
  // Drops the setup screen's own requests, so that the front entry below belongs to the match.
  hostCalls->clear();
  gc->createScene(5, 0, 0);
  ASSERT_NE(runningLayer<GamePlay>(), nullptr);
  ASSERT_FALSE(hostCalls->adLines().empty());
  EXPECT_EQ(hostCalls->adLines().front(), "loadAds(1)@0");
  EXPECT_EQ(gc->getPrevGameScreen(), 4);

  // Kept for the address comparison only; do not use the layer through it after the next change.
  GamePlay* first = runningLayer<GamePlay>();
  hostCalls->clear();
  gc->createScene(5, 0, 0);
  EXPECT_EQ(gc->getPrevGameScreen(), 5);
  EXPECT_EQ(gc->getCurGameScreen(), 5);
  EXPECT_NE(runningLayer<GamePlay>(), first);
  EXPECT_EQ(hostCalls->adLines().front(), "loadAds(1)@0");
}

TEST_F(ScreenFlowTest, DisconnectOnlyLogs) {
  logLines.clear();
  gc->disConnectUser(1);
  // User 1 gives two lines and user 5 a third between them. The texts are compared exactly, line
  // breaks and spelling included, so any rewording of the log fails here.
  ASSERT_EQ(logLines.size(), 2u);
  EXPECT_EQ(logLines[0].text, "\n\n\n\n\n disConnectUser.......\n");
  EXPECT_EQ(logLines[1].text, "\n\n\n\n\n finaly disconnect call........\n\n\n\n\n");
  logLines.clear();
  gc->disConnectUser(5);
  ASSERT_EQ(logLines.size(), 3u);
  EXPECT_EQ(logLines[1].text, "\n\nleave room ");
  EXPECT_TRUE(hostCalls->lines().empty());
}

// Kit services that note, in one shared list, the order the launch used them in.
struct KitOrder {
  std::vector<std::string> calls;
};
class OrderedAds : public kit::RecordingAds {
 public:
  explicit OrderedAds(KitOrder* o) : order(o) {}
  // Replaces the base version without calling it: only the order of the call matters here.
  void init() override { order->calls.push_back("ads.init"); }
  KitOrder* order;
};
class OrderedFacebook : public kit::RecordingFacebook {
 public:
  explicit OrderedFacebook(KitOrder* o) : order(o) {}
  void init() override { order->calls.push_back("facebook.init"); }
  void setListener(kit::FacebookListener* l) override {
    // Compares addresses, with the controller converted to its listener base, to tell it from any
    // other listener.
    order->calls.push_back(l == GameController::getInstance() ? "facebook.setListener(controller)"
                                                              : "facebook.setListener(other)");
    // Still passed on, so the recorder knows its listener as in other tests.
    RecordingFacebook::setListener(l);
  }
  KitOrder* order;
};

class LaunchTest : public ControllerFixture {
 protected:
  void SetUp() override {
    ControllerFixture::SetUp();
    kit::Services::setAds(&ads);
    kit::Services::setFacebook(&facebook);
  }
  void TearDown() override {
    // The services were given the addresses of this fixture's members, so they are detached before
    // those members are destroyed.
    kit::Services::setAds(nullptr);
    kit::Services::setFacebook(nullptr);
    ControllerFixture::TearDown();
  }
  // Declared before the two doubles, so it is built before them and destroyed after them; both
  // keep a pointer to it.
  KitOrder order;
  OrderedAds ads{&order};
  OrderedFacebook facebook{&order};
};

TEST_F(LaunchTest, LaunchPreparesTheKitAndTheViewThenShowsTheSplash) {
  // Every value set here differs from the one expected after the launch, such as 0.5 against 1/60
  // s or a scale of 2 against 1. A launch that skipped a step would therefore fail.
  director().setOpenGLView(nullptr);
  director().setAnimationInterval(0.5);
  director().setDisplayStats(true);
  director().setContentScaleFactor(2.0f);
  director().getFileUtils()->setSearchPaths({"hd"});

  AppDelegate app;
  engine::GLContextAttrs wrong;
  // Zero depth and stencil bits make sure that the 24 and 8 found below come from
  // initGLContextAttrs.
  wrong.depthBits = 0;
  wrong.stencilBits = 0;
  engine::GLView::setGLContextAttrs(wrong);
  app.initGLContextAttrs();
  const engine::GLContextAttrs attrs = engine::GLView::getGLContextAttrs();
  EXPECT_EQ(std::vector<int>({attrs.redBits, attrs.greenBits, attrs.blueBits, attrs.alphaBits,
                              attrs.depthBits, attrs.stencilBits}),
            std::vector<int>({8, 8, 8, 8, 24, 8}));

  EXPECT_TRUE(app.applicationDidFinishLaunching());

  // The listener is expected before facebook.init, so that the controller is already in place for
  // anything reported during init.
  EXPECT_EQ(order.calls, (std::vector<std::string>{"ads.init", "facebook.setListener(controller)",
                                                   "facebook.init"}));
  engine::GLView* view = director().getOpenGLView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->getViewName(), "Game_Name");
  EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::FIXED_WIDTH);
  // Only the width is checked: under FIXED_WIDTH the height follows from the shape of the view.
  EXPECT_EQ(director().getVisibleSize().width, 768);
  EXPECT_TRUE(director().getFileUtils()->getSearchPaths().empty());
  EXPECT_EQ(director().getContentScaleFactor(), 1.0f);
  EXPECT_FALSE(director().isDisplayStats());
  EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
  EXPECT_NE(runningLayer<SplashScreen>(), nullptr);
  EXPECT_EQ(gc->getCurGameScreen(), 0);
  EXPECT_EQ(gc->getPrevGameScreen(), 0);
}

TEST_F(LaunchTest, AViewTheHostInstalledIsKept) {
  // The fixture's host brings a view of its own. The test above removes it to make the launch
  // create one; here it must survive.
  engine::GLView* installed = director().getOpenGLView();
  ASSERT_NE(installed, nullptr);
  AppDelegate app;
  app.applicationDidFinishLaunching();
  EXPECT_EQ(director().getOpenGLView(), installed);
}

TEST_F(LaunchTest, BackgroundStopsTheFrameLoopAndForegroundResumesWhereItStopped) {
  AppDelegate app;
  app.applicationDidFinishLaunching();
  // Uses up 1 s of the splash's 2 s delay.
  host->stepSeconds(1.0);
  gc->setSFXEnabled(false);

  app.applicationDidEnterBackground();
  EXPECT_FALSE(director().isAnimating());
  // Five seconds pass for the host, but the total time must stay at 1.0. If they counted, the
  // splash would already have moved on to the menu.
  host->stepSeconds(5.0);
  EXPECT_NEAR(director().getTotalTime(), 1.0, 1e-9);
  EXPECT_EQ(gc->getCurGameScreen(), 0);

  app.applicationWillEnterForeground();
  EXPECT_TRUE(director().isAnimating());
  // 1.0 + 0.9 = 1.9 s is still short of the 2 s delay; the next 0.2 s brings it to 2.1 s and opens
  // the main menu.
  host->stepSeconds(0.9);
  EXPECT_EQ(gc->getCurGameScreen(), 0);  // the splash still has its last 0.1 s to wait
  host->stepSeconds(0.2);
  EXPECT_EQ(gc->getCurGameScreen(), 1);
  EXPECT_FALSE(gc->isSFXEnabled());
  // Going to the background and back is expected to leave the music calls alone; only the frame
  // loop stops.
  EXPECT_TRUE(audio().count("pauseBackgroundMusic") == 0 &&
              audio().count("stopBackgroundMusic") == 0);
}

// In a fresh process (the death-test child re-runs only this test): the hook makes the one
// application object of the process.
TEST(EntryHookDeathTest, LogsUnderTagMainAtDebugThenCreatesTheApplicationOnce) {
  // This style runs the test program anew for the child. A plain fork would inherit any
  // application object that earlier tests had created.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports through its exit code, since a failed expectation inside it would not reach
  // the parent. The hook runs twice, and the same application pointer must come back after the
  // second call.
  EXPECT_EXIT(
      {
        std::vector<LogLine> lines;
        engine::setLogSink([&](int p, const std::string& tag, const std::string& text) {
          lines.push_back({p, tag, text});
        });
        ludo_android_app_init(nullptr);
        engine::Application* app = engine::Application::getInstance();
        ludo_android_app_init(nullptr);
        engine::setLogSink({});
        const bool ok = dynamic_cast<AppDelegate*>(app) != nullptr &&
                        engine::Application::getInstance() == app && !lines.empty() &&
                        lines[0].priority == 3 && lines[0].tag == "main" &&
                        lines[0].text == "ludo_android_app_init";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
