// createExtrasObject: picks the platform implementation of the native services.
//
// Depends on the implementations. Usage: `ExtrasImpl* impl = createExtrasObject(extras);`
#include "platform/ExtrasImpl.h"
#include "platform/ExtrasImplDesktop.h"

#if LUDO_WITH_JNI
#include "engine/jni/JniHelper.h"
#include "platform/ExtrasImplAndroid.h"
#endif

ExtrasImpl* createExtrasObject(Extras* owner) {
#if LUDO_WITH_JNI
  // JNI_OnLoad saw a VM: the library was loaded by the host's Java side.
  if (engine::JniHelper::getJavaVM()) return new ExtrasImplAndroid(owner);
#endif
  return new ExtrasImplDesktop(owner);
}
