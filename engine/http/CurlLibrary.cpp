// CurlLibrary: see CurlLibrary.h. The library stays loaded until the process ends.
#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

template <typename Fn>
bool resolve(void* library, const char* name, Fn* out, std::string* missing) {
  *out = reinterpret_cast<Fn>(dlsym(library, name));
  if (!*out && missing->empty()) *missing = name;
  return *out != nullptr;
}

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string error;
};

void load(Loaded* loaded) {
  void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    loaded->error = std::string("cannot load libcurl.so.4: ") + (why ? why : "unknown error");
    return;
  }
  CurlLibrary& c = loaded->library;
  std::string missing;
  resolve(handle, "curl_global_init", &c.globalInit, &missing);
  resolve(handle, "curl_easy_init", &c.easyInit, &missing);
  resolve(handle, "curl_easy_setopt", &c.easySetopt, &missing);
  resolve(handle, "curl_easy_perform", &c.easyPerform, &missing);
  resolve(handle, "curl_easy_getinfo", &c.easyGetinfo, &missing);
  resolve(handle, "curl_easy_cleanup", &c.easyCleanup, &missing);
  resolve(handle, "curl_easy_strerror", &c.easyStrerror, &missing);
  if (!missing.empty()) {
    loaded->error = "libcurl.so.4 has no " + missing;
    return;
  }
  if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded->error = "libcurl could not start";
    return;
  }
  loaded->ok = true;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string* error) {
  static Loaded loaded;
  static std::once_flag once;
  std::call_once(once, [] { load(&loaded); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine
