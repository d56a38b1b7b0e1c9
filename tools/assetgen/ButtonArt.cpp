// ButtonArt: the image buttons of every screen.
//
// Round buttons carry a white icon drawn from paths; wide buttons carry their word in the
// game font. Normal and pressed states use the same picture (the game dims the pressed one).
//
// Depends on Draw.h. Usage: `writeButtonFiles(folder);`
#include <cmath>
#include <functional>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {
// Angles here are radians, and since y grows downwards on these pictures, cairo_arc turns
// clockwise on screen as the angle rises.
constexpr double kPi = 3.14159265358979323846;

const Rgb kOrange = rgb255(246, 132, 30);
const Rgb kGreen = rgb255(64, 176, 72);
const Rgb kRed = rgb255(218, 52, 52);
const Rgb kBlue = rgb255(48, 110, 220);
const Rgb kFacebook = rgb255(59, 89, 152);
const Rgb kPurple = rgb255(136, 70, 200);

void white(cairo_t* cr) { cairo_set_source_rgb(cr, 1, 1, 1); }

void strokeWhite(cairo_t* cr, double width) {
  white(cr);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// A round button of `size` with an icon drawn by `icon` in a 100-unit box centred on 0.
Picture roundButton(int size, const Rgb& base, const std::function<void(cairo_t*)>& icon) {
  Picture pic(size, size);
  cairo_t* cr = pic.cr();
  // The radius stops 3 pixels short of the edge, so a 110-pixel button gets a disc of radius 52.
  glossyCircle(cr, size / 2.0, size / 2.0, size / 2.0 - 3, base);
  cairo_save(cr);
  cairo_translate(cr, size / 2.0, size / 2.0);
  // At size 110 one icon unit is one pixel; at 84 it is about 0.76. The same icon coordinates
  // therefore keep their proportion to the disc at both sizes.
  cairo_scale(cr, size / 110.0, size / 110.0);
  icon(cr);
  cairo_restore(cr);
  return pic;
}

// A pill-shaped button with its word centred. textOffset reserves room on the left for a badge: it
// narrows the space for the word and moves its centre right by half as much. With w 400 and offset
// 60 the word may be 290 wide and is centred on 230, so its right limit stays at 375, 25 short of
// the edge.
Picture wideButton(int w, int h, const Rgb& base, const std::string& word, double size,
                   double textOffset = 0) {
  Picture pic(w, h);
  cairo_t* cr = pic.cr();
  // A corner radius of half the body's height makes the ends half circles: h 110 gives a body 104
  // high with radius 52.
  glossyBody(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0, base);
  TextStyle st;
  // The given size is only an upper limit; a long word is set smaller to fit.
  st.size = fitTextSize(cr, word, size, w - 50 - textOffset);
  st.fill = {1, 1, 1};
  st.outline = base.darker(0.55);
  st.outlineWidth = 3;
  st.shadow = true;
  drawText(cr, word, w / 2.0 + textOffset / 2, h / 2.0, st);
  return pic;
}

// The loudspeaker shared by the sound-on and sound-off icons. Its fill leaves no current point
// behind, so the caller's next arc starts cleanly instead of being joined to the speaker by a
// line.
void speaker(cairo_t* cr) {
  cairo_move_to(cr, -30, -11);
  cairo_line_to(cr, -16, -11);
  cairo_line_to(cr, 2, -27);
  cairo_line_to(cr, 2, 27);
  cairo_line_to(cr, -16, 11);
  cairo_line_to(cr, -30, 11);
  cairo_close_path(cr);
  white(cr);
  cairo_fill(cr);
}

}  // namespace

