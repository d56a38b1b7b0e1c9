// SetupArt: the pictures of the game setup screen: seat pickers, board thumbnails, headings,
// the speed slider, the number boxes and the rule bars.
//
// Seat pickers show the seat's colour and mark with the mode's icon (a person, a computer,
// or an empty seat); the thumbnails are the two boards themselves, scaled down.
//
// Depends on Draw.h, rules/core/BoardTables.h (through boardPicture). Usage: `writeSetupFiles(f);`
#include <cmath>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

void personIcon(cairo_t* cr, double cx, double cy) {
  cairo_arc(cr, cx, cy - 14, 13, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_move_to(cr, cx - 25, cy + 26);
  cairo_curve_to(cr, cx - 25, cy + 2, cx - 14, cy - 1, cx, cy - 1);
  cairo_curve_to(cr, cx + 14, cy - 1, cx + 25, cy + 2, cx + 25, cy + 26);
  cairo_close_path(cr);
  cairo_fill(cr);
}

void computerIcon(cairo_t* cr, double cx, double cy) {
  roundedRectPath(cr, cx - 27, cy - 24, 54, 36, 5);
  cairo_fill(cr);
  cairo_rectangle(cr, cx - 6, cy + 12, 12, 8);
  cairo_fill(cr);
  roundedRectPath(cr, cx - 18, cy + 19, 36, 7, 3);
  cairo_fill(cr);
}

Picture seatPicker(int seat, int mode) {
  Picture pic(110, 110);
  cairo_t* cr = pic.cr();
  const Rgb base = mode == 2 ? seatColour(seat).mix({0.55, 0.55, 0.58}, 0.75) : seatColour(seat);
  glossyBody(cr, 3, 3, 104, 104, 24, base);
  cairo_set_source_rgb(cr, 1, 1, 1);
  if (mode == 0) {
    personIcon(cr, 55, 50);
  } else if (mode == 1) {
    computerIcon(cr, 55, 48);
  } else {
    cairo_arc(cr, 55, 48, 22, 0, 2 * kPi);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, 40, 63);
    cairo_line_to(cr, 70, 33);
    cairo_stroke(cr);
  }
  // The seat's mark in the upper-right corner and the mode's word along the bottom.
  seatMarkPath(cr, seat, 88, 22, 10);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_fill(cr);
  const char* words[3] = {"Human", "CPU", "None"};
  TextStyle st;
  st.size = 18;
  st.fill = {1, 1, 1};
  st.outline = base.darker(0.6);
  st.outlineWidth = 2;
  drawText(cr, words[mode], 55, 89, st);
  return pic;
}

Picture heading(int w, const std::string& text) {
  Picture pic(w, 60);
  TextStyle st;
  st.size = fitTextSize(pic.cr(), text, 40, w - 24);
  st.fill = tone::gold;
  st.outline = tone::ink;
  st.outlineWidth = 3.5;
  st.shadow = true;
  st.align = Align::Left;
  // The game anchors these at their middle-left, 5 units left of the content edge.
  drawText(pic.cr(), text, 18, 30, st);
  return pic;
}

Picture thumbnail(int board) {
  Picture full = boardPicture(board);
  Picture pic(180, 180);
  cairo_t* cr = pic.cr();
  // The board square spans about x 12 .. 756 and y 134 .. 882 of the 768 x 1024 picture.
  const double side = 750, s = 172 / side;
  cairo_translate(cr, 4, 4);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, full.surface(), -(768 - side) / 2, -(1024 - side) / 2 - 4);
  cairo_paint(cr);
  return pic;
}

Picture bar(const Rgb& top, const Rgb& bottom, bool groove) {
  Picture pic(380, 30);
  cairo_t* cr = pic.cr();
  roundedRectPath(cr, 1, 1, 378, 28, 14);
  setColour(cr, tone::ink);
  cairo_fill(cr);
  gradientRoundedRect(cr, 4, 4, 372, 22, 11, top, bottom);
  if (groove) {
    roundedRectPath(cr, 8, 7, 364, 6, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
  }
  return pic;
}

}  // namespace

