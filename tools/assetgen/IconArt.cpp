// IconArt: see IconArt.h.
#include "tools/assetgen/IconArt.h"

#include <cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Picture.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kUnit = 512;  // the icon is drawn on a 512-unit square, then scaled
constexpr int kThemeSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
}  // namespace

// Everything is drawn in 512-unit coordinates and scaled once, so the PNGs and the SVG share one
// drawing. The outer save and restore give the caller back its own scale and source.
void drawIcon(cairo_t* cr, double size) {
  cairo_save(cr);
  cairo_scale(cr, size / kUnit, size / kUnit);
  // The splash screen's ground: night blue, darker downwards, with faint rays from the middle.
  roundedRectPath(cr, 8, 8, kUnit - 16, kUnit - 16, 96);
  cairo_save(cr);
  // Clipping keeps the rays inside the rounded corners, and the preserved path is then filled with
  // the gradient. The inner restore lifts the clip before the tiles are drawn.
  cairo_clip_preserve(cr);
  cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, kUnit);
  const Rgb top = rgb255(44, 52, 130), bottom = rgb255(14, 14, 46);
  cairo_pattern_add_color_stop_rgb(ground, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(ground, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, ground);
  cairo_fill(cr);
  cairo_pattern_destroy(ground);
  for (int i = 0; i < 16; ++i) {
    // Rays start every 22.5 degrees and are 11.25 wide, so ray and gap are equal. Their length of
    // 512 exceeds the 362 from centre to corner, so their outer ends fall outside the clip.
    const double a0 = 2 * kPi * i / 16, a1 = a0 + kPi / 16;
    cairo_move_to(cr, kUnit / 2, kUnit / 2);
    cairo_line_to(cr, kUnit / 2 + kUnit * std::cos(a0), kUnit / 2 + kUnit * std::sin(a0));
    cairo_line_to(cr, kUnit / 2 + kUnit * std::cos(a1), kUnit / 2 + kUnit * std::sin(a1));
    cairo_close_path(cr);
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
  cairo_fill(cr);
  cairo_restore(cr);
  // The four seats' tiles, as the splash rings them round its title: red top left, then
  // clockwise green, yellow and blue, each with its seat's mark.
  const double tile = 176, gap = 24, radius = 40;
  // Centres the two-by-two block: (512 - 352 - 24) / 2 = 68, and the far edge lands at 444, again
  // 68 from the border.
  const double first = (kUnit - 2 * tile - gap) / 2;
  // Seats run clockwise but the loop goes row by row, so the bottom pair is swapped: i = 2 is the
  // bottom left tile at (68, 268) and takes seat 3.
  const int seatAt[4] = {0, 1, 3, 2};  // top left, top right, bottom left, bottom right
  for (int i = 0; i < 4; ++i) {
    const int seat = seatAt[i];
    const double x = first + (i % 2) * (tile + gap), y = first + (i / 2) * (tile + gap);
    glossyBody(cr, x, y, tile, tile, radius, seatColour(seat));
    seatMarkPath(cr, seat, x + tile / 2, y + tile / 2, tile * 0.26);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.92);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void writeIconFiles(AssetFolder& out) {
  Picture p(128, 128);
  drawIcon(p.cr(), 128);
  out.png("icon.png", p);
}

// A failed file is reported and remembered in ok, but the remaining sizes are still attempted.
bool writeIconTheme(const std::string& dir) {
  bool ok = true;
  for (int size : kThemeSizes) {
    const std::string folder =
        dir + "/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    // Passing an error code stops create_directories from throwing on a file system error; a
    // folder that could not be made shows up as a failed write below.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    Picture p(size, size);
    drawIcon(p.cr(), size);
    cairo_surface_flush(p.surface());
    const std::string file = folder + "/ludo.png";
    if (cairo_surface_write_to_png(p.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "ludo-assetgen: could not write %s\n", file.c_str());
      ok = false;
    }
  }
  const std::string folder = dir + "/hicolor/scalable/apps";
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  const std::string file = folder + "/ludo.svg";
  cairo_surface_t* svg = cairo_svg_surface_create(file.c_str(), kUnit, kUnit);
  cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(svg);
  drawIcon(cr, kUnit);
  cairo_destroy(cr);
  // Finishing the surface writes out the rest of the SVG, so the status is checked after this call
  // and before the surface is destroyed.
  cairo_surface_finish(svg);
  if (cairo_surface_status(svg) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "ludo-assetgen: could not write %s\n", file.c_str());
    ok = false;
  }
  cairo_surface_destroy(svg);
  return ok;
}

}  // namespace assetgen
