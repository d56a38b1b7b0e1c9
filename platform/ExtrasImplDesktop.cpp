// ExtrasImplDesktop: logs each request as "Extras: <operation>(<arguments>)".
//
// Depends on the engine log. Usage: see ExtrasImplDesktop.h.
#include "platform/ExtrasImplDesktop.h"

#include "engine/core/Log.h"
#include "platform/Extras.h"

// Stands in for a host by turning requests into log lines. A request arrives through the
// ExtrasImpl interface, is formatted with its arguments and goes to engine::log, and nothing is
// reported back to the caller. The two text queries log nothing and return the Extras defaults.
// The class adds no state of its own, so requests don't affect one another and need no order.
ExtrasImplDesktop::ExtrasImplDesktop(Extras* owner) : ExtrasImpl(owner) {}

// The pointer leads to a constant of Extras and not into this object, so it doesn't depend on this
// object's lifetime.
const char* ExtrasImplDesktop::getUniqueID() { return Extras::kDefaultUniqueID; }
std::string ExtrasImplDesktop::getVersion() { return Extras::kDefaultVersion; }

void ExtrasImplDesktop::doVibrate() { engine::log("Extras: doVibrate()"); }
void ExtrasImplDesktop::loadAds(int kind) { engine::log("Extras: loadAds(%d)", kind); }
void ExtrasImplDesktop::showAds(int kind) { engine::log("Extras: showAds(%d)", kind); }
void ExtrasImplDesktop::hideAds(int kind) { engine::log("Extras: hideAds(%d)", kind); }
void ExtrasImplDesktop::signInUser() { engine::log("Extras: signInUser()"); }
void ExtrasImplDesktop::signOutUser() { engine::log("Extras: signOutUser()"); }
void ExtrasImplDesktop::showAllAchievements() { engine::log("Extras: showAllAchievements()"); }
void ExtrasImplDesktop::showAllLeaderboards() { engine::log("Extras: showAllLeaderboards()"); }
void ExtrasImplDesktop::unlockAchievementThis(const std::string& id) {
  engine::log("Extras: unlockAchievementThis(%s)", id.c_str());
}
void ExtrasImplDesktop::incrementAchievementThis(const std::string& id, int steps) {
  engine::log("Extras: incrementAchievementThis(%s, %d)", id.c_str(), steps);
}
void ExtrasImplDesktop::updateLeaderboardThis(const std::string& id, long score) {
  // The %ld must stay matched to long, whose width differs between platforms.
  engine::log("Extras: updateLeaderboardThis(%s, %ld)", id.c_str(), score);
}
void ExtrasImplDesktop::showShareContent() { engine::log("Extras: showShareContent()"); }
void ExtrasImplDesktop::openAppStore() { engine::log("Extras: openAppStore()"); }
void ExtrasImplDesktop::showFBPage() { engine::log("Extras: showFBPage()"); }
void ExtrasImplDesktop::showTwitterPage() { engine::log("Extras: showTwitterPage()"); }
void ExtrasImplDesktop::openMoreGamePage() { engine::log("Extras: openMoreGamePage()"); }
