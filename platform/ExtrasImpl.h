// ExtrasImpl: the platform side of the native-services facade.
//
// One implementation per platform (the phone's host activity over JNI, the desktop, a recorder
// for tests); Extras owns exactly one and forwards every request to it. The virtual operations
// keep this order, which is the order the host bridge has always had.
//
// Depends on nothing. Usage: `class MyImpl : public ExtrasImpl { ... };`
#pragma once

#include <string>

class Extras;

class ExtrasImpl {
 public:
  explicit ExtrasImpl(Extras* owner) : extras(owner) {}
  ExtrasImpl(const ExtrasImpl&) = delete;
  ExtrasImpl& operator=(const ExtrasImpl&) = delete;

  // The device identifier; may be null (Extras then answers with its default).
  virtual const char* getUniqueID() = 0;
  // The app version text; empty means unknown (Extras then answers with its default).
  virtual std::string getVersion() = 0;
  virtual void doVibrate() = 0;
  virtual void loadAds(int kind) = 0;
  virtual void showAds(int kind) = 0;
  virtual void hideAds(int kind) = 0;
  virtual void signInUser() = 0;
  virtual void signOutUser() = 0;
  virtual void showAllAchievements() = 0;
  virtual void showAllLeaderboards() = 0;
  virtual void unlockAchievementThis(const std::string& id) = 0;
  virtual void incrementAchievementThis(const std::string& id, int steps) = 0;
  virtual void updateLeaderboardThis(const std::string& id, long score) = 0;
  virtual void showShareContent() = 0;
  virtual void openAppStore() = 0;
  virtual void showFBPage() = 0;
  virtual void showTwitterPage() = 0;
  virtual void openMoreGamePage() = 0;
  virtual ~ExtrasImpl() = default;

  Extras* getOwner() const { return extras; }

 protected:
  Extras* extras;
};

// The platform's implementation for an owner: the host activity's when the library runs inside
// a Java VM, the desktop one otherwise.
ExtrasImpl* createExtrasObject(Extras* owner);