void writeButtonFiles(AssetFolder& out) {
  out.png("back.png", roundButton(110, kOrange, [](cairo_t* cr) {
            arrowPath(cr, 0, 0, 58, kPi);
            white(cr);
            cairo_fill(cr);
          }));
  out.png("sound_1.png", roundButton(110, kGreen, [](cairo_t* cr) {
            speaker(cr);
            // Each wave spans 0.8 radians either side of the x axis, so it opens to the right. The
            // waves are stroked one by one because a second arc added to the same path would be
            // linked to the end of the first.
            cairo_arc(cr, 4, 0, 14, -0.8, 0.8);
            strokeWhite(cr, 5);
            cairo_arc(cr, 4, 0, 26, -0.8, 0.8);
            strokeWhite(cr, 5);
          }));
  out.png("sound_0.png", roundButton(110, rgb255(140, 140, 150), [](cairo_t* cr) {
            speaker(cr);
            cairo_move_to(cr, 12, -12);
            cairo_line_to(cr, 30, 12);
            cairo_move_to(cr, 30, -12);
            cairo_line_to(cr, 12, 12);
            strokeWhite(cr, 6);
          }));
  out.png("home.png", roundButton(110, kBlue, [](cairo_t* cr) {
            cairo_move_to(cr, 0, -30);
            cairo_line_to(cr, 32, -2);
            cairo_line_to(cr, 22, -2);
            cairo_line_to(cr, 22, 28);
            cairo_line_to(cr, 7, 28);
            // The doorway is a notch in the outline, 14 wide and 18 high, so the button's own
            // colour shows through it.
            cairo_line_to(cr, 7, 10);
            cairo_line_to(cr, -7, 10);
            cairo_line_to(cr, -7, 28);
            cairo_line_to(cr, -22, 28);
            cairo_line_to(cr, -22, -2);
            cairo_line_to(cr, -32, -2);
            cairo_close_path(cr);
            white(cr);
            cairo_fill(cr);
          }));
  out.png("replay.png", roundButton(110, kGreen, [](cairo_t* cr) {
            // Runs clockwise from -63 to 261 degrees, leaving a 36-degree gap near the top. The
            // arrowhead is placed beside the end at -63 degrees, about (11, -21).
            cairo_arc(cr, 0, 0, 24, -kPi * 0.35, kPi * 1.45);
            strokeWhite(cr, 9);
            arrowPath(cr, 18, -22, 26, kPi * 0.15);
            white(cr);
            cairo_fill(cr);
          }));
  out.png("rate_star.png", roundButton(110, rgb255(240, 170, 20), [](cairo_t* cr) {
            starPath(cr, 0, 3, 32, 14, 5);
            white(cr);
            cairo_fill(cr);
          }));
  out.png("share.png", roundButton(110, kPurple, [](cairo_t* cr) {
            const double pts[3][2] = {{18, -20}, {-18, 0}, {18, 20}};
            cairo_move_to(cr, pts[0][0], pts[0][1]);
            cairo_line_to(cr, pts[1][0], pts[1][1]);
            cairo_line_to(cr, pts[2][0], pts[2][1]);
            strokeWhite(cr, 5);
            // The discs go over the line's ends and bend. Filling each one inside the loop keeps
            // the arcs from being connected into one larger shape.
            for (const auto& p : pts) {
              cairo_arc(cr, p[0], p[1], 10, 0, 2 * kPi);
              white(cr);
              cairo_fill(cr);
            }
          }));
  out.png("more.png", roundButton(110, kRed, [](cairo_t* cr) {
            for (int i = 0; i < 4; ++i) {
              // The column is i % 2 and the row i / 2. A step of 26 with squares of 22 leaves gaps
              // of 4, and the block spans -24 to 24 on both axes, centred on the button.
              roundedRectPath(cr, (i % 2) * 26 - 24, (i / 2) * 26 - 24, 22, 22, 5);
            }
            white(cr);
            cairo_fill(cr);
          }));
  out.png("play.png", wideButton(360, 110, kGreen, "PLAY", 56));
  out.png("multiplayer.png", wideButton(360, 110, kBlue, "MULTIPLAYER", 44));
  out.png("play_rule.png", wideButton(220, 90, kGreen, "PLAY", 46));
  out.png("ok.png", wideButton(200, 90, kOrange, "OK", 48));
  out.png("play_as_guest.png", wideButton(400, 110, kOrange, "Play as Guest", 42));
  // Online play with friends: the main menu's entry and the buttons of its screen.
  out.png("friends.png", wideButton(360, 90, kOrange, "PLAY WITH FRIENDS", 30));
  out.png("create_room.png", wideButton(400, 100, kGreen, "Create room", 42));
  out.png("join_room.png", wideButton(220, 90, kBlue, "Join", 42));
  out.png("quick_match.png", wideButton(400, 100, kOrange, "Quick match", 42));
  out.png("start_room.png", wideButton(300, 100, kGreen, "Start", 48));
  out.png("copy_code.png", wideButton(200, 80, kBlue, "Copy", 38));
  {
    // The badge is painted on top of the finished button, in pixels rather than icon units. Its
    // square covers y 27 to 83, centred on the button's middle at 55.
    Picture fb = wideButton(400, 110, kFacebook, "Facebook", 42, 60);
    cairo_t* cr = fb.cr();
    roundedRectPath(cr, 40, 27, 56, 56, 12);
    white(cr);
    cairo_fill(cr);
    TextStyle f;
    f.size = 52;
    // The letter takes the button's base colour, so it reads as cut out of the white square.
    f.fill = kFacebook;
    drawText(cr, "f", 70, 60, f);
    out.png("facebook.png", fb);
  }
  out.png("right_btn.png", roundButton(84, kGreen, [](cairo_t* cr) {
            cairo_move_to(cr, -26, 2);
            cairo_line_to(cr, -8, 20);
            cairo_line_to(cr, 26, -18);
            strokeWhite(cr, 12);
          }));
  out.png("wrong_btn.png", roundButton(84, kRed, [](cairo_t* cr) {
            cairo_move_to(cr, -20, -20);
            cairo_line_to(cr, 20, 20);
            // A second move_to starts a separate line, so one stroke draws both bars without
            // joining them.
            cairo_move_to(cr, 20, -20);
            cairo_line_to(cr, -20, 20);
            strokeWhite(cr, 12);
          }));
  {
    // Points left; the game mirrors it for the "next" button.
    Picture p(56, 72);
    cairo_t* cr = p.cr();
    cairo_move_to(cr, 6, 36);
    cairo_line_to(cr, 48, 6);
    cairo_line_to(cr, 48, 66);
    cairo_close_path(cr);
    setColour(cr, tone::gold);
    // Keeps the triangle's path for the outline stroke below; a plain fill would discard it.
    cairo_fill_preserve(cr);
    setColour(cr, tone::ink);
    cairo_set_line_width(cr, 4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    out.png("nxt_prv_btn.png", p);
  }
}

}  // namespace assetgen
