// WebOptions: the page's options, read from its address: ?match (straight from the main menu
// into a match), ?after=SECONDS (play that much game time at once and hold the last frame),
// ?seed=N (the random generator's seed), ?size=WxH (the canvas's drawing pixels, fixed; without
// it they follow the window at the screen's density, see CanvasFit).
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
};

// The options in a query string such as "?match&seed=7&after=2&size=432x768"; unknown or damaged
// entries are left at their defaults.
WebOptions parseWebOptions(const std::string& query);

}  // namespace ludo_host
