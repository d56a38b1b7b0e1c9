// IconArt: the game's icon, the splash screen's four seat tiles on its night-blue ground. It is
// drawn once, as vectors, and written as a scalable SVG and as PNGs at the icon theme's usual
// sizes (for the desktop's launcher), and as "icon.png" in the data folder (the desktop
// program puts it on its window).
//
// Depends on cairo (with its SVG surface), Draw.h, AssetFolder.h. Usage:
//   writeIconFiles(folder); writeIconTheme("build/icons");
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/AssetFolder.h"

namespace assetgen {

// The icon drawn into a size × size square at the origin.
void drawIcon(cairo_t* cr, double size);
// "icon.png" (128 x 128) into the data folder.
void writeIconFiles(AssetFolder& out);
// DIR/hicolor/NxN/apps/ludo.png for the usual sizes and DIR/hicolor/scalable/apps/ludo.svg;
// false (and a message) when a file cannot be written.
bool writeIconTheme(const std::string& dir);

}  // namespace assetgen
