// SpeechDispatcher: see SpeechDispatcher.h. The three entry points are declared here from the
// library's documented C interface: open a connection (client, connection and user names, a
// mode: 0 one thread, the default address, whether to start the service, and an error text the
// caller frees), say a text at a priority (2: a message, queued after the others), and close.
#include "host/ludo/SpeechDispatcher.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace ludo_host {

namespace {
using OpenFn = void* (*)(const char*, const char*, const char*, int, void*, int, char**);
using SayFn = int (*)(void*, int, const char*);
using CloseFn = void (*)(void*);
constexpr int kSingleThreaded = 0;
constexpr int kMessagePriority = 2;
}  // namespace

SpeechDispatcher::~SpeechDispatcher() { close(); }

// The library's own failure path keeps a little memory when there is no service at all, so
// the service is looked for first: an address given in SPEECHD_ADDRESS, or the program the
// library would start.
static bool serviceMayAnswer() {
  if (const char* address = std::getenv("SPEECHD_ADDRESS"))
    if (*address) return true;
  for (const char* program : {"/usr/bin/speech-dispatcher", "/usr/local/bin/speech-dispatcher"})
    if (access(program, X_OK) == 0) return true;
  return false;
}

bool SpeechDispatcher::open(std::string* why) {
  if (connection_) return true;
  library_ = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!library_) {
    *why = "speech-dispatcher's library (libspeechd.so.2) is not installed";
    return false;
  }
  if (!serviceMayAnswer()) {
    *why = "the speech-dispatcher service is not installed";
    close();
    return false;
  }
  auto* openFn = reinterpret_cast<OpenFn>(dlsym(library_, "spd_open2"));
  say_ = dlsym(library_, "spd_say");
  close_ = dlsym(library_, "spd_close");
  if (!openFn || !say_ || !close_) {
    *why = "libspeechd.so.2 lacks spd_open2, spd_say or spd_close";
    close();
    return false;
  }
  char* error = nullptr;
  connection_ = openFn("ludo", "main", nullptr, kSingleThreaded, nullptr, 1, &error);
  const std::string reason = error ? error : "";
  std::free(error);
  if (!connection_) {
    *why = "the speech-dispatcher service cannot be reached" +
           (reason.empty() ? std::string() : " (" + reason + ")");
    close();
    return false;
  }
  return true;
}

void SpeechDispatcher::say(const std::string& text) {
  if (!connection_ || text.empty()) return;
  reinterpret_cast<SayFn>(say_)(connection_, kMessagePriority, text.c_str());
}

void SpeechDispatcher::close() {
  if (connection_ && close_) reinterpret_cast<CloseFn>(close_)(connection_);
  connection_ = nullptr;
  if (library_) dlclose(library_);
  library_ = nullptr;
  say_ = close_ = nullptr;
}

}  // namespace ludo_host
