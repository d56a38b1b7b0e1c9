// PieceArt: the coins and the crowns of the four seats.
//
// Coins differ by more than colour: each seat's coin carries its mark (dot, triangle, square,
// diamond) in white, and the crowns carry the same mark on their band.
//
// Depends on Draw.h, Palette.h. Usage: `writePieceFiles(folder);`
#include <cmath>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

Picture crownPicture(int seat, int w, int h) {
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  const double cw = w * 0.8, ch = h * 0.62;
  const double cx = w / 2.0, cy = h * 0.44;
  crownPath(cr, cx, cy, cw, ch);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - ch / 2, 0, cy + ch / 2);
  cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.9, 0.45);
  cairo_pattern_add_color_stop_rgb(p, 1, tone::goldDark.r, tone::goldDark.g, tone::goldDark.b);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColour(cr, tone::ink);
  cairo_set_line_width(cr, std::max(2.0, w * 0.025));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // Balls on the three points.
  const double tips[3][2] = {{cx - cw / 2 - cw * 0.04, cy - ch / 2 + ch * 0.18},
                             {cx, cy - ch / 2},
                             {cx + cw / 2 + cw * 0.04, cy - ch / 2 + ch * 0.18}};
  for (const auto& t : tips) {
    cairo_arc(cr, t[0], t[1], w * 0.045, 0, 2 * kPi);
    setColour(cr, tone::gold);
    cairo_fill_preserve(cr);
    setColour(cr, tone::ink);
    cairo_set_line_width(cr, std::max(1.5, w * 0.015));
    cairo_stroke(cr);
  }
  // The band in the seat's colour with its mark.
  const double bandH = h * 0.22, bandY = cy + ch / 2 - bandH * 0.2;
  roundedRectPath(cr, cx - cw / 2 - w * 0.02, bandY, cw + w * 0.04, bandH, bandH * 0.35);
  setColour(cr, seatColour(seat));
  cairo_fill_preserve(cr);
  setColour(cr, tone::ink);
  cairo_set_line_width(cr, std::max(2.0, w * 0.02));
  cairo_stroke(cr);
  seatMarkPath(cr, seat, cx, bandY + bandH / 2, bandH * 0.36);
  setColour(cr, {1, 1, 1});
  cairo_fill(cr);
  return pic;
}
}  // namespace

Picture coinPicture(int seat) {
  const Rgb c = seatColour(seat);
  Picture pic(84, 84);
  cairo_t* cr = pic.cr();
  // Shadow, white rim, coloured body, mark.
  cairo_arc(cr, 43, 45, 39, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  cairo_arc(cr, 42, 42, 39, 0, 2 * kPi);
  setColour(cr, c.darker(0.55));
  cairo_fill(cr);
  cairo_arc(cr, 42, 42, 36, 0, 2 * kPi);
  setColour(cr, {1, 1, 1});
  cairo_fill(cr);
  glossyCircle(cr, 42, 42, 30, c);
  seatMarkPath(cr, seat, 42, 43, 15);
  setColour(cr, {1, 1, 1});
  cairo_fill_preserve(cr);
  setColour(cr, c.darker(0.5));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return pic;
}

void writePieceFiles(AssetFolder& out) {
  for (int seat = 0; seat < 4; ++seat) {
    const std::string n = std::to_string(seat);
    out.png("piece_" + n + ".png", coinPicture(seat));
    out.png("king_" + n + ".png", crownPicture(seat, 90, 76));
    out.png("big_king_" + n + ".png", crownPicture(seat, 170, 144));
  }
}

}  // namespace assetgen
