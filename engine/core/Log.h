// Log: the engine's printf-style log. Lines go to stderr unless a sink is set (tests capture them).
// Depends on: nothing. Usage: engine::log("loaded %d frames", n);
#pragma once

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

}  // namespace engine
