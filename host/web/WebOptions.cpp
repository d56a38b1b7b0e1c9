// WebOptions: see WebOptions.h.
#include "host/web/WebOptions.h"

#include <cstdlib>

namespace ludo_host {

namespace {

// A whole number of plain digits in [low, high]; false for anything else (signs, spaces, junk).
bool parseWhole(const std::string& text, unsigned long low, unsigned long high,
                unsigned long* out) {
  if (text.empty() || text.size() > 10) return false;
  unsigned long n = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') return false;
    n = n * 10 + static_cast<unsigned long>(ch - '0');
    if (n > high) return false;
  }
  if (n < low) return false;
  *out = n;
  return true;
}

bool parseSize(const std::string& text, int* w, int* h) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  unsigned long pw = 0, ph = 0;
  if (!parseWhole(text.substr(0, x), 64, 4096, &pw) ||
      !parseWhole(text.substr(x + 1), 64, 4096, &ph))
    return false;
  *w = static_cast<int>(pw);
  *h = static_cast<int>(ph);
  return true;
}

// A room code as a player may type it: six letters and digits, taken in upper case.
bool parseCode(const std::string& text, std::string* out) {
  if (text.size() != 6) return false;
  std::string code;
  for (const char ch : text) {
    if (ch >= 'a' && ch <= 'z') {
      code += static_cast<char>(ch - 'a' + 'A');
    } else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
      code += ch;
    } else {
      return false;
    }
  }
  *out = code;
  return true;
}

}  // namespace

WebOptions parseWebOptions(const std::string& query) {
  WebOptions options;
  size_t pos = query.empty() || query[0] != '?' ? 0 : 1;
  while (pos < query.size()) {
    size_t amp = query.find('&', pos);
    if (amp == std::string::npos) amp = query.size();
    const std::string item = query.substr(pos, amp - pos);
    const size_t eq = item.find('=');
    const std::string key = item.substr(0, eq);
    const std::string value = eq == std::string::npos ? "" : item.substr(eq + 1);
    if (key == "match") {
      options.match = true;
    } else if (key == "after") {
      char* end = nullptr;
      const double s = std::strtod(value.c_str(), &end);
      // NaN fails both comparisons; the text must be a number and nothing else.
      if (end && *end == '\0' && !value.empty() && value[0] != ' ' && s >= 0 && s <= 3600)
        options.after = s;
    } else if (key == "seed") {
      // The game's seed is a long: up to 2^31 - 1 fits it on every platform.
      unsigned long n = 0;
      if (parseWhole(value, 0, 2147483647UL, &n)) {
        options.seedGiven = true;
        options.seed = n;
      }
    } else if (key == "size") {
      options.sizeGiven = parseSize(value, &options.width, &options.height);
    } else if (key == "join") {
      parseCode(value, &options.join);
    } else if (key == "create") {
      unsigned long n = 0;
      if (value.empty() || parseWhole(value, 2, 4, &n)) {
        options.create = true;
        if (n) options.seats = static_cast<int>(n);
      }
    }
    pos = amp + 1;
  }
  if (!options.join.empty()) options.create = false;
  return options;
}

std::string roomServerFor(const std::string& origin) {
  std::string scheme;
  std::string rest;
  if (origin.rfind("http://", 0) == 0) {
    scheme = "ws://";
    rest = origin.substr(7);
  } else if (origin.rfind("https://", 0) == 0) {
    scheme = "wss://";
    rest = origin.substr(8);
  } else {
    return "";
  }
  // Only a host and a port: nothing that would end the address or start a path.
  if (rest.empty() || rest.size() > 255) return "";
  for (const char ch : rest) {
    const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                    (ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == ':' || ch == '[' ||
                    ch == ']';
    if (!ok) return "";
  }
  return scheme + rest;
}

}  // namespace ludo_host