void writeSetupFiles(AssetFolder& out) {
  for (int seat = 0; seat < 4; ++seat) {
    for (int mode = 0; mode < 3; ++mode) {
      out.png("playerselection_" + std::to_string(seat) + "_" + std::to_string(mode) + ".png",
              seatPicker(seat, mode));
    }
  }
  out.png("boardset_th_1.png", thumbnail(0));
  out.png("boardset_th_2.png", thumbnail(1));
  out.png("coin-speed.png", heading(300, "Coin Speed"));
  out.png("start-coin.png", heading(240, "Start Coin"));
  out.png("number-of-coin.png", heading(300, "No. of Coins"));
  out.png("computer-level.png", heading(300, "Computer"));
  out.png("main-bar.png", bar(rgb255(70, 60, 110), rgb255(40, 34, 70), true));
  out.png("bar-dot.png", bar(tone::gold.lighter(0.3), tone::goldDark, false));
  {
    Picture p(56, 56);
    glossyCircle(p.cr(), 28, 28, 25, seatColour(0));
    seatMarkPath(p.cr(), 0, 28, 29, 10);
    cairo_set_source_rgb(p.cr(), 1, 1, 1);
    cairo_fill(p.cr());
    out.png("bar-coin.png", p);
  }
  {
    // The number box; the game writes the digit over its centre.
    Picture p(90, 90);
    cairo_t* cr = p.cr();
    glossyBody(cr, 3, 3, 84, 84, 18, rgb255(110, 70, 190));
    out.png("start-coin-boxxx.png", p);
  }
  {
    // The highlight of the chosen box: a gold ring with a pale fill.
    Picture p(90, 90);
    cairo_t* cr = p.cr();
    roundedRectPath(cr, 4, 4, 82, 82, 18);
    setColour(cr, tone::gold, 0.95);
    cairo_fill(cr);
    roundedRectPath(cr, 10, 10, 70, 70, 13);
    setColour(cr, tone::cream);
    cairo_fill(cr);
    out.png("start-coin-box.png", p);
  }
  {
    // The level boxes: wide enough for a word, in the number box's look, and their highlight.
    Picture box(124, 76);
    glossyBody(box.cr(), 3, 3, 118, 70, 18, rgb255(110, 70, 190));
    out.png("level-box.png", box);
    Picture on(124, 76);
    cairo_t* cr = on.cr();
    roundedRectPath(cr, 4, 4, 116, 68, 18);
    setColour(cr, tone::gold, 0.95);
    cairo_fill(cr);
    roundedRectPath(cr, 10, 10, 104, 56, 13);
    setColour(cr, tone::cream);
    cairo_fill(cr);
    out.png("level-box-on.png", on);
  }
  for (int i = 0; i < 2; ++i) {
    Picture p(760, 86);
    cairo_t* cr = p.cr();
    const Rgb base = i == 0 ? rgb255(76, 48, 140) : rgb255(56, 40, 110);
    gradientRoundedRect(cr, 2, 4, 756, 78, 22, base.lighter(0.12), base.darker(0.1));
    // Diagonal stripes give the rows their striped look.
    cairo_save(cr);
    roundedRectPath(cr, 2, 4, 756, 78, 22);
    cairo_clip(cr);
    for (int x = -100; x < 800; x += 36) {
      cairo_move_to(cr, x, 86);
      cairo_line_to(cr, x + 18, 86);
      cairo_line_to(cr, x + 58, 0);
      cairo_line_to(cr, x + 40, 0);
      cairo_close_path(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRectPath(cr, 2, 4, 756, 78, 22);
    setColour(cr, tone::gold, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.png("rulebar_" + std::to_string(i) + ".png", p);
  }
}

}  // namespace assetgen
