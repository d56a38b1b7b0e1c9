// GameController: the game's one application-wide object.
//
// It switches screens (createScene records the current and previous screen, makes the ad
// requests of the change and replaces the running scene at once), keeps the settings store's
// typed accessors and the configuration of the next match, the sound and vibration switches,
// the random numbers every part of the game draws, and the social identity. It is created on
// first use, seeds the random generator then, and lives until the process ends.
//
// Depends on the engine's director (user store, audio), the Extras facade and the kit's
// listener interfaces. Usage: `GameController::getInstance()->createScene(1, 0, 0);`
#pragma once

#include <ctime>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "kit/FacebookListener.h"
#include "kit/OneSignalListener.h"
#include "platform/NetworkState.h"  // isCheckInternet, the host's answer to the network check

namespace engine {
class HttpClient;
class HttpResponse;
class Texture2D;
}  // namespace engine
class Extras;

// A remembered calendar day, in the conventions of the C library's broken-down local time.
struct dayStruct {
  int mDay = 0;   // day of month, 1..31
  int month = 0;  // 0..11
  int year = 0;   // years since 1900
  dayStruct() = default;
  dayStruct(int mDay_, int month_, int year_) : mDay(mDay_), month(month_), year(year_) {}
};

class GameController : public kit::FacebookListener, public kit::OneSignalListener {
 public:
  // Screen identifiers of createScene.
  enum Screen : int {
    kSplashScreen = 0,
    kMainScreen = 1,
    kSelectionScreen = 2,
    kNoScreen = 3,
    kRuleScreen = 4,
    kGameScreen = 5,
  };

  static GameController* getInstance();

  // Records screenId as the current screen (the old one becomes the previous one), then
  // shows it: 0 runs the splash scene, 1/2/4 hide ad kind 1 and replace the scene, 5 loads ad
  // kind 1 and replaces the scene with the match (a = multiplayer flag, b = 0). Any other id
  // (3, negative, large) changes only the two recorded ids.
  void createScene(int screenId, int a, int b);
  // A host whose data files past the main menu may still be on their way (the page fetches them
  // while the splash shows) stands in front of every screen but the splash and the main menu: its
  // gate returns true when it takes the change over (to make it once the files are in, or to
  // refuse it), false to let it go on at once. Without a gate every change goes on at once.
  using ScreenGate = std::function<bool(int screenId, int a, int b)>;
  void setScreenGate(ScreenGate gate) { screenGate = std::move(gate); }
  // The same gate for a screen past the main menu that is not one of createScene's (the
  // friends' screen): `show` is called at once, or taken over by the host's gate (true), which
  // calls it once the files are in. `what` names the screen in the host's log lines.
  using ChangeGate = std::function<bool(const char* what, std::function<void()> show)>;
  void setChangeGate(ChangeGate gate) { changeGate = std::move(gate); }
  void showPastMenu(const char* what, const std::function<void()>& show);
  int getCurGameScreen() const { return curGameScreen; }
  void setCurGameScreen(int screen) { curGameScreen = screen; }
  int getPrevGameScreen() const { return prevGameScreen; }
  void setPrevGameScreen(int screen) { prevGameScreen = screen; }

  // The native-services facade, created on first call.
  Extras* getExtras();

  // Log lines only: the online match has no server to leave.
  void disConnectUser(int screenId);

