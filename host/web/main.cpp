// The browser page's program: reads the page's address for its options and starts the game;
// main returns at once and the browser drives the frames from then on.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "host/web/WebHost.h"

int main() {
  // clang-format off
  char* query = reinterpret_cast<char*>(EM_ASM_INT({
    var q = (typeof location !== 'undefined') ? location.search : "";
    var n = lengthBytesUTF8(q) + 1;
    var p = _malloc(n);
    stringToUTF8(q, p, n);
    return p;
  }));
  // clang-format on
  const std::string text = query ? query : "";
  std::free(query);
  const int status = ludo_host::startWebGame(ludo_host::parseWebOptions(text));
  if (status != 0) EM_ASM({ Module.ludoFailed = true; });
  return status;
}
