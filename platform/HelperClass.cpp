// HelperClass: routes the network check to the host activity, the desktop check or a test.
//
// Depends on JniHelper (when built with JNI) and DesktopNetworkCheck. Usage: see HelperClass.h.
#include "platform/HelperClass.h"

#include "platform/DesktopNetworkCheck.h"

#if LUDO_WITH_JNI
#include "engine/jni/JniHelper.h"
#include "platform/ExtrasImplAndroid.h"
#endif

namespace {
std::function<void()>& testCheck() {
  static std::function<void()> check;
  return check;
}
}  // namespace

void HelperClass::CheckNetwork() {
  if (testCheck()) {
    testCheck()();
    return;
  }
#if LUDO_WITH_JNI
  if (engine::JniHelper::getJavaVM()) {
    engine::JniHelper::callStaticVoidMethod(ExtrasImplAndroid::kHostClass, "CheckNetwork", "()V");
    return;
  }
#endif
  DesktopNetworkCheck::instance().start();
}

void HelperClass::setNetworkCheckForTesting(std::function<void()> check) {
  testCheck() = std::move(check);
}
