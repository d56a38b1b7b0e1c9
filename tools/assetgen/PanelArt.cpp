// PanelArt: titles, headings, boards and frames of the menus and the match overlays.
//
// Sizes follow the layouts that place them: the winners board holds rows at y 90 .. 501 and
// x 40 .. 410 with its crown at (110, 550); the search frame is 307 x 445 with a 287 x 425
// window 10 units in from its lower-left corner; the exit question has its two buttons on its
// bottom edge at a quarter and three quarters of its width.
//
// Depends on Draw.h. Usage: `writePanelFiles(folder);`
#include <cmath>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

Picture wordPicture(int w, int h, const std::string& text, double size, const Rgb& fill,
                    const Rgb& outline) {
  Picture pic(w, h);
  TextStyle st;
  st.size = fitTextSize(pic.cr(), text, size, w - 24);
  st.fill = fill;
  st.outline = outline;
  st.outlineWidth = std::max(3.0, st.size * 0.08);
  st.shadow = true;
  drawText(pic.cr(), text, w / 2.0, h / 2.0, st);
  return pic;
}

// A framed panel: dark rim, body gradient, a light inner line.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, const Rgb& body) {
  dropShadow(cr, x + 6, y + 6, w - 12, h - 12, r, 8);
  roundedRectPath(cr, x + 2, y + 2, w - 4, h - 4, r);
  setColour(cr, body.darker(0.55));
  cairo_fill(cr);
  gradientRoundedRect(cr, x + 9, y + 9, w - 18, h - 18, r - 7, body.lighter(0.18),
                      body.darker(0.12));
  roundedRectPath(cr, x + 15, y + 15, w - 30, h - 30, r - 12);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// A ribbon banner with a word, for the winner and loser tags.
Picture tagPicture(const std::string& word, const Rgb& base) {
  Picture pic(170, 52);
  cairo_t* cr = pic.cr();
  glossyBody(cr, 2, 2, 166, 48, 18, base);
  TextStyle st;
  st.size = fitTextSize(cr, word, 28, 140);
  st.fill = {1, 1, 1};
  st.outline = base.darker(0.55);
  st.outlineWidth = 2.5;
  drawText(cr, word, 85, 26, st);
  return pic;
}

// A question's panel: a gold title over two cream lines; the game puts its two buttons on the
// lower edge.
void questionPanel(AssetFolder& out, const char* file, const char* title, const char* line1,
                   const char* line2) {
  Picture p(560, 320);
  cairo_t* cr = p.cr();
  panel(cr, 0, 0, 560, 320, 40, tone::violet);
  TextStyle st;
  st.size = 50;
  st.fill = tone::gold;
  st.outlineWidth = 4;
  drawText(cr, title, 280, 90, st);
  st.size = 32;
  st.fill = tone::cream;
  st.outlineWidth = 2.5;
  drawText(cr, line1, 280, 160, st);
  drawText(cr, line2, 280, 202, st);
  out.png(file, p);
}

}  // namespace

