// JniHelper: the engine's bridge to the Java VM the library runs in.
//
// It keeps the VM that JNI_OnLoad saw, gives each thread its JNI environment (attaching a native
// thread on first use and detaching it when the thread ends), looks up static methods (clearing
// the Java exception a failed lookup leaves pending), and converts text between the game's UTF-8
// and Java strings through UTF-16. The JVM's own "UTF" functions take modified UTF-8, which
// mangles characters outside the Basic Multilingual Plane (emoji), so game text never goes
// through them. callStaticVoidMethod and callStaticStringMethod do a whole call and release
// every local reference they made.
//
// Depends on jni.h and the engine log. Usage:
//   engine::JniHelper::callStaticVoidMethod("org/ludo/game/HostActivity", "loadAd", "(I)V", 1);
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace engine {

// A static method found by JniHelper::getStaticMethodInfo. classID is a local reference that
// the caller deletes.
struct JniMethodInfo {
  JNIEnv* env = nullptr;
  jclass classID = nullptr;
  jmethodID methodID = nullptr;
};

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();

  // The calling thread's environment; null when there is no VM or attaching fails.
  static JNIEnv* getEnv();

  // Finds className.methodName with the JNI signature. False (and nothing pending, nothing
  // leaked) when the VM, the class or the method is missing.
  static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                  const char* methodName, const char* signature);

  // A new local Java string holding the UTF-8 text (invalid bytes become U+FFFD); null only
  // when the VM is out of memory (the exception is then cleared).
  static jstring newString(JNIEnv* env, const std::string& utf8);
  // The text of a Java string as UTF-8 (unpaired surrogates become U+FFFD); "" for null.
  static std::string toUtf8(JNIEnv* env, jstring text);

  // Describes and clears a pending Java exception; true if there was one.
  static bool clearException(JNIEnv* env);

  // Calls a static void method. Strings (std::string, const char*) become Java strings for the
  // call, ints stay jint, longs become jlong. False when the method is missing (or a string
  // could not be made, in which case the call is skipped).
  template <typename... Args>
  static bool callStaticVoidMethod(const char* className, const char* methodName,
                                   const char* signature, const Args&... args) {
    JniMethodInfo t;
    if (!getStaticMethodInfo(t, className, methodName, signature)) return false;
    std::vector<jobject> made;
    bool ok = true;
    callWith(t, made, ok, toJava(t.env, made, ok, args)...);
    release(t, made);
    return ok;
  }

  // Calls a static method returning a String. False when the method is missing (out is left
  // alone); otherwise out = its text, "" when Java returned null.
  static bool callStaticStringMethod(const char* className, const char* methodName,
                                     std::string& out);

  static std::u16string utf8ToUtf16(const std::string& utf8);
  static std::string utf16ToUtf8(const char16_t* text, size_t length);

 private:
  static jint toJava(JNIEnv*, std::vector<jobject>&, bool&, int value) { return value; }
  static jlong toJava(JNIEnv*, std::vector<jobject>&, bool&, long value) {
    return static_cast<jlong>(value);
  }
  static jlong toJava(JNIEnv*, std::vector<jobject>&, bool&, long long value) {
    return static_cast<jlong>(value);
  }
  static jstring toJava(JNIEnv* env, std::vector<jobject>& made, bool& ok,
                        const std::string& value);
  static jstring toJava(JNIEnv* env, std::vector<jobject>& made, bool& ok, const char* value) {
    return toJava(env, made, ok, std::string(value ? value : ""));
  }

  template <typename... JavaArgs>
  static void callWith(const JniMethodInfo& t, const std::vector<jobject>&, bool& ok,
                       JavaArgs... args) {
    if (!ok) return;  // a string could not be made: skip the call, keep the JVM consistent
    t.env->CallStaticVoidMethod(t.classID, t.methodID, args...);
    clearException(t.env);
  }
  static void release(const JniMethodInfo& t, const std::vector<jobject>& made);
};

}  // namespace engine
