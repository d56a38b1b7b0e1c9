// BackgroundArt: the full-screen JPEG pictures: "BG_2.jpg" (match and overlays), "bg.jpg"
// (main menu) and "lbox.jpg" (splash).
//
// They are 768 wide and 1792 high, so they still cover the tallest phone screens (21:9, whose
// visible design height is 1792; the game centres them).
//
// Depends on Draw.h. Usage: `writeBackgroundFiles(folder);`
#include <cmath>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Random.h"

namespace assetgen {

namespace {
// Paints three tall pictures in layers, back to front, and hands each to the folder as a JPEG. The
// gradient goes first because it covers the whole canvas with opaque colour, and the vignette goes
// last so that it darkens everything beneath it. Between them come the rays, then either scattered
// shapes or the splash's tiles and text.
constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 768, kH = 1792;

void verticalGradient(cairo_t* cr, const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

// Each wedge spans half of its step, so light and gap are equally wide: 24 rays give 7.5 degrees
// of each. The 2000-pixel sides run past the farthest corner, about 1210 away for the highest
// centre used here.
void rays(cairo_t* cr, double cx, double cy, int count, double alpha) {
  for (int i = 0; i < count; ++i) {
    const double a0 = 2 * kPi * i / count, a1 = a0 + kPi / count;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 2000 * std::cos(a0), cy + 2000 * std::sin(a0));
    cairo_line_to(cr, cx + 2000 * std::cos(a1), cy + 2000 * std::sin(a1));
    cairo_close_path(cr);
  }
  // All wedges form one path filled once, so the alpha does not build up where they meet.
  cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  cairo_fill(cr);
}

// Faint coins and dice scattered over the picture.
void scatter(cairo_t* cr, uint32_t seed, int count, double alpha) {
  Random rnd(seed);
  for (int i = 0; i < count; ++i) {
    // The order of the draws fixes the picture: one more or one fewer next() shifts every later
    // shape. A draw of 0.5 gives a radius of 27, or seat 2.
    const double x = rnd.next() * kW, y = rnd.next() * kH, r = 14 + rnd.next() * 26;
    const int seat = static_cast<int>(rnd.next() * 4);
    if (rnd.next() < 0.5) {
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      setColour(cr, seatColour(seat), alpha);
      cairo_fill(cr);
      seatMarkPath(cr, seat, x, y, r * 0.45);
      cairo_set_source_rgba(cr, 1, 1, 1, alpha);
      cairo_fill(cr);
    } else {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_rotate(cr, rnd.next() * kPi);
      roundedRectPath(cr, -r, -r, 2 * r, 2 * r, r * 0.3);
      cairo_set_source_rgba(cr, 1, 1, 1, alpha * 0.8);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  }
}

void vignette(cairo_t* cr) {
  // Clear within 448 pixels of the centre, then darker outwards. The corners, about 975 away,
  // reach an alpha near 0.26, not the full 0.45.
  cairo_pattern_t* p =
      cairo_pattern_create_radial(kW / 2.0, kH / 2.0, kH * 0.25, kW / 2.0, kH / 2.0, kH * 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.45);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
}

}  // namespace

void writeBackgroundFiles(AssetFolder& out) {
  {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    verticalGradient(cr, rgb255(40, 60, 140), rgb255(22, 20, 70));
    rays(cr, kW / 2.0, kH / 2.0, 24, 0.035);
    scatter(cr, 7, 46, 0.1);
    vignette(cr);
    out.jpeg("BG_2.jpg", p);
  }
  {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    verticalGradient(cr, rgb255(120, 46, 160), rgb255(40, 16, 80));
    rays(cr, kW / 2.0, kH * 0.36, 20, 0.06);
    scatter(cr, 11, 60, 0.14);
    vignette(cr);
    out.jpeg("bg.jpg", p);
  }
  {
    Picture p(kW, kH);
    cairo_t* cr = p.cr();
    verticalGradient(cr, rgb255(30, 36, 96), rgb255(12, 12, 40));
    rays(cr, kW / 2.0, kH / 2.0, 28, 0.05);
    // Four coloured tiles in a ring, like the board's yards, round the title.
    for (int s = 0; s < 4; ++s) {
      // Starts at the upper left and goes clockwise, as y grows downwards. Seat 0 is centred near
      // (278, 750), and neighbouring centres lie 212 apart, leaving 52 between the 160-wide tiles.
      const double a = kPi / 4 + s * kPi / 2 - kPi;
      const double x = kW / 2.0 + 150 * std::cos(a), y = kH / 2.0 - 40 + 150 * std::sin(a);
      glossyBody(cr, x - 80, y - 80, 160, 160, 32, seatColour(s));
      seatMarkPath(cr, s, x, y, 40);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
      cairo_fill(cr);
    }
    TextStyle title;
    title.size = 150;
    title.fill = tone::gold;
    title.outline = tone::ink;
    title.outlineWidth = 9;
    title.shadow = true;
    // Shares the ring's centre and is drawn after the tiles, so it lies over them; the line below
    // sits at y 1096, past their lower edge near 1042.
    drawText(cr, "LUDO", kW / 2.0, kH / 2.0 - 40, title);
    TextStyle sub;
    sub.size = 40;
    sub.fill = tone::cream;
    sub.outlineWidth = 4;
    drawText(cr, "roll, race and capture", kW / 2.0, kH / 2.0 + 200, sub);
    vignette(cr);
    out.jpeg("lbox.jpg", p);
  }
}

}  // namespace assetgen
