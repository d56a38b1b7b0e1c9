// WebIconArt: see WebIconArt.h.
#include "tools/assetgen/WebIconArt.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/assetgen/IconArt.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Picture.h"

namespace assetgen {

namespace {

// Draws the game icon at two plain sizes, then once more, shrunk and centred, over an opaque
// gradient for the maskable version. All three go through writePng(), and one failed write makes
// the result false without stopping the others.
constexpr double kSafeZone = 0.8;  // of a maskable icon's side, kept by every launcher's shape

bool writePng(const Picture& p, const std::string& file) {
  cairo_surface_flush(p.surface());
  if (cairo_surface_write_to_png(p.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS) return true;
  std::fprintf(stderr, "ludo-assetgen: could not write %s\n", file.c_str());
  return false;
}

}  // namespace

bool writeWebIcons(const std::string& dir) {
  std::error_code made;
  // With an error_code this reports failure without throwing; a directory that could not be made
  // then shows up as failed writes below.
  std::filesystem::create_directories(dir, made);
  bool ok = true;
  for (int size : {192, 512}) {
    Picture p(size, size);
    drawIcon(p.cr(), size);
    ok = writePng(p, dir + "/icon-" + std::to_string(size) + ".png") && ok;
  }
  constexpr int kMaskable = 512;
  Picture p(kMaskable, kMaskable);
  cairo_t* cr = p.cr();
  // The icon's own ground, darker downwards, over the whole square.
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, kMaskable);
  const Rgb top = rgb255(44, 52, 130), bottom = rgb255(14, 14, 46);
  cairo_pattern_add_color_stop_rgb(ground, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(ground, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, ground);
  cairo_paint(cr);
  cairo_pattern_destroy(ground);
  // 512 * 0.8 gives 409.6, so the translation below leaves a margin of 51.2 on every side.
  const double inner = kMaskable * kSafeZone;
  cairo_save(cr);
  cairo_translate(cr, (kMaskable - inner) / 2, (kMaskable - inner) / 2);
  drawIcon(cr, inner);
  cairo_restore(cr);
  ok = writePng(p, dir + "/icon-maskable-512.png") && ok;
  return ok;
}

}  // namespace assetgen
