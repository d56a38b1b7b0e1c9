// ExtrasImplAndroid: one static host method per request, names and signatures as the host
// activity declares them.
//
// Depends on JniHelper. Usage: see ExtrasImplAndroid.h.
#include "platform/ExtrasImplAndroid.h"

#include "engine/jni/JniHelper.h"
#include "platform/Extras.h"

using engine::JniHelper;

namespace {

// For host methods without arguments: "()V" is the JNI signature of a method that takes nothing
// and returns void. JNI finds a method by name and signature together, so both must agree with the
// Java declaration.
void callVoid(const char* method) {
  JniHelper::callStaticVoidMethod(ExtrasImplAndroid::kHostClass, method, "()V");
}

// As callVoid, but "(I)V" announces one Java int, which kind supplies.
void callWithKind(const char* method, int kind) {
  JniHelper::callStaticVoidMethod(ExtrasImplAndroid::kHostClass, method, "(I)V", kind);
}

}  // namespace

ExtrasImplAndroid::ExtrasImplAndroid(Extras* owner)
    : ExtrasImpl(owner), uniqueID(Extras::kDefaultUniqueID) {
  // A host without the method keeps the default; one that answers null gives "".
  JniHelper::callStaticStringMethod(kHostClass, "getUniqueID", uniqueID);
}

// The constructor is the only place that writes uniqueID, so the returned pointer stays valid as
// long as this object lives.
const char* ExtrasImplAndroid::getUniqueID() { return uniqueID.c_str(); }

std::string ExtrasImplAndroid::getVersion() {
  std::string version = Extras::kDefaultVersion;
  std::string answer;
  // Asked anew at each call, unlike the identifier. A failed call and an empty answer both leave
  // the default in place, so a host that returns "" still yields Extras::kDefaultVersion.
  if (JniHelper::callStaticStringMethod(kHostClass, "getVersion", answer) && !answer.empty()) {
    version = answer;
  }
  return version;
}

// The host's names differ here: doVibrate calls doVibratePhone, and the three ad requests drop the
// plural s.
void ExtrasImplAndroid::doVibrate() { callVoid("doVibratePhone"); }
void ExtrasImplAndroid::loadAds(int kind) { callWithKind("loadAd", kind); }
void ExtrasImplAndroid::showAds(int kind) { callWithKind("showAd", kind); }
void ExtrasImplAndroid::hideAds(int kind) { callWithKind("hideAd", kind); }
void ExtrasImplAndroid::signInUser() { callVoid("signInUser"); }
void ExtrasImplAndroid::signOutUser() { callVoid("signOutUser"); }
void ExtrasImplAndroid::showAllAchievements() { callVoid("showAllAchievements"); }
void ExtrasImplAndroid::showAllLeaderboards() { callVoid("showAllLeaderboards"); }

void ExtrasImplAndroid::unlockAchievementThis(const std::string& id) {
  JniHelper::callStaticVoidMethod(kHostClass, "unlockAchievementThis", "(Ljava/lang/String;)V", id);
}

void ExtrasImplAndroid::incrementAchievementThis(const std::string& id, int steps) {
  JniHelper::callStaticVoidMethod(kHostClass, "incrementAchievementThis", "(Ljava/lang/String;I)V",
                                  id, steps);
}

void ExtrasImplAndroid::updateLeaderboardThis(const std::string& id, long score) {
  // J in the signature is a 64-bit Java long, while a C++ long has only 32 bits on 32-bit Android.
  // The cast gives the argument the width the signature promises.
  JniHelper::callStaticVoidMethod(kHostClass, "updateLeaderboardThis", "(Ljava/lang/String;J)V", id,
                                  static_cast<long long>(score));
}

void ExtrasImplAndroid::showShareContent() { callVoid("showShareContent"); }
void ExtrasImplAndroid::openAppStore() { callVoid("openAppStore"); }
void ExtrasImplAndroid::showFBPage() { callVoid("showFBPage"); }
void ExtrasImplAndroid::showTwitterPage() { callVoid("showTwitterPage"); }
void ExtrasImplAndroid::openMoreGamePage() { callVoid("openMoreGamePage"); }
