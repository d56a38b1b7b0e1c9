// WebHost: the game in a browser page. Reads the page's options from its address
// (?match, ?after=SECONDS, ?seed=N, ?size=WxH), opens the WebGL canvas with the context the game
// asks for, installs the web renderer, fonts, pictures, audio, input, alert dialog and the
// local-storage settings store into the director, launches the application object and hands
// the frame loop to the browser: one frame step per animation frame, through the same per-frame
// step as the desktop window. With ?after the page plays that much game time in fixed 1/60 s
// frames at once, draws the last one and holds it (the desktop's --screenshot run), once every
// data file is in. Screens past the main menu wait for the page's second data package
// (RestOfData).
// The page also carries a read-only probe for its tests (WebTestProbe).
// Depends on: engine (core, headless host, gl, web), app (AppEntry), host/common (FrameStep).
// Usage: the page's main() calls startWebGame(parseWebOptions(query)).
#pragma once

#include "host/web/WebOptions.h"

namespace ludo_host {

// 0 once the loop is handed to the browser; 1 when the canvas or the game cannot start.
int startWebGame(const WebOptions& options);

}  // namespace ludo_host
