// TokenFile: see TokenFile.h.
#include "host/ludo/TokenFile.h"

#include <cstdio>

namespace ludo_host {

namespace {
// Reads a small file whole, trims blanks from both ends and accepts what is left if it is one
// unbroken run of characters. Each failed check sets *error and returns false, and *token is
// written after the last check, so a failure leaves the caller's token as it was.
constexpr size_t kMaxTokenFileBytes = 8192;
}

bool readTokenFile(const std::string& path, std::string* token, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = "cannot read the token file " + path;
    return false;
  }
  std::string text;
  char buf[1024];
  size_t n = 0;
  // The text can pass the limit by at most one buffer, which bounds the memory for a huge file and
  // still lets the size check below see the excess.
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= kMaxTokenFileBytes)
    text.append(buf, n);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    *error = "cannot read the token file " + path;
    return false;
  }
  if (text.size() > kMaxTokenFileBytes) {
    *error = "the token file " + path + " is larger than 8 KiB; it should hold one token";
    return false;
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  if (begin == end) {
    *error = "the token file " + path + " is empty";
    return false;
  }
  for (size_t i = begin; i < end; ++i) {
    // Without the cast, bytes of 0x80 and above could be negative and fail the test for control
    // characters.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c <= 0x20 || c == 0x7f) {
      *error = "the token file " + path + " holds more than one token (a blank or control " +
               "character inside it)";
      return false;
    }
  }
  *token = text.substr(begin, end - begin);
  return true;
}

}  // namespace ludo_host
