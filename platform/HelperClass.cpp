// HelperClass: routes the network check to the host activity, the desktop check, the browser
// page's navigator.onLine or a test.
//
// Depends on JniHelper (when built with JNI) and DesktopNetworkCheck. Usage: see HelperClass.h.
#include "platform/HelperClass.h"

#include "platform/DesktopNetworkCheck.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/NetworkState.h"
#endif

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
#ifdef __EMSCRIPTEN__
  // In the browser the page knows at once, and a page has no threads to ask from.
  // clang-format off
  const int online = EM_ASM_INT({
    return (typeof navigator !== 'undefined' && navigator.onLine) ? 1 : 0;
  });
  // clang-format on
  internetAvailable(online);
#else
  DesktopNetworkCheck::instance().start();
#endif
}

void HelperClass::setNetworkCheckForTesting(std::function<void()> check) {
  testCheck() = std::move(check);
}
