// RecordingExtrasImpl: keeps every request with the director's virtual time.
//
// Depends on Extras, HelperClass, NetworkState and the director. Usage: see the header.
#include "platform/RecordingExtrasImpl.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "platform/Extras.h"
#include "platform/HelperClass.h"
#include "platform/NetworkState.h"

namespace {

// The recorder that currently answers CheckNetwork, so a destroyed one can hand it back.
RecordingExtrasImpl* networkRecorder = nullptr;

// The default clock of a recorder. It asks for the director at each call and keeps no pointer, so
// the recorder can be made before a director exists.
double directorTime() {
  engine::Director* director = engine::Director::getInstance();
  return director ? director->getTotalTime() : 0.0;
}

}  // namespace

// For operation "loadAds", arguments "2" and time 1.23456 the result is "loadAds(2)@1.235".
std::string ExtrasRequest::line() const {
  // Milliseconds are as fine as any timetable of the game goes; %g drops the trailing zeros.
  char stamp[64];
  // Rounding works on whole milliseconds: 1.23456 becomes 1234.56, then 1235, then 1.235. Fifteen
  // significant digits hide the binary remainder of the division, so tests can compare the text
  // exactly.
  std::snprintf(stamp, sizeof stamp, "%.15g", std::round(time * 1000.0) / 1000.0);
  return operation + "(" + arguments + ")@" + stamp;
}

RecordingExtrasImpl::RecordingExtrasImpl(Extras* owner)
    : ExtrasImpl(owner),
      uniqueIDText(Extras::kDefaultUniqueID),
      versionText(Extras::kDefaultVersion),
      now(directorTime) {}

RecordingExtrasImpl::~RecordingExtrasImpl() {
  // Only the recorder that currently answers the check may remove it. One that was never
  // installed, or has already been replaced, leaves the current check alone.
  if (networkRecorder == this) {
    networkRecorder = nullptr;
    HelperClass::setNetworkCheckForTesting(nullptr);
  }
}

RecordingExtrasImpl* RecordingExtrasImpl::installInto(Extras* extras) {
  auto* recorder = new RecordingExtrasImpl(extras);
  extras->setImplForTesting(recorder);  // destroys the old one (and its network check)
  networkRecorder = recorder;
  // The lambda holds a bare pointer, and the destructor keeps it from dangling by removing the
  // check. The check is set after the old recorder is gone, because that one's destructor, still
  // finding itself in networkRecorder, would clear it again.
  HelperClass::setNetworkCheckForTesting([recorder] { recorder->checkNetwork(); });
  return recorder;
}

std::vector<std::string> RecordingExtrasImpl::lines() const {
  std::vector<std::string> out;
  for (const ExtrasRequest& r : recorded) out.push_back(r.line());
  return out;
}

std::vector<std::string> RecordingExtrasImpl::adLines() const {
  std::vector<std::string> out;
  for (const ExtrasRequest& r : recorded) {
    // These names must match the strings that loadAds, showAds and hideAds pass to record.
    if (r.operation == "loadAds" || r.operation == "showAds" || r.operation == "hideAds") {
      out.push_back(r.line());
    }
  }
  return out;
}

void RecordingExtrasImpl::setUniqueID(const char* id) {
  // A std::string can't hold null, so a flag remembers it and getUniqueID can tell a null
  // identifier from an empty one.
  uniqueIDIsNull = id == nullptr;
  uniqueIDText = id ? id : "";
}

void RecordingExtrasImpl::record(const char* operation, std::string arguments) {
  // An empty clock passed to setClock is allowed and stamps each request with 0.
  recorded.push_back(ExtrasRequest{operation, std::move(arguments), now ? now() : 0.0});
}

void RecordingExtrasImpl::checkNetwork() {
  record("CheckNetwork");
  // The request is already recorded when the answer goes out. 0 and 1 are both real answers, so
  // only a negative value means silence.
  if (networkAnswer >= 0) internetAvailable(networkAnswer);
}

const char* RecordingExtrasImpl::getUniqueID() {
  // The pointer leads into uniqueIDText, so a later setUniqueID or the recorder's destruction can
  // invalidate it.
  return uniqueIDIsNull ? nullptr : uniqueIDText.c_str();
}
std::string RecordingExtrasImpl::getVersion() { return versionText; }

void RecordingExtrasImpl::doVibrate() { record("doVibrate"); }
void RecordingExtrasImpl::loadAds(int kind) { record("loadAds", std::to_string(kind)); }
void RecordingExtrasImpl::showAds(int kind) { record("showAds", std::to_string(kind)); }
void RecordingExtrasImpl::hideAds(int kind) { record("hideAds", std::to_string(kind)); }
void RecordingExtrasImpl::signInUser() { record("signInUser"); }
void RecordingExtrasImpl::signOutUser() { record("signOutUser"); }
void RecordingExtrasImpl::showAllAchievements() { record("showAllAchievements"); }
void RecordingExtrasImpl::showAllLeaderboards() { record("showAllLeaderboards"); }
void RecordingExtrasImpl::unlockAchievementThis(const std::string& id) {
  record("unlockAchievementThis", id);
}
void RecordingExtrasImpl::incrementAchievementThis(const std::string& id, int steps) {
  record("incrementAchievementThis", id + ", " + std::to_string(steps));
}
void RecordingExtrasImpl::updateLeaderboardThis(const std::string& id, long score) {
  record("updateLeaderboardThis", id + ", " + std::to_string(score));
}
void RecordingExtrasImpl::showShareContent() { record("showShareContent"); }
void RecordingExtrasImpl::openAppStore() { record("openAppStore"); }
void RecordingExtrasImpl::showFBPage() { record("showFBPage"); }
void RecordingExtrasImpl::showTwitterPage() { record("showTwitterPage"); }
void RecordingExtrasImpl::openMoreGamePage() { record("openMoreGamePage"); }
