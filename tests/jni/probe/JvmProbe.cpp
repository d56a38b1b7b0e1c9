// jni_probe: starts a Java VM with -Xcheck:jni around a stand-in host activity, loads libludo
// the way the phone does (System.load, so the VM runs JNI_OnLoad and binds the native methods),
// runs one scenario and prints what both sides saw. The JNI tests run it as a child process:
// a VM can be created once per process, and -Xcheck:jni speaks on the child's stdout/stderr.
//
// Usage: jni_probe <scenario> <class path> <libludo file>
#include <jni.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "engine/jni/JniHelper.h"
#include "platform/Extras.h"
#include "platform/ExtrasImplAndroid.h"
#include "platform/HelperClass.h"
#include "platform/NetworkState.h"

namespace {

using engine::JniHelper;
const char* const kHost = "org/ludo/game/HostActivity";

// Through the host class, as the phone's activity loads it: the VM then binds the native
// methods of the host's classes to this library (the engine's helper is not used here, since
// it knows no VM until JNI_OnLoad has run).
bool loadLibrary(JNIEnv* env, const char* file) {
  jclass host = env->FindClass(kHost);
  if (!host) return false;
  jmethodID load = env->GetStaticMethodID(host, "loadNativeLibrary", "(Ljava/lang/String;)V");
  if (!load) return false;
  jstring path = env->NewStringUTF(file);  // a file name from our own command line
  env->CallStaticVoidMethod(host, load, path);
  bool failed = env->ExceptionCheck();
  if (failed) {
    env->ExceptionDescribe();
    env->ExceptionClear();
  }
  env->DeleteLocalRef(path);
  env->DeleteLocalRef(host);
  return !failed;
}

// Calls one of the stand-in's static driver methods; "(I)V" ones take the int.
void drive(const char* method, const char* signature = "()V", int value = 0) {
  bool found = std::strcmp(signature, "()V") == 0
                   ? JniHelper::callStaticVoidMethod(kHost, method, signature)
                   : JniHelper::callStaticVoidMethod(kHost, method, signature, value);
  if (!found) std::printf("missing driver %s\n", method);
}

void printJavaCalls() {
  std::string calls;
  JniHelper::callStaticStringMethod(kHost, "takeCalls", calls);
  std::printf("java:\n%s\njava end\n", calls.c_str());
}

long long javaCallCount() {
  engine::JniMethodInfo t;
  if (!JniHelper::getStaticMethodInfo(t, kHost, "callCount", "()J")) return -1;
  jlong n = t.env->CallStaticLongMethod(t.classID, t.methodID);
  JniHelper::clearException(t.env);
  t.env->DeleteLocalRef(t.classID);
  return n;
}

void everyRequest(Extras* extras) {
  extras->doVibrate();
  extras->loadAds(1);
  extras->showAds(2);
  extras->hideAds(-3);
  extras->signInUser();
  extras->signOutUser();
  extras->showAllAchievements();
  extras->showAllLeaderboards();
  extras->unlockAchievementThis("ach_\xF0\x9F\x98\x80");  // U+1F600
  extras->unlockAchievementThis("bad\xFF");
  extras->incrementAchievementThis("steps", 7);
  extras->updateLeaderboardThis("board", -5L);
  extras->updateLeaderboardThis("board", 1099511627776L);  // 2^40
  extras->showShareContent();
  extras->openAppStore();
  extras->showFBPage();
  extras->showTwitterPage();
  extras->openMoreGamePage();
}

int requests() {
  Extras* extras = Extras::create();
  std::printf("impl=%s\n",
              dynamic_cast<ExtrasImplAndroid*>(extras->getImpl()) ? "android" : "other");
  std::printf("uid=[%s]\n", extras->getUniqueID());
  std::printf("version=[%s]\n", extras->getVersion().c_str());
  everyRequest(extras);
  HelperClass::CheckNetwork();
  drive("joinThreads");
  // A native thread of the game's own gets attached for its request and detached at its end.
  std::thread worker([extras] { extras->loadAds(9); });
  worker.join();
  printJavaCalls();
  std::printf("isCheckInternet=%d\n", isCheckInternet.load());
  delete extras;
  return 0;
}

int network() {
  for (int answer : {1, 0, 1}) {
    drive("setNetworkAnswer", "(I)V", answer);
    HelperClass::CheckNetwork();
    drive("joinThreads");
    std::printf("isCheckInternet=%d\n", isCheckInternet.load());
  }
  drive("callOtherNatives");
  std::printf("natives done\n");
  return 0;
}

int stress() {
  Extras* extras = Extras::create();
  drive("setBigAnswers", "(I)V", 1);
  const std::string id(2000, 'x');  // pinned by a leaked reference, it would fill the heap
  const int rounds = 10000;         // ten requests a round
  size_t versionLength = 0;
  for (int i = 0; i < rounds; ++i) {
    extras->loadAds(1);
    extras->showAds(2);
    extras->hideAds(1);
    extras->unlockAchievementThis(id);
    extras->incrementAchievementThis(id, i);
    extras->updateLeaderboardThis(id, -i);
    extras->openAppStore();
    extras->openMoreGamePage();
    versionLength = extras->getVersion().size();
    // Each check starts a Java thread: one round in ten is enough to cover the path.
    if (i % 10 == 0) {
      HelperClass::CheckNetwork();
    } else {
      extras->showFBPage();
    }
    if (i % 100 == 99) drive("joinThreads");
  }
  drive("joinThreads");
  std::printf("rounds=%d versionLength=%zu javaCalls=%lld\n", rounds, versionLength,
              javaCallCount());
  delete extras;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: jni_probe <scenario> <class path> <libludo file>\n");
    return 2;
  }
  std::string classPath = std::string("-Djava.class.path=") + argv[2];
  // A small heap so leaked references run it out, and the end of the run at the first
  // OutOfMemoryError (the parallel collector raises it soon; others thrash for minutes).
  JavaVMOption options[5];
  options[0].optionString = const_cast<char*>(classPath.c_str());
  options[1].optionString = const_cast<char*>("-Xcheck:jni");
  options[2].optionString = const_cast<char*>("-Xmx32m");
  options[3].optionString = const_cast<char*>("-XX:+UseParallelGC");
  options[4].optionString = const_cast<char*>("-XX:+ExitOnOutOfMemoryError");
  JavaVMInitArgs args;
  args.version = JNI_VERSION_1_8;
  args.nOptions = 5;
  args.options = options;
  args.ignoreUnrecognized = JNI_FALSE;
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    std::fprintf(stderr, "JNI_CreateJavaVM failed\n");
    return 3;
  }
  if (!loadLibrary(env, argv[3])) {
    std::fprintf(stderr, "System.load failed\n");
    return 4;
  }
  std::printf("vm recorded=%s\n", JniHelper::getJavaVM() == vm ? "yes" : "no");

  std::string scenario = argv[1];
  int rc = 5;
  if (scenario == "requests") rc = requests();
  if (scenario == "network") rc = network();
  if (scenario == "stress") rc = stress();
  std::fflush(stdout);
  vm->DestroyJavaVM();
  std::printf("vm destroyed\n");
  return rc;
}
