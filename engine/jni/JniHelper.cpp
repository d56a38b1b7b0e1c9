// JniHelper: VM bookkeeping, per-thread environments, method lookup and UTF-16 conversion.
//
// Depends on jni.h and the engine log. Usage: see JniHelper.h.
#include "engine/jni/JniHelper.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives native code a way into the Java VM and converts text in both directions. The VM pointer is
// shared by all threads, while each thread gets its own environment from getEnv(), on which method
// lookup relies. A call looks up the method, converts its arguments, runs, clears any Java
// exception and then deletes its local references. Text goes through UTF-16, with U+FFFD in place
// of malformed input.
std::atomic<JavaVM*> javaVM{nullptr};

// A native thread we attached is detached again when it ends: the VM would otherwise wait
// for it at shutdown and keep its Java thread object alive.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    // vm is set only for threads that getEnv() attached, so a thread that belongs to Java is not
    // detached here.
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local AttachedThread attachedThread;

constexpr char32_t kReplacement = 0xFFFD;

// The lead byte carries the length and top bits, and each further byte carries six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // Above U+FFFF the 20 bits left after the subtraction are split into two halves: U+1F600
    // leaves 0xF600, giving D83D DE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { javaVM.store(vm); }

JavaVM* JniHelper::getJavaVM() { return javaVM.load(); }

JNIEnv* JniHelper::getEnv() {
  JavaVM* vm = javaVM.load();
  if (!vm) return nullptr;
  JNIEnv* env = nullptr;
  jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  // The thread is already attached, by Java or by an earlier call, so its environment is used as
  // it is.
  if (state == JNI_OK) return env;
  if (state != JNI_EDETACHED) {
    engine::log("JniHelper: GetEnv failed (%d)", static_cast<int>(state));
    return nullptr;
  }
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    engine::log("JniHelper: could not attach the thread to the Java VM");
    return nullptr;
  }
  // Set only after a successful attach, so that the thread's end detaches it.
  attachedThread.vm = vm;
  return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
  JNIEnv* env = getEnv();
  if (!env) return false;
  jclass cls = env->FindClass(className);
  if (!cls) {
    // Most JNI calls are not allowed while an exception is pending, so it is cleared before
    // returning.
    env->ExceptionClear();  // NoClassDefFoundError
    engine::log("JniHelper: class %s not found", className);
    return false;
  }
  jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
  if (!method) {
    env->ExceptionClear();  // NoSuchMethodError
    // info is filled only on full success, so the caller has no reference to delete after a
    // failure.
    env->DeleteLocalRef(cls);
    engine::log("JniHelper: static method %s.%s%s not found", className, methodName, signature);
    return false;
  }
  info.env = env;
  info.classID = cls;
  info.methodID = method;
  return true;
}

bool JniHelper::clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionDescribe();
  env->ExceptionClear();
  return true;
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
  std::u16string units = utf8ToUtf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 unit");
  // The length is passed explicitly, so embedded zero characters survive.
  jstring text = env->NewString(reinterpret_cast<const jchar*>(units.data()),
                                static_cast<jsize>(units.size()));
  if (!text) clearException(env);
  return text;
}

std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
  if (!text) return std::string();
  jsize length = env->GetStringLength(text);
  std::u16string units(static_cast<size_t>(length), u'\0');
  // Copies into our own buffer, so there is no pinned string data to release.
  env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(&units[0]));
  return utf16ToUtf8(units.data(), units.size());
}

bool JniHelper::callStaticStringMethod(const char* className, const char* methodName,
                                       std::string& out) {
  JniMethodInfo t;
  if (!getStaticMethodInfo(t, className, methodName, "()Ljava/lang/String;")) return false;
  auto result = static_cast<jstring>(t.env->CallStaticObjectMethod(t.classID, t.methodID));
  // The result of a call that threw must not be used; `out` then becomes "" and the method still
  // returns true.
  if (clearException(t.env)) result = nullptr;
  out = toUtf8(t.env, result);
  // A native thread may not return to Java for a long time, which is when local references would
  // otherwise be freed.
  if (result) t.env->DeleteLocalRef(result);
  t.env->DeleteLocalRef(t.classID);
  return true;
}

jstring JniHelper::toJava(JNIEnv* env, std::vector<jobject>& made, bool& ok,
                          const std::string& value) {
  jstring text = newString(env, value);
  if (text) {
    made.push_back(text);
  } else {
    // ok is never set back to true, so one failed string makes callWith() skip the call, while
    // release() still frees the strings already made.
    ok = false;
  }
  return text;
}

void JniHelper::release(const JniMethodInfo& t, const std::vector<jobject>& made) {
  for (jobject ref : made) t.env->DeleteLocalRef(ref);
  t.env->DeleteLocalRef(t.classID);
}

std::u16string JniHelper::utf8ToUtf16(const std::string& utf8) {
  std::u16string out;
  // Enough for any input, as no sequence yields more UTF-16 units than it has bytes.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = s[i];
    // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte.
    size_t len = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      len = 1, c = b;
    } else if ((b & 0xE0) == 0xC0) {
      len = 2, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, c = b & 0x07, min = 0x10000;
    }
    size_t j = 1;
    // j counts the bytes accepted so far, lead included, and stops at the end of input or at the
    // first byte that does not continue the sequence.
    while (len > 1 && j < len && i + j < n && isContinuation(s[i + j])) {
      c = (c << 6) | (s[i + j] & 0x3F);
      ++j;
    }
    // min rejects overlong forms: C0 80 decodes to 0, below 0x80. Encoded surrogates and values
    // above U+10FFFF fail as well.
    bool valid = len > 0 && j == len && c >= min && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    if (valid) {
      appendUtf16(out, c);
      i += len;
    } else {
      // One replacement for the lead byte and the continuation bytes that followed it.
      out += static_cast<char16_t>(kReplacement);
      // The byte that broke the sequence is read afresh: E2 41 gives U+FFFD and then "A".
      i += (len == 0) ? 1 : j;
    }
  }
  return out;
}

std::string JniHelper::utf16ToUtf8(const char16_t* text, size_t length) {
  std::string out;
  out.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Reverses the split in appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The
      // extra step of i skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A high half without a low one after it, or a low half on its own, has no valid UTF-8 form.
      c = kReplacement;
    }
    appendUtf8(out, c);
  }
  return out;
}

}  // namespace engine
