// ExtrasImplDesktop: the native services when no host activity is there (the desktop program,
// headless runs). Each request is written to the log; the text queries give the defaults.
//
// Depends on the engine log. Usage: `extras->setImplForTesting(new ExtrasImplDesktop(extras));`
#pragma once

#include "platform/ExtrasImpl.h"

class ExtrasImplDesktop : public ExtrasImpl {
 public:
  explicit ExtrasImplDesktop(Extras* owner);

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
};
