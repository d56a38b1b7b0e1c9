// Draw: shared shapes and lettering.
#include "tools/assetgen/Draw.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/Font.h"

namespace assetgen {

namespace {
// Builds shapes and text on a cairo context that the caller owns. The path functions only append
// an outline, in coordinates where y grows downwards, and leave filling or stroking to the caller;
// the others paint at once and use up the path. Glossy bodies are layered from back to front: dark
// rim, shaded body, pale highlight. Text is measured and drawn through the same font setup, so a
// fitted size holds when drawn.
constexpr double kPi = 3.14159265358979323846;

// Needs a successful loadFont first: gameFont() is null until then, and cairo takes null as its
// default font. The settings stay on the context, so callers wrap this in save and restore.
void useGameFont(cairo_t* cr, double size) {
  cairo_set_font_face(cr, gameFont());
  cairo_set_font_size(cr, size);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  // Unrounded advances let text width grow in proportion to size, which fitTextSize relies on.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}
}  // namespace

void setColour(cairo_t* cr, const Rgb& c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Caps the radius at half the shorter side so opposite corners cannot overlap: 200 by 90 with r
  // = 60 gets 45.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  // cairo_arc draws a line from the current point to its start, so the four corners also produce
  // the straight sides; closing the path adds the top one.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void gradientRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r,
                         const Rgb& top, const Rgb& bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
  roundedRectPath(cr, x, y, w, h, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the local one.
  cairo_pattern_destroy(p);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Starts at the top and alternates outer and inner corners. With 5 points the step is 36
    // degrees: a tip at -90, a notch at -54, the next tip at -18.
    double a = rotation - kPi / 2 + i * kPi / points;
    double r = (i % 2 == 0) ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.05, cx - s * 1.05, cy - s * 1.05, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 1.05, cy - s * 1.05, cx + s * 1.3, cy + s * 0.05, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

void seatMarkPath(cairo_t* cr, int seat, double cx, double cy, double radius) {
  cairo_new_sub_path(cr);
  // The shapes are scaled separately: at radius 20 the dot has radius 17 and the square a
  // half-side of 15, whose corners reach about 21.
  switch (seatMark(seat)) {
    case SeatMark::Dot:
      cairo_arc(cr, cx, cy, radius * 0.85, 0, 2 * kPi);
      break;
    case SeatMark::Triangle:
      cairo_move_to(cr, cx, cy - radius);
      cairo_line_to(cr, cx + radius * 0.95, cy + radius * 0.7);
      cairo_line_to(cr, cx - radius * 0.95, cy + radius * 0.7);
      cairo_close_path(cr);
      break;
    case SeatMark::Square:
      cairo_rectangle(cr, cx - radius * 0.75, cy - radius * 0.75, radius * 1.5, radius * 1.5);
      break;
    case SeatMark::Diamond:
      cairo_move_to(cr, cx, cy - radius);
      cairo_line_to(cr, cx + radius * 0.85, cy);
      cairo_line_to(cr, cx, cy + radius);
      cairo_line_to(cr, cx - radius * 0.85, cy);
      cairo_close_path(cr);
      break;
  }
}

void crownPath(cairo_t* cr, double cx, double cy, double w, double h) {
  double l = cx - w / 2, r = cx + w / 2, t = cy - h / 2, b = cy + h / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, l, b);
  // The outer points lean out past `w` by 4% on each side: a crown 100 wide spans 108 at its
  // points.
  cairo_line_to(cr, l - w * 0.04, t + h * 0.18);
  cairo_line_to(cr, l + w * 0.27, t + h * 0.5);
  cairo_line_to(cr, cx, t);
  cairo_line_to(cr, r - w * 0.27, t + h * 0.5);
  cairo_line_to(cr, r + w * 0.04, t + h * 0.18);
  cairo_line_to(cr, r, b);
  cairo_close_path(cr);
}

void arrowPath(cairo_t* cr, double cx, double cy, double size, double angle) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  double s = size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, s, 0);
  cairo_line_to(cr, 0, -s * 0.9);
  cairo_line_to(cr, 0, -s * 0.4);
  cairo_line_to(cr, -s, -s * 0.4);
  cairo_line_to(cr, -s, s * 0.4);
  cairo_line_to(cr, 0, s * 0.4);
  cairo_line_to(cr, 0, s * 0.9);
  cairo_close_path(cr);
  // Points are transformed as they are added, so the arrow stays turned after the restore, while
  // the caller's later stroke keeps its own line width. Angle 0 points right and positive angles
  // turn clockwise.
  cairo_restore(cr);
}

double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth) {
  cairo_save(cr);
  useGameFont(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  // Empty text has no advance and keeps `size`, which also avoids dividing by zero. Otherwise size
  // scales with width: an advance of 400 at size 44 with a limit of 310 gives 34.1.
  if (e.x_advance <= maxWidth || e.x_advance <= 0) return size;
  return size * maxWidth / e.x_advance;
}

// Call with no pending path: cairo_save does not set the path aside, so leftovers would be painted
// along with the letters.
void drawText(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style) {
  cairo_save(cr);
  useGameFont(cr, style.size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  double left = style.align == Align::Centre ? x - e.x_advance / 2 : x;
  // Centre on the capital height so lower-case descenders do not push the line up.
  double baseline = cy + fe.ascent * 0.36;
  if (style.shadow) {
    cairo_move_to(cr, left + style.size * 0.05, baseline + style.size * 0.07);
    cairo_text_path(cr, text.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
  }
  cairo_move_to(cr, left, baseline);
  cairo_text_path(cr, text.c_str());
  if (style.outlineWidth > 0) {
    setColour(cr, style.outline);
    // Half of the stroke falls inside the letters and is covered by the fill painted afterwards,
    // so doubling the width leaves `outlineWidth` visible outside.
    cairo_set_line_width(cr, style.outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  setColour(cr, style.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread) {
  // Four faint layers overlap, darkest where all of them meet, at about 25% black, and fading
  // outwards. A spread of 8 grows them by 8, 6, 4 and 2. Draw this before the shape that casts it.
  for (int i = 4; i >= 1; --i) {
    double g = spread * i / 4;
    roundedRectPath(cr, x - g + spread * 0.3, y - g + spread * 0.6, w + 2 * g, h + 2 * g, r + g);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.07);
    cairo_fill(cr);
  }
}

void glossyBody(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base) {
  double rim = std::max(2.0, std::min(w, h) * 0.06);
  roundedRectPath(cr, x, y, w, h, r);
  setColour(cr, base.darker(0.45));
  cairo_fill(cr);
  gradientRoundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, r - rim, base.lighter(0.25),
                      base.darker(0.15));
  // The gloss: a pale band over the upper half.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y + rim, 0, y + h / 2);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
  // The band ends at mid-height, and its radius is often capped by roundedRectPath: a body 104
  // high with r = 52 asks for about 39.5 but gets 21.3.
  roundedRectPath(cr, x + rim * 2, y + rim * 1.5, w - 4 * rim, h / 2 - rim * 1.5, r - 2 * rim);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void glossyCircle(cairo_t* cr, double cx, double cy, double radius, const Rgb& base) {
  double rim = std::max(2.0, radius * 0.1);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  setColour(cr, base.darker(0.45));
  cairo_fill(cr);
  // The light centre sits up and to the left, so the shading darkens towards the lower right.
  cairo_pattern_t* body = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.35,
                                                      radius * 0.1, cx, cy, radius);
  Rgb hi = base.lighter(0.35), lo = base.darker(0.2);
  cairo_pattern_add_color_stop_rgb(body, 0, hi.r, hi.g, hi.b);
  cairo_pattern_add_color_stop_rgb(body, 1, lo.r, lo.g, lo.b);
  cairo_arc(cr, cx, cy, radius - rim, 0, 2 * kPi);
  cairo_set_source(cr, body);
  cairo_fill(cr);
  cairo_pattern_destroy(body);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - radius * 0.42);
  // Squashes a unit circle into a wide ellipse; the restore before the fill leaves the finished
  // path unchanged.
  cairo_scale(cr, radius * 0.62, radius * 0.36);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
  cairo_fill(cr);
}

}  // namespace assetgen
