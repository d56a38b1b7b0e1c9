// JNI_OnLoad: the Java VM loads the library (System.loadLibrary or System.load) and hands over
// itself; the engine keeps it for every later JNI call.
//
// Depends on JniHelper. Usage: called by the VM only.
#include <jni.h>

#include "engine/jni/JniHelper.h"

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_6;
}
