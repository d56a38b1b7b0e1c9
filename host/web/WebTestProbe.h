// WebTestProbe: a read-only look into the running page for its browser tests, so a test can
// find where to press the mouse without the game doing anything for it: which screen is up,
// the on-canvas rectangle of a visible named node (a menu button, the name box, the speed
// slider), and in a match whose turn it is, whether the die takes a tap, where the die and the
// current seat's movable coins are, whether the match is over and where the winners list's
// home button is. Nothing here changes the game; the clicks still come through the page's input.
// Rectangles are fractions of the canvas (0..1, origin top left), so a test scales them to the
// canvas's box on the page.
// Depends on: engine/core (Director, GLView, nodes), app (GameController), rules (GamePlay).
// Usage: installWebTestProbe() once the game runs; the page then has
//   Module.ludoTestProbe(name) -> {screen, node, match}   (see the .cpp for the fields)
#pragma once

namespace ludo_host {

// Puts Module.ludoTestProbe on the page.
void installWebTestProbe();

}  // namespace ludo_host

// The probe's answer as JSON text, valid until the next call (the page's script calls it).
extern "C" const char* ludo_test_probe(const char* nodeName);
