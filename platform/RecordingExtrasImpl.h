// RecordingExtrasImpl: native services that only remember what was asked, and when.
//
// Each request is kept with its operation, its arguments and the director's virtual time, so a
// test can drive a screen and then compare the whole timetable of host requests. Installed into
// the facade it also takes the place of the network check: CheckNetwork is recorded and, when
// the test chose an answer, answered at once on the calling thread.
//
// Depends on Extras, HelperClass, NetworkState and the engine's director (the clock).
// Usage:
//   auto* host = RecordingExtrasImpl::installInto(GameController::getInstance()->getExtras());
//   ... step the director ...
//   EXPECT_EQ(host->adLines(), (std::vector<std::string>{"hideAds(1)@0", "loadAds(2)@0"}));
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ExtrasImpl.h"

// One request as the host would have received it.
struct ExtrasRequest {
  std::string operation;  // the ExtrasImpl operation name, or "CheckNetwork"
  std::string arguments;  // "" or the arguments joined by ", " (strings as given)
  double time = 0;        // virtual seconds when it was made

  // "operation(arguments)@time", time in seconds to the millisecond without trailing zeros.
  std::string line() const;
};

class RecordingExtrasImpl : public ExtrasImpl {
 public:
  explicit RecordingExtrasImpl(Extras* owner);
  ~RecordingExtrasImpl() override;

  // Makes a recorder the implementation of extras (the old one is destroyed) and the network
  // check. The facade owns it; it stays valid until replaced.
  static RecordingExtrasImpl* installInto(Extras* extras);

  const std::vector<ExtrasRequest>& requests() const { return recorded; }
  // Every request as line(); adLines() only loadAds, showAds and hideAds.
  std::vector<std::string> lines() const;
  std::vector<std::string> adLines() const;
  void clear() { recorded.clear(); }

  // What the host answers (defaults "TOLVEN1234567890", "1.0.0", no answer). uniqueID may be
  // null; answer -1 leaves CheckNetwork unanswered.
  void setUniqueID(const char* id);
  void setVersion(const std::string& version) { versionText = version; }
  void setNetworkAnswer(int answer) { networkAnswer = answer; }
  // Where time stamps come from; by default the director's total time (0 without a director).
  void setClock(std::function<double()> clock) { now = std::move(clock); }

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

  // The network check while installed.
  void checkNetwork();

 private:
  void record(const char* operation, std::string arguments = std::string());

  std::vector<ExtrasRequest> recorded;
  std::string uniqueIDText;
  bool uniqueIDIsNull = false;
  std::string versionText;
  int networkAnswer = -1;
  bool ownsNetworkCheck = false;
  std::function<double()> now;
};
