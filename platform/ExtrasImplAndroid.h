// ExtrasImplAndroid: the native services of the phone's host activity, reached through static
// Java methods of org.ludo.game.HostActivity. A method the host lacks makes its request a
// silent no-op; the device identifier is fetched once, when the object is made.
//
// Depends on the engine's JniHelper. Usage: made by createExtrasObject inside a Java VM.
#pragma once

#include "platform/ExtrasImpl.h"

class ExtrasImplAndroid : public ExtrasImpl {
 public:
  // JNI path of the host activity class.
  static constexpr const char* kHostClass = "org/ludo/game/HostActivity";

  explicit ExtrasImplAndroid(Extras* owner);

  const char* getUniqueID() override;
  std::string getVersion() override;
  void doVibrate() override;
  void loadAds(int kind) override;
  void showAds(int kind) override;
  void hideAds(int kind) override;
  void signInUser() override;
  void signOutUser() override;
  void showAllAchievements() override;
  void showAllLeaderboards() override;
  void unlockAchievementThis(const std::string& id) override;
  void incrementAchievementThis(const std::string& id, int steps) override;
  void updateLeaderboardThis(const std::string& id, long score) override;
  void showShareContent() override;
  void openAppStore() override;
  void showFBPage() override;
  void showTwitterPage() override;
  void openMoreGamePage() override;

 private:
  std::string uniqueID;
};
