// Extras: the game's one door to the services of the app's host (ads, sharing, the store page,
// more games, vibration, the device identifier and the version).
//
// Every request is forwarded to the platform implementation (ExtrasImpl) when there is one and
// dropped otherwise; the two text queries fall back to fixed defaults. GameController creates the
// facade on its first getExtras() and keeps it for the life of the process.
//
// Depends on ExtrasImpl. Usage: `GameController::getInstance()->getExtras()->loadAds(1);`
#pragma once

#include <memory>
#include <string>

class ExtrasImpl;

class Extras {
 public:
  static constexpr const char* kDefaultUniqueID = "TOLVEN1234567890";
  static constexpr const char* kDefaultVersion = "1.0.0";

  // A new facade with the platform's implementation (createObject).
  static Extras* create();
  void createObject();

  const char* getUniqueID();
  std::string getVersion();
  // The game never learns the network state from here; the host answers CheckNetwork instead.
  bool isInternetConnected() { return false; }

  void doVibrate();
  void loadAds(int kind);
  void showAds(int kind);
  void hideAds(int kind);
  void signInUser();
  void signOutUser();
  void showAllAchievements();
  void showAllLeaderboards();
  void unlockAchievementThis(const std::string& id);
  void incrementAchievementThis(const std::string& id, int steps);
  void updateLeaderboardThis(const std::string& id, long score);
  void showShareContent();
  void openAppStore();
  void showFBPage();
  void showTwitterPage();
  void openMoreGamePage();

  // Puts another implementation in place (owned from now on; null drops every request) and
  // destroys the old one. For tests: see RecordingExtrasImpl::installInto.
  void setImplForTesting(ExtrasImpl* impl);
  ExtrasImpl* getImpl() const { return impl.get(); }

  Extras();
  ~Extras();
  Extras(const Extras&) = delete;
  Extras& operator=(const Extras&) = delete;

 private:
  std::unique_ptr<ExtrasImpl> impl;
};
