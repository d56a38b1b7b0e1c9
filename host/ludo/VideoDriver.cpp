// VideoDriver: see VideoDriver.h.
#include "host/ludo/VideoDriver.h"

#include <strings.h>

#include <string>

namespace ludo_host {

bool isUnseenFallback(const char* current, const char* asked) {
  if (!current) return false;
  if (strcasecmp(current, "offscreen") != 0 && strcasecmp(current, "dummy") != 0) return false;
  const std::string list = asked ? asked : "";
  size_t start = 0;
  // The bound includes the list's size so the last name is compared too: in "x11,dummy" the names
  // start at 0 and 4, then start becomes 10, past the size of 9.
  while (start <= list.size()) {
    size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    if (strcasecmp(list.substr(start, end - start).c_str(), current) == 0) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace ludo_host
