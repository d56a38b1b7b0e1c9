// Fuzz target: the page's options parser (the part of its address after '?'). Any text gives
// options within the page's own limits: a canvas of 64 to 4096 pixels a side (or the default),
// a play-ahead time unset or of 0 to 3600 s, a seed that fits a long everywhere.
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "host/web/WebOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ludo_host::WebOptions o =
      ludo_host::parseWebOptions(std::string(reinterpret_cast<const char*>(data), size));
  const bool defaultSize = o.width == 540 && o.height == 960;
  if (!defaultSize && (o.width < 64 || o.height < 64 || o.width > 4096 || o.height > 4096))
    std::abort();
  if (o.after != -1 && !(o.after >= 0 && o.after <= 3600)) std::abort();
  if (o.seed > 2147483647UL || (!o.seedGiven && o.seed != 0)) std::abort();
  return 0;
}
