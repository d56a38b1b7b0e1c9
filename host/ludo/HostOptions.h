// HostOptions: the command line of the desktop program. Parsing only: no file is touched.
// Depends on: nothing. Usage:
//   HostOptions o; std::string error; if (!parseHostOptions(argc, argv, &o, &error)) exit(2);
#pragma once

#include <string>

namespace ludo_host {

struct HostOptions {
  bool help = false;
  bool version = false;    // print the version and exit
  std::string screenshot;  // write the last frame here and exit
  double after = 0.0;      // seconds of virtual time before the screenshot
  bool afterGiven = false;
  std::string store;   // settings store file; empty: the user's data folder
  std::string assets;  // data-file folder; empty: the built-in default
  int width = 540;     // window size in pixels
  int height = 960;
  bool sizeGiven = false;
  bool match = false;       // go on from the main menu straight into a match
  bool fullscreen = false;  // start fullscreen (F11 or Alt+Return switch back and forth)
  std::string input;        // the input script to play (see InputScript.h); empty: none
  bool seedGiven = false;
  unsigned long seed = 0;  // the random generator's seed instead of the clock
  long monkey = 0;         // random input events to play (--monkey); 0: none
  bool storeLog = false;   // print a line before and after each write to the store (tests)
  std::string figures;     // the player's figures: a scripted tour, one line per frame to this file
  std::string graphUrl;    // the Graph API server's base URL (desktop Facebook login)
  std::string graphTokenFile;  // the file holding its access token (never the token itself)
  bool announce = false;       // print each announcement for a listening player (--announce)
  bool speak = false;          // say them through speech-dispatcher, when it is there (--speak)
  std::string server;          // the online server (ws://HOST:PORT); empty: stored, else default
  std::string joinCode;        // go straight into this room (--join CODE)
  bool create = false;         // go straight into a new room (--create)
  int seats = 4;               // the new room's seats (--seats N, 2 to 4)
  bool seatsGiven = false;
  bool recordedRoom = false;  // rooms are a stand-in replaying a recording (no network)
};

// false with a message naming the fault for an unknown option, a missing or bad value.
bool parseHostOptions(int argc, const char* const* argv, HostOptions* out, std::string* error);

// The game's version, as --version prints it.
const char* programVersion();

// The text --help prints.
std::string hostUsage(const std::string& program);

// Where the settings store lives by default: $XDG_DATA_HOME/ludo/settings.db, else
// $HOME/.local/share/ludo/settings.db; empty when neither variable is set.
std::string defaultStorePath(const char* xdgDataHome, const char* home);

}  // namespace ludo_host
