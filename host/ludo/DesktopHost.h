// DesktopHost: one run of the game on the desktop. Opens the window with the context the game
// asks for, installs the SDL renderer, text measurer, image decoder, message box and audio (or
// the recording audio when no device opens) and the SQLite settings store into the director,
// launches the application object, then feeds frames: real frame times in a window, or fixed
// 1/60 s frames as fast as possible for a screenshot or an input script.
// Depends on: engine (core, headless host, store, sdl, ui), app (AppEntry). Usage:
//   return runDesktopGame(options, argv[0]);
#pragma once

#include <string>
#include <vector>

#include "host/ludo/HostOptions.h"
#include "host/ludo/InputScript.h"

namespace ludo_host {

// The exit status of the program: 0 after a normal end or a written screenshot, 1 when the
// window, the store, the screenshot or a shot of the script cannot be made. `script` holds the
// steps of --input, read beforehand.
int runDesktopGame(const HostOptions& options, const std::string& argv0,
                   std::vector<InputStep> script = {});

}  // namespace ludo_host
