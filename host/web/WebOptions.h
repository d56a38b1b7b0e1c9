// WebOptions: the page's options, read from its address: ?match (straight from the main menu
// into a match), ?after=SECONDS (play that much game time at once and hold the last frame),
// ?seed=N (the random generator's seed), ?size=WxH (the canvas's drawing pixels, fixed; without
// it they follow the window at the screen's density, see CanvasFit), ?join=CODE (straight into
// the online room of that code) or ?create[=SEATS] (straight to a new private room of 2 to 4
// seats, 4 unless told, as the desktop's --create). Online rooms are
// always reached at the page's own address (roomServerFor).
// Depends on: nothing. Usage:
//   WebOptions o = parseWebOptions("?match&seed=7");
#pragma once

#include <string>

namespace ludo_host {

struct WebOptions {
  bool match = false;      // straight from the main menu into a match
  double after = -1;       // >= 0: seconds of game time, then the frame is held
  bool seedGiven = false;  // the random generator's seed instead of the clock
  unsigned long seed = 0;
  bool sizeGiven = false;  // ?size: a fixed drawing buffer; else it follows the window
  int width = 540;         // canvas drawing buffer, pixels, with ?size
  int height = 960;
  std::string join;     // ?join=CODE: a room code, six letters and digits, upper case
  bool create = false;  // ?create: a new private room (?join wins when both are given)
  int seats = 4;        // ?create=N: the new room's seats, 2 to 4
};

// The options in a query string such as "?match&seed=7&after=2&size=432x768"; unknown or damaged
// entries are left at their defaults.
WebOptions parseWebOptions(const std::string& query);

// The room server's address for a page served from `origin` ("http://host:port" or "https://..."):
// the same host over ws:// or wss://; empty for any other origin (a file, say).
std::string roomServerFor(const std::string& origin);

}  // namespace ludo_host