void writePanelFiles(AssetFolder& out) {
  {
    // The game's title: a word in gold over four seat-coloured coins.
    Picture p(600, 220);
    cairo_t* cr = p.cr();
    for (int s = 0; s < 4; ++s) {
      const double x = 120 + s * 120;
      glossyCircle(cr, x, 178, 30, seatColour(s));
      seatMarkPath(cr, s, x, 178, 13);
      cairo_set_source_rgb(cr, 1, 1, 1);
      cairo_fill(cr);
    }
    TextStyle st;
    st.size = 130;
    st.fill = tone::gold;
    st.outline = tone::ink;
    st.outlineWidth = 8;
    st.shadow = true;
    drawText(cr, "LUDO", 300, 82, st);
    out.png("main-text.png", p);
  }
  out.png("play_mode.png", wordPicture(520, 80, "Choose Play Mode", 52, tone::cream, tone::violet));
  out.png("multiplayerText.png",
          wordPicture(520, 80, "Online Multiplayer", 52, tone::cream, tone::violet));
  out.png("congro.png", wordPicture(600, 100, "Congratulations!", 74, tone::gold, tone::ink));
  out.png("winner_text.png", tagPicture("WINNER", rgb255(64, 176, 72)));
  out.png("loser.png", tagPicture("LOSER", rgb255(200, 60, 60)));
  {
    // The winners board: four rows at y 501, 364, 227, 90 (from the bottom), 580 high so the
    // replay button below it stays clear of the last row.
    Picture p(520, 580);
    cairo_t* cr = p.cr();
    panel(cr, 0, 0, 520, 580, 36, rgb255(250, 226, 170));
    const int rows[4] = {501, 364, 227, 90};
    for (int k = 0; k < 4; ++k) {
      const double y = 580 - rows[k];
      roundedRectPath(cr, 22, y - 45, 476, 90, 22);
      setColour(cr, k % 2 == 0 ? rgb255(255, 244, 214) : rgb255(244, 230, 196));
      cairo_fill_preserve(cr);
      setColour(cr, tone::wood, 0.6);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      // The place number sits at x 40: a gold disc under it.
      cairo_arc(cr, 40, y, 24, 0, 2 * kPi);
      setColour(cr, tone::gold);
      cairo_fill_preserve(cr);
      setColour(cr, tone::goldDark);
      cairo_stroke(cr);
    }
    out.png("board.png", p);
  }
  {
    // The winner's laurel: it sits just above the first row's crown, open below so the
    // crown's points show through.
    Picture p(120, 50);
    cairo_t* cr = p.cr();
    for (int side = -1; side <= 1; side += 2) {
      for (int i = 0; i < 5; ++i) {
        const double a = kPi * (0.95 - i * 0.16);
        const double x = 60 + side * 50 * std::cos(a), y = 46 - 40 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, side * (kPi / 2 - a) + (side < 0 ? kPi : 0));
        cairo_scale(cr, 9, 4.5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColour(cr, tone::gold);
        cairo_fill_preserve(cr);
        setColour(cr, tone::goldDark);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
      }
    }
    starPath(cr, 60, 14, 13, 5.5, 5);
    setColour(cr, tone::gold);
    cairo_fill_preserve(cr);
    setColour(cr, tone::ink);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    out.png("win_taj.png", p);
  }
  questionPanel(out, "exit_popup.png", "Exit Game?", "Do you want to leave", "this match?");
  // The main menu's question about a saved match, in the exit question's look.
  questionPanel(out, "continue_popup.png", "Saved Match", "Continue the match",
                "you were playing?");
  {
    // Shown 1.2 times as high, so 500 becomes 600 and clears the title above it.
    Picture p(620, 500);
    panel(p.cr(), 0, 0, 620, 500, 44, rgb255(70, 40, 130));
    out.png("main-board.png", p);
  }
  {
    // Nine-slice background of the name entry: plain middle, rounded ends.
    Picture p(120, 65);
    cairo_t* cr = p.cr();
    roundedRectPath(cr, 2, 2, 116, 61, 24);
    setColour(cr, tone::ink, 0.85);
    cairo_fill_preserve(cr);
    setColour(cr, tone::gold);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    out.png("name-plate.png", p);
  }
  {
    // The search frame: a 10-unit rim round a 287 x 425 window.
    Picture p(307, 445);
    cairo_t* cr = p.cr();
    roundedRectPath(cr, 0, 0, 307, 445, 26);
    setColour(cr, tone::goldDark);
    cairo_fill(cr);
    gradientRoundedRect(cr, 3, 3, 301, 439, 24, tone::gold, tone::goldDark);
    roundedRectPath(cr, 10, 10, 287, 425, 20);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, 10, 0, 435);
    cairo_pattern_add_color_stop_rgb(inner, 0, 0.18, 0.16, 0.42);
    cairo_pattern_add_color_stop_rgb(inner, 1, 0.08, 0.07, 0.22);
    cairo_set_source(cr, inner);
    cairo_fill(cr);
    cairo_pattern_destroy(inner);
    out.png("searchBox.png", p);
  }
  {
    Picture p(150, 150);
    cairo_t* cr = p.cr();
    starPath(cr, 75, 75, 72, 52, 12);
    setColour(cr, rgb255(220, 40, 40));
    cairo_fill_preserve(cr);
    setColour(cr, tone::ink);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    glossyCircle(cr, 75, 75, 46, rgb255(240, 150, 20));
    TextStyle st;
    st.size = 52;
    st.fill = {1, 1, 1};
    st.outlineWidth = 4;
    drawText(cr, "VS", 75, 76, st);
    out.png("vs_logo.png", p);
  }
}

}  // namespace assetgen
