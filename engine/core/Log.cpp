// Log lines to stderr or to the installed sink. Most lines are short: they are formatted on the
// stack, and only a long one takes a second pass into a buffer of its exact size.
#include "engine/core/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex gMutex;
LogSink gSink;
std::atomic<bool> gEnabled{true};

std::string format(const char* fmt, va_list args) {
  char small[256];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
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
  if (!gEnabled.load(std::memory_order_relaxed)) return;
  va_list args;
  va_start(args, fmt);
  std::string line = format(fmt, args);
  va_end(args);
  emit(LOG_DEBUG, "", line);
}

void logWithTag(int priority, const char* tag, const char* fmt, ...) {
  if (!gEnabled.load(std::memory_order_relaxed)) return;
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

bool setLogEnabled(bool enabled) { return gEnabled.exchange(enabled); }

bool isLogEnabled() { return gEnabled.load(); }

}  // namespace engine
