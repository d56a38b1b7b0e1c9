// WebIconArt: the page's icons for its web app manifest, from the game's own icon (IconArt):
// "icon-192.png" and "icon-512.png" as the launcher shows them, and "icon-maskable-512.png" for
// launchers that cut icons to their own shape: the icon inside the middle 80% (the part every
// shape keeps) on its night-blue ground, which fills the whole square.
//
// Depends on IconArt.h, cairo. Usage: writeWebIcons("build/web-icons");
#pragma once

#include <string>

namespace assetgen {

// The three PNGs into DIR (made if missing); false (and a message) when one cannot be written.
bool writeWebIcons(const std::string& dir);

}  // namespace assetgen
