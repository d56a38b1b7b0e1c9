// SpeechDispatcher: speaks sentences through speech-dispatcher, the desktop's speech service.
// Its client library (libspeechd.so.2, Debian's libspeechd2) is opened at run time, so the game
// builds and runs without it: when the library or the service is missing, open() says why and
// say() does nothing. Messages queue in the service and are spoken in turn; nothing here waits
// for speech.
// Depends on dlopen. Usage:
//   SpeechDispatcher speech; std::string why; if (!speech.open(&why)) log(why); speech.say("Hi");
#pragma once

#include <string>

namespace ludo_host {

class SpeechDispatcher {
 public:
  SpeechDispatcher() = default;
  ~SpeechDispatcher();
  SpeechDispatcher(const SpeechDispatcher&) = delete;
  SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

  // Loads the library and connects; false with the reason when either fails.
  bool open(std::string* why);
  bool isOpen() const { return connection_ != nullptr; }
  void say(const std::string& text);
  void close();

 private:
  void* library_ = nullptr;
  void* connection_ = nullptr;
  void* say_ = nullptr;    // int spd_say(connection, priority, text)
  void* close_ = nullptr;  // void spd_close(connection)
};

}  // namespace ludo_host
