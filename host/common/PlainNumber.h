// PlainNumber: the one test every number on a host's command line or in an input script passes
// first: plain decimal digits with at most one point, no blanks, sign, exponent, hex or words
// such as "inf", so " 2", "0x10" and "1e3" are refused before strtod/strtol could take them.
// Depends on nothing. Usage: if (!isPlainDecimal(text)) return false; v = std::strtod(...);
#pragma once

#include <string>

namespace ludo_host {

inline bool isPlainDecimal(const std::string& text) {
  int digits = 0, points = 0;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

}  // namespace ludo_host
