// Font: the game's rounded bold font as a cairo font face, loaded once from the font file.
//
// Pictures with text are drawn with the same font file that the game ships, so their
// lettering matches the labels the game draws at run time.
//
// Depends on FreeType and cairo-ft. Usage: `loadFont(path); cairo_set_font_face(cr, gameFont());`
#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// Loads the font file; false when it cannot be read as a font.
bool loadFont(const std::string& path);
// The loaded game font; null before a successful loadFont.
cairo_font_face_t* gameFont();

}  // namespace assetgen
