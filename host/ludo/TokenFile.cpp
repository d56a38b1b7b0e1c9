// TokenFile: see TokenFile.h.
#include "host/ludo/TokenFile.h"

#include "host/ludo/RegularFile.h"

namespace ludo_host {

namespace {
// Reads a small file, trims blanks at both ends and accepts the rest only as one unbroken token.
// *token is written only on success, *error only on failure.
constexpr size_t kMaxTokenFileBytes = 8192;
}

bool readTokenFile(const std::string& path, std::string* token, std::string* error) {
  std::string text;
  const FileRead read = readRegularFile(path, kMaxTokenFileBytes, &text);
  // Handled apart because its message names the limit; the reasons left for fileReadReason do not
  // use one, hence the 0 below.
  if (read == FileRead::TOO_LARGE) {
    *error = "the token file " + path + " is larger than 8 KiB; it should hold one token";
    return false;
  }
  if (read != FileRead::OK) {
    *error = "cannot read the token file " + path + ": it " + fileReadReason(read, 0);
    return false;
  }
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  // A file of nothing but blanks also ends here.
  if (begin == end) {
    *error = "the token file " + path + " is empty";
    return false;
  }
  for (size_t i = begin; i < end; ++i) {
    // Unsigned, so bytes from 0x80 up do not turn negative and count as control characters.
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
