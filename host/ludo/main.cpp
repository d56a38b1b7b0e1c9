// ludo: the desktop program. Plays the role of the phone's host and engine glue: reads the
// command line, opens the window, installs the desktop backends and the settings store into the
// director, and runs the game's application object. See DesktopHost.h for the run itself.
// Usage: ludo [--screenshot FILE --after SECONDS] [--store FILE] [--assets DIR] [--size WxH]
//             [--match] [--input FILE] [--seed N] [--version]
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/ludo/DesktopHost.h"
#include "host/ludo/HostOptions.h"
#include "host/ludo/InputScript.h"

int main(int argc, char** argv) {
  ludo_host::HostOptions options;
  std::string error;
  if (!ludo_host::parseHostOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "ludo: %s\nTry 'ludo --help' for the options.\n", error.c_str());
    return 2;
  }
  if (options.version) {
    std::printf("ludo %s\n", ludo_host::programVersion());
    return 0;
  }
  if (options.help) {
    std::fputs(ludo_host::hostUsage("ludo").c_str(), stdout);
    return 0;
  }
  // A bad script is refused before anything runs.
  std::vector<ludo_host::InputStep> script;
  if (!options.input.empty() && !ludo_host::loadInputScript(options.input, &script, &error)) {
    std::fprintf(stderr, "ludo: %s\n", error.c_str());
    return 2;
  }
  return ludo_host::runDesktopGame(options, argc > 0 ? argv[0] : "", std::move(script));
}
