// ExtrasImplDesktop: logs each request as "Extras: <operation>(<arguments>)".
//
// Depends on the engine log. Usage: see ExtrasImplDesktop.h.
#include "platform/ExtrasImplDesktop.h"

#include "platform/Extras.h"

#if __has_include("engine/core/Log.h")
#include "engine/core/Log.h"
#define LUDO_EXTRAS_LOG(...) engine::log(__VA_ARGS__)
#else
#include <cstdio>
#define LUDO_EXTRAS_LOG(...) (std::fprintf(stderr, __VA_ARGS__), std::fputc('\n', stderr))
#endif

ExtrasImplDesktop::ExtrasImplDesktop(Extras* owner)
    : ExtrasImpl(owner), uniqueID(Extras::kDefaultUniqueID) {}

const char* ExtrasImplDesktop::getUniqueID() { return uniqueID.c_str(); }
std::string ExtrasImplDesktop::getVersion() { return Extras::kDefaultVersion; }

void ExtrasImplDesktop::doVibrate() { LUDO_EXTRAS_LOG("Extras: doVibrate()"); }
void ExtrasImplDesktop::loadAds(int kind) { LUDO_EXTRAS_LOG("Extras: loadAds(%d)", kind); }
void ExtrasImplDesktop::showAds(int kind) { LUDO_EXTRAS_LOG("Extras: showAds(%d)", kind); }
void ExtrasImplDesktop::hideAds(int kind) { LUDO_EXTRAS_LOG("Extras: hideAds(%d)", kind); }
void ExtrasImplDesktop::signInUser() { LUDO_EXTRAS_LOG("Extras: signInUser()"); }
void ExtrasImplDesktop::signOutUser() { LUDO_EXTRAS_LOG("Extras: signOutUser()"); }
void ExtrasImplDesktop::showAllAchievements() { LUDO_EXTRAS_LOG("Extras: showAllAchievements()"); }
void ExtrasImplDesktop::showAllLeaderboards() { LUDO_EXTRAS_LOG("Extras: showAllLeaderboards()"); }
void ExtrasImplDesktop::unlockAchievementThis(const std::string& id) {
  LUDO_EXTRAS_LOG("Extras: unlockAchievementThis(%s)", id.c_str());
}
void ExtrasImplDesktop::incrementAchievementThis(const std::string& id, int steps) {
  LUDO_EXTRAS_LOG("Extras: incrementAchievementThis(%s, %d)", id.c_str(), steps);
}
void ExtrasImplDesktop::updateLeaderboardThis(const std::string& id, long score) {
  LUDO_EXTRAS_LOG("Extras: updateLeaderboardThis(%s, %ld)", id.c_str(), score);
}
void ExtrasImplDesktop::showShareContent() { LUDO_EXTRAS_LOG("Extras: showShareContent()"); }
void ExtrasImplDesktop::openAppStore() { LUDO_EXTRAS_LOG("Extras: openAppStore()"); }
void ExtrasImplDesktop::showFBPage() { LUDO_EXTRAS_LOG("Extras: showFBPage()"); }
void ExtrasImplDesktop::showTwitterPage() { LUDO_EXTRAS_LOG("Extras: showTwitterPage()"); }
void ExtrasImplDesktop::openMoreGamePage() { LUDO_EXTRAS_LOG("Extras: openMoreGamePage()"); }
