// CurlLibrary: see CurlLibrary.h. The library stays loaded until the process ends.
#include "engine/http/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace engine {

namespace {

// Opens libcurl at run time and fills a table of function pointers by symbol name. get() runs
// load() once, which opens the library and then starts it; the outcome, table or error text, stays
// in a static that later callers share.
template <typename Fn>
void resolve(void* library, const char* name, Fn* out, std::string* missing) {
  *out = reinterpret_cast<Fn>(dlsym(library, name));
  // Only the first missing name is kept for the error message.
  if (!*out && missing->empty()) *missing = name;
}

struct Loaded {
  CurlLibrary library;
  bool ok = false;
  std::string error;
};

void load(Loaded* loaded) {
  if (!CurlLibrary::open("libcurl.so.4", &loaded->library, &loaded->error)) return;
  // The global start must succeed before ok is set, so get() never hands out a library that is
  // loaded but not started.
  if (loaded->library.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    loaded->error = "libcurl could not start";
    return;
  }
  loaded->ok = true;
}

}  // namespace

bool CurlLibrary::open(const char* file, CurlLibrary* out, std::string* error) {
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call; RTLD_LOCAL keeps
  // libcurl's symbols out of the lookups of libraries loaded afterwards.
  void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    *error = std::string("cannot load ") + file + ": " + (why ? why : "unknown error");
    return false;
  }
  // Filled locally, so *out is untouched unless every function is found.
  CurlLibrary c;
  std::string missing;
  resolve(handle, "curl_global_init", &c.globalInit, &missing);
  resolve(handle, "curl_easy_init", &c.easyInit, &missing);
  resolve(handle, "curl_easy_setopt", &c.easySetopt, &missing);
  resolve(handle, "curl_easy_perform", &c.easyPerform, &missing);
  resolve(handle, "curl_easy_getinfo", &c.easyGetinfo, &missing);
  resolve(handle, "curl_easy_cleanup", &c.easyCleanup, &missing);
  resolve(handle, "curl_easy_strerror", &c.easyStrerror, &missing);
  if (!missing.empty()) {
    *error = std::string(file) + " has no " + missing;
    dlclose(handle);
    return false;
  }
  *out = c;  // the library stays open for the rest of the run
  return true;
}

const CurlLibrary* CurlLibrary::get(std::string* error) {
  static Loaded loaded;
  static std::once_flag once;
  // Threads arriving during the first load wait for it to finish. A failed load also counts as
  // done, so it is not tried again.
  std::call_once(once, [] { load(&loaded); });
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine
