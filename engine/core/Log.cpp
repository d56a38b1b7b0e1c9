// Log lines to stderr or to the installed sink. Most lines are short: they are formatted on the
// stack, and only a long one takes a second pass into a buffer of its exact size.
#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Guards gSink alone; gEnabled is atomic and read without the lock.
std::mutex gMutex;
LogSink gSink;
std::atomic<bool> gEnabled{true};

std::string format(const char* fmt, va_list args) {
  char small[256];
  va_list copy;
  va_copy(copy, args);
  // The first pass reads a copy because vsnprintf uses up the list it is given, and a long line
  // needs args intact for the second pass.
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n <= 0) return std::string();
  // n leaves out the terminator: 255 characters still fit in small, while 256 take a second pass
  // into 257 bytes.
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  std::vector<char> buf(static_cast<size_t>(n) + 1);
  std::vsnprintf(buf.data(), buf.size(), fmt, args);
  return std::string(buf.data(), static_cast<size_t>(n));
}

void emit(int priority, const char* tag, const std::string& line) {
  LogSink sink;
  {
    // The sink is copied under the lock and called after its release, so a sink that itself logs
    // or calls setLogSink does not deadlock.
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
  // Relaxed order is enough because the flag publishes no other data.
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

std::string logSafe(const std::string& text, size_t maxBytes) {
  static const char* const hex = "0123456789abcdef";
  // The cut falls before a character, never inside one.
  size_t cut = std::min(maxBytes, text.size());
  // UTF-8 continuation bytes look like 10xxxxxx. With maxBytes 2 and the bytes 61 C3 A9, text[2]
  // is a continuation, so the cut steps back to 1.
  while (cut > 0 && cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
    --cut;
  std::string out;
  size_t i = 0;
  for (; i < cut; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // U+0080..U+009F, the C1 controls, are C2 80..C2 9F in UTF-8 (CSI among them).
    const bool c1 = c == 0xc2 && i + 1 < text.size() &&
                    (static_cast<unsigned char>(text[i + 1]) & 0xe0) == 0x80;
    if (c < 0x20 || c == 0x7f || c1) {
      // A C1 pair is shown by its second byte alone, and ++i consumes it: C2 9B becomes \x9b.
      const unsigned char shown = c1 ? static_cast<unsigned char>(text[++i]) : c;
      out += "\\x";
      out += hex[shown >> 4];
      out += hex[shown & 15];
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += static_cast<char>(c);
    }
  }
  // maxBytes limits the input bytes read; escapes and this note can make the result longer.
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
  return out;
}

std::string logSafeUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return logSafe(url);
  const size_t host = scheme + 3;
  const size_t end = url.find_first_of("/?#", host);
  // Searching back from the end of the authority ignores an @ in the path: after the scheme,
  // u:p@h/x@y becomes h/x@y.
  const size_t at = url.rfind('@', end == std::string::npos ? url.size() - 1 : end - 1);
  if (at == std::string::npos || at < host) return logSafe(url);
  return logSafe(url.substr(0, host) + url.substr(at + 1));
}

}  // namespace engine
