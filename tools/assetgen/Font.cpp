// Font: keeps one FreeType face of the game font alive for the whole run.
#include "tools/assetgen/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace assetgen {

namespace {
FT_Library library = nullptr;
FT_Face face = nullptr;
cairo_font_face_t* cairoFace = nullptr;
}  // namespace

bool loadFont(const std::string& path) {
  if (cairoFace != nullptr) return true;
  if (library == nullptr && FT_Init_FreeType(&library) != 0) return false;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
    face = nullptr;
    return false;
  }
  cairo_font_face_t* created = cairo_ft_font_face_create_for_ft_face(face, 0);
  if (cairo_font_face_status(created) != CAIRO_STATUS_SUCCESS) {
    cairo_font_face_destroy(created);
    return false;
  }
  cairoFace = created;
  return true;
}

cairo_font_face_t* gameFont() { return cairoFace; }

}  // namespace assetgen