  // ---- settings store: every value is stored as text ----
  bool getBoolForKey(const std::string& key, bool defaultValue);
  void setBoolForKey(const std::string& key, bool value);
  int getIntegerForKey(const std::string& key, int defaultValue);
  void setIntegerForKey(const std::string& key, int value);
  float getFloatForKey(const std::string& key, float defaultValue);
  void setFloatForKey(const std::string& key, float value);
  double getDoubleForKey(const std::string& key, double defaultValue);
  void setDoubleForKey(const std::string& key, double value);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue);
  void setStringForKey(const std::string& key, const std::string& value);
  // The stored "gameCounter" plus one, held at the largest int instead of overflowing.
  int nextGameCounter();

  // ---- checked reads of the match configuration keys ----
  // A stored value outside the range the setup screen offers (a damaged or hand-edited store)
  // reads as the key's default, so no picture or button that does not exist gets selected.
  int getStoredPlayerMode(int seat);           // "playerMode1".."playerMode4", 0..2
  int getStoredBoardNo();                      // "boardNo", 0..1
  float getStoredSpeedBar();                   // "SpeedBar", 0.28..0.84
  int getStoredStartCoinNo();                  // "startCoinNo", 1..6
  int getStoredCoinOptionsNo();                // "coinOptions", 2..4
  int getStoredCpuLevel();                     // "cpuLevel", 0 easy, 1 normal, 2 hard
  int getStoredGuestModeImgNo();               // "guestModeImgNo", 1..6 (the guest pictures)
  static const char* playerModeKey(int seat);  // seat 0..3: "playerMode1".."playerMode4"
  static int defaultPlayerMode(int seat);      // 1, 1, 1, 0
  static bool defaultGameRule(int index);      // on, off, on, on, off, on, on, on, off

  // ---- match configuration (memory only) ----
  int getPlayerMode(int seat) const;  // seat 0..3; 0 human, 1 computer, 2 none
  void setPlayerMode(int seat, int mode);
  bool isGameRule(int index) const;  // index 0..8
  void setGameRule(int index, bool on);
  int getBoardNo() const { return boardNo; }
  void setBoardNo(int no) { boardNo = no; }
  float getSpeedBar() const { return speedBar; }
  void setSpeedBar(float speed) { speedBar = speed; }
  int getStartCoinNo() const { return startCoinNo; }
  void setStartCoinNo(int no) { startCoinNo = no; }
  int getCoinOptionsNo() const { return coinOptionsNo; }
  void setCoinOptionsNo(int no) { coinOptionsNo = no; }
  // The computer seats' level (0 easy, 1 normal, 2 hard), read when a computer chooses.
  int getCpuLevel() const { return cpuLevel; }
  void setCpuLevel(int level) { cpuLevel = level; }
  int getDiceType() const { return diceType; }
  void setDiceType(int type) { diceType = type; }
  int getDiceThrow() const { return diceThrow; }
  void setDiceThrow(int value) { diceThrow = value; }

  // ---- day tracking ----
  void initLastDay();
  bool isDayHasPassed();
  void setTodayAsLastDay();
  // The wall clock the day tracking reads; null restores time(). Lets tests move the date.
  void setTimeSource(std::function<std::time_t()> now);

  // ---- sound and vibration ----
  bool isSFXEnabled() const { return sfxEnabled; }
  bool isBGMEnabled() const { return bgmEnabled; }
  bool isVibrateEnabled() const { return vibrateEnabled; }
  void setSFXEnabled(bool on);
  void setBGMEnabled(bool on);
  void seVibrateEnabled(bool on);
  void playSFX(const std::string& file);
  void playBGM(const std::string& file, bool loop);
  void stopSounds();
  void pauseSounds();
  void resumeSounds();
  void doVibrate();

  // ---- random numbers and clock ----
  // All draws come from lrand48, seeded once with srand48(time(NULL)) (or the start seed) when
  // the controller is built. min..max, both included: exactly one lrand48(),
  // min + lrand48() % (max - min + 1); an empty range (max < min) still draws once and gives min.
  static int getRandom(int min, int max);
  // A value of min..max not in the list: one lrand48() per attempt until a value is outside it.
  // When the list covers the whole range it gives one plain draw instead of looping forever.
  static int getRandom(int min, int max, std::vector<int> excluded);
  // Lets `getRandom(1, 6, {6})` mean the exclusion form, not the step form.
  static int getRandom(int min, int max, std::initializer_list<int> excluded) {
    return getRandom(min, max, std::vector<int>(excluded));
  }
  // A multiple of step inside min..max: exactly one lrand48(), step * getRandom(lo, hi).
  // A step of 0 or less draws once and gives min; a range holding no multiple gives the
  // first multiple above max.
  static int getRandom(int min, int max, int step);
  // Milliseconds since the epoch, kept to the low 32 bits as a signed value.
  static long currentTimeMillis();
  // The seed the controller uses in place of the clock when it is built, so a run can be
  // repeated exactly (the desktop program's --seed). Only a call before the first
  // getInstance() has an effect.
  static void setStartSeed(long seed);
  // The generator's 48-bit state, low word first, and setting it back (a saved match resumes
  // with the numbers it would have drawn). Reading it leaves the sequence as it was.
  static void getRandomState(unsigned short state[3]);
  static void setRandomState(const unsigned short state[3]);

  // ---- opponent names of the online match ----
  // One draw for a full name; two for a given name (the sub-list, then the entry).
  std::string getFBopponentName();
  std::string getGuestOpponentName();

  // ---- room id (nothing sets one today) ----
  std::string getStringForRoomId() const { return roomId; }
  void setStringForRoomId(const std::string& id);

  // ---- kit::FacebookListener ----
  void onLogin(bool isLogin, const std::string& msg) override;
  void onSharedSuccess(const std::string& message) override;
  void onSharedFailed(const std::string& message) override;
  void onSharedCancel() override;
  void onAPI(const std::string& tag, const std::string& jsonData) override;
  void onPermission(bool isLogin, const std::string& msg) override;
  void onFetchFriends(bool ok, const std::string& msg) override;
  void onRequestInvitableFriends(const kit::FacebookFriendList& friends) override;
  void onInviteFriendsWithInviteIdsResult(bool result, const std::string& msg) override;
  void onInviteFriendsResult(bool result, const std::string& msg) override;
  void onGetUserInfo(const kit::FacebookUserInfo& userInfo) override;
  void onRequestGiftResult(bool result, const std::string& msg) override;
  // The profile picture's download ended (main thread): a response that decodes replaces
  // fbProfileTexture; anything else keeps it and logs why.
  void onHttpRequestPhotoCompleted(engine::HttpClient* client, engine::HttpResponse* response);

  // ---- kit::OneSignalListener ----
  void onSendTag(bool success, const std::string& key, const std::string& value) override;
  void onGetTags(const std::map<std::string, std::string>& tags) override;
  void onIdsAvailable(const std::string& userId, const std::string& pushToken) override;
  void onPostNotification(bool success, const std::string& message) override;
  void onNotificationReceived(const std::string& message,
                              const std::string& additionalData) override;
  void onNotificationOpened(const std::string& message, const std::string& additionalData) override;

  // ---- public state read and written by the screens ----
  bool isMultiplayerMode = false;
  std::string guestName;
  int guestModeImgNo = 1;
  std::string fbUserName;
  engine::Texture2D* fbProfileTexture = nullptr;  // owned; null until the picture arrives
  std::string userPushID;
  std::string roomId;
  dayStruct lastDay;

  GameController(const GameController&) = delete;
  GameController& operator=(const GameController&) = delete;

 private:
  GameController();
  ~GameController() = default;  // never destroyed
  std::time_t now() const;
  // srand48 with the start seed when one was set, else with time(NULL).
  static void seedRandomGenerator();

  int curGameScreen = 0;
  int prevGameScreen = 0;
  Extras* extras = nullptr;
  ScreenGate screenGate;
  ChangeGate changeGate;

  int playerMode[4];  // defaultPlayerMode and defaultGameRule until the store is loaded
  bool gameRule[9];
  int boardNo = 0;
  float speedBar = 0.4f;
  int startCoinNo = 1;
  int coinOptionsNo = 4;
  int cpuLevel = 1;
  int diceType = 0;
  int diceThrow = 0;

  bool sfxEnabled = true;
  bool bgmEnabled = true;
  bool vibrateEnabled = true;

  std::function<std::time_t()> timeSource;
};
