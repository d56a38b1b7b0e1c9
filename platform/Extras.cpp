// Extras: forwards each request to the platform implementation, if any.
//
// Depends on ExtrasImpl. Usage: `Extras::create()->openAppStore();`
#include "platform/Extras.h"

#include "platform/ExtrasImpl.h"

// Constructor and destructor are defined here, where ExtrasImpl is a complete type: the header
// only declares it, and unique_ptr needs the full type to delete it.
Extras::Extras() = default;
Extras::~Extras() = default;

Extras* Extras::create() {
  // The caller owns the result. The constructor leaves impl empty, so createObject has to follow
  // it.
  auto* extras = new Extras();
  extras->createObject();
  return extras;
}

// The new implementation is built before reset destroys the old one.
void Extras::createObject() { impl.reset(createExtrasObject(this)); }

void Extras::setImplForTesting(ExtrasImpl* replacement) { impl.reset(replacement); }

// Only null selects the default; an empty identifier is passed on as it is, unlike an empty
// version in getVersion.
const char* Extras::getUniqueID() {
  const char* id = impl ? impl->getUniqueID() : nullptr;
  return id ? id : kDefaultUniqueID;
}

std::string Extras::getVersion() {
  std::string version = impl ? impl->getVersion() : std::string();
  return version.empty() ? std::string(kDefaultVersion) : version;
}

// Like the requests below, this returns nothing, so the caller cannot tell a dropped request from
// a forwarded one.
void Extras::doVibrate() {
  if (impl) impl->doVibrate();
}
void Extras::loadAds(int kind) {
  if (impl) impl->loadAds(kind);
}
void Extras::showAds(int kind) {
  if (impl) impl->showAds(kind);
}
void Extras::hideAds(int kind) {
  if (impl) impl->hideAds(kind);
}
void Extras::signInUser() {
  if (impl) impl->signInUser();
}
void Extras::signOutUser() {
  if (impl) impl->signOutUser();
}
void Extras::showAllAchievements() {
  if (impl) impl->showAllAchievements();
}
void Extras::showAllLeaderboards() {
  if (impl) impl->showAllLeaderboards();
}
void Extras::unlockAchievementThis(const std::string& id) {
  if (impl) impl->unlockAchievementThis(id);
}
void Extras::incrementAchievementThis(const std::string& id, int steps) {
  if (impl) impl->incrementAchievementThis(id, steps);
}
void Extras::updateLeaderboardThis(const std::string& id, long score) {
  if (impl) impl->updateLeaderboardThis(id, score);
}
void Extras::showShareContent() {
  if (impl) impl->showShareContent();
}
void Extras::openAppStore() {
  if (impl) impl->openAppStore();
}
void Extras::showFBPage() {
  if (impl) impl->showFBPage();
}
void Extras::showTwitterPage() {
  if (impl) impl->showTwitterPage();
}
void Extras::openMoreGamePage() {
  if (impl) impl->openMoreGamePage();
}
