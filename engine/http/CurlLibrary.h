// CurlLibrary: libcurl, loaded the first time the game fetches something rather than at launch.
// Most runs never log in, and libcurl brings its TLS, Kerberos and LDAP libraries along (about
// 5 MB of resident memory here), so the program does not link it: it opens "libcurl.so.4" and
// starts it once per process.
// Depends on: libcurl's headers (for its types), dlopen. Usage:
//   std::string why; if (const CurlLibrary* curl = CurlLibrary::get(&why)) curl->easyInit();
#pragma once

#include <curl/curl.h>

#include <string>

namespace engine {

struct CurlLibrary {
  CURLcode (*globalInit)(long flags) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL* handle, CURLoption option, ...) = nullptr;
  CURLcode (*easyPerform)(CURL* handle) = nullptr;
  CURLcode (*easyGetinfo)(CURL* handle, CURLINFO info, ...) = nullptr;
  void (*easyCleanup)(CURL* handle) = nullptr;
  const char* (*easyStrerror)(CURLcode code) = nullptr;

  // The library, loaded and started on the first call (from any thread, once); null when it
  // cannot be loaded or started, with why in *error (when given). The answer stays for the run.
  static const CurlLibrary* get(std::string* error);

  // Opens the named library and finds every function above, without starting it; false with
  // why in *error. get() does this once with "libcurl.so.4".
  static bool open(const char* file, CurlLibrary* out, std::string* error);
};

}  // namespace engine
