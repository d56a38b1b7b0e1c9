// Log lines to stderr or to the installed sink.
#include "engine/core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex gMutex;
LogSink gSink;

std::string format(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, args);
  return std::string(buf.data(), static_cast<size_t>(n));
}

void emit(int priority, const char* tag, const std::string& line) {
  LogSink sink;
  {
    std::lock_guard<std::mutex> lock(gMutex);
    sink = gSink;
  }
  if (sink) {
    sink(priority, tag ? tag : "", line);
  } else if (tag && *tag) {
    std::fprintf(stderr, "%s: %s\n", tag, line.c_str());
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}
}  // namespace

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  emit(LOG_DEBUG, "", line);
}

void logWithTag(int priority, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  emit(priority, tag, line);
}

LogSink setLogSink(LogSink sink) {
  std::lock_guard<std::mutex> lock(gMutex);
  LogSink old = std::move(gSink);
  gSink = std::move(sink);
  return old;
}

}  // namespace engine
