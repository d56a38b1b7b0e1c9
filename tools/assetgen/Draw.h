// Draw: the shapes, glosses and lettering that every kind of artwork shares.
//
// Text is drawn as filled outlines of the game font with hinting switched off, so the result
// is the same on every machine with the same libraries.
//
// Depends on cairo, Palette.h, Font.h. Usage: `glossyBody(cr, 0, 0, 200, 80, 30, tone::gold);`
#pragma once

#include <cairo.h>

#include <string>

#include "tools/assetgen/Palette.h"

namespace assetgen {

void setColour(cairo_t* cr, const Rgb& c, double alpha = 1.0);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
// A rounded rectangle filled with a vertical gradient from `top` to `bottom`.
void gradientRoundedRect(cairo_t* cr, double x, double y, double w, double h, double r,
                         const Rgb& top, const Rgb& bottom);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0);
void heartPath(cairo_t* cr, double cx, double cy, double size);
// The seat's mark (dot, triangle, square, diamond) of the given radius.
void seatMarkPath(cairo_t* cr, int seat, double cx, double cy, double radius);
// A three-pointed crown whose base is centred on (cx, cy + h/2).
void crownPath(cairo_t* cr, double cx, double cy, double w, double h);
void arrowPath(cairo_t* cr, double cx, double cy, double size, double angle);

enum class Align { Left, Centre };
struct TextStyle {
  double size = 32;
  Rgb fill = tone::cream;
  Rgb outline = tone::ink;
  double outlineWidth = 0;  // 0: no outline
  bool shadow = false;
  Align align = Align::Centre;
};
// One line of text centred vertically on cy, centred on (or starting at) x.
void drawText(cairo_t* cr, const std::string& text, double x, double cy, const TextStyle& style);
// The largest size up to `size` at which the text fits `maxWidth`.
double fitTextSize(cairo_t* cr, const std::string& text, double size, double maxWidth);

// A glossy game button body: rounded rectangle in `base` with a light top and a dark rim.
void glossyBody(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& base);
void glossyCircle(cairo_t* cr, double cx, double cy, double radius, const Rgb& base);
// A soft dark shadow under a rounded rectangle.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread);

}  // namespace assetgen
