// AppEntry: the native side's start. One log line, then the application object.
#include "app/AppEntry.h"

#include "app/AppDelegate.h"
#include "engine/Engine.h"

extern "C" void ludo_android_app_init(void* jniEnv) {
  (void)jniEnv;  // the engine's JNI helper keeps its own hold on the VM
  engine::logWithTag(3, "main", "ludo_android_app_init");
  // One application object per process: a second start of the native side keeps the first.
  static AppDelegate* application = nullptr;
  if (application == nullptr) application = new AppDelegate();
}
