// Log: the engine's printf-style log. Lines go to stderr unless a sink is set (tests capture them).
// Text from outside goes through logSafe (or logSafeUrl for an address) before it is logged.
// Depends on: nothing. Usage: engine::log("loaded %d frames", n);
//   engine::log("name %s", engine::logSafe(name).c_str());
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Android log priorities, as the phone's log takes them.
enum LogPriority { LOG_VERBOSE = 2, LOG_DEBUG = 3, LOG_INFO = 4, LOG_WARN = 5, LOG_ERROR = 6 };

// Receives every line: priority, tag ("" for engine::log) and the formatted text (no newline).
using LogSink = std::function<void(int priority, const std::string& tag, const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWithTag(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// An empty sink restores stderr. Returns the previous sink.
LogSink setLogSink(LogSink sink);
// Off: every line is dropped before it is formatted, for a host that would discard them all
// anyway (a headless run printing its own report). On by default. Returns the previous setting.
bool setLogEnabled(bool enabled);
bool isLogEnabled();

// The longest piece of outside text a log line quotes.
constexpr size_t kLogValueMaxBytes = 300;
// Text that came from outside (a server's answer, a name it sent, an error it caused) made
// fit for one log line: control characters (C0, DEL and the C1 range of UTF-8) and backslashes
// written as \xNN and \\, so that nothing it holds starts a new line or moves the terminal;
// cut at maxBytes on a character boundary, with the whole length said after the cut.
std::string logSafe(const std::string& text, size_t maxBytes = kLogValueMaxBytes);
// An address with its userinfo ("user:password@") taken out, then made log-safe.
std::string logSafeUrl(const std::string& url);

}  // namespace engine
