// StoreWriteLog: see StoreWriteLog.h.
#include "host/ludo/StoreWriteLog.h"

#include <cstdio>

namespace ludo_host {

namespace {

// Brackets each write to the wrapped store between two flushed lines. Both write methods print a
// begin line, forward the call, pick the closing word from the returned bool and hand that bool
// back unchanged. hexOf keeps spaces and line ends in the data from breaking the line format.
void line(const char* what, const std::string& key, const std::string& value) {
  std::printf("%s %s %s\n", what, hexOf(key).c_str(), hexOf(value).c_str());
  std::fflush(stdout);
}

}  // namespace

std::string hexOf(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2 + 1);
  // Read as unsigned, a byte of 0x80 or more cannot become a negative index into the digits.
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out.empty() ? "-" : out;
}

bool StoreWriteLog::setStringForKey(const std::string& key, const std::string& value) {
  line("store-begin", key, value);
  const bool stored = store_->setStringForKey(key, value);
  line(stored ? "store-done" : "store-fail", key, value);
  return stored;
}

bool StoreWriteLog::deleteValueForKey(const std::string& key) {
  line("store-begin-delete", key, "");
  const bool deleted = store_->deleteValueForKey(key);
  line(deleted ? "store-done-delete" : "store-fail-delete", key, "");
  return deleted;
}

}  // namespace ludo_host
