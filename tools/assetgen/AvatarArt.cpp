// AvatarArt: the six guest pictures "player_ico_1.png" .. "player_ico_6.png" and one portrait
// "<name>.jpg" for every entry of the full-name pool in the game's names file.
//
// The names come from the same file the game embeds, parsed by the game's own parser, so every
// name the game can draw has its picture. Each portrait's look (colours, hair, glasses) is a
// fixed function of the name, so the pictures never change between runs.
//
// Depends on Draw.h, match/OpponentNames.h. Usage: `writeAvatarFiles(folder, namesFile);`
#include <cmath>
#include <fstream>
#include <sstream>

#include "match/OpponentNames.h"
#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;

struct Look {
  Rgb background, skin, hair, shirt;
  int hairStyle;  // 0 short, 1 long, 2 bun, 3 cap
  bool glasses;
};

uint32_t hashOf(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

Look lookOf(uint32_t h) {
  static const Rgb backgrounds[] = {
      rgb255(90, 160, 230), rgb255(240, 150, 80),  rgb255(120, 200, 140), rgb255(200, 110, 200),
      rgb255(250, 200, 80), rgb255(110, 120, 220), rgb255(230, 100, 110), rgb255(80, 190, 190)};
  static const Rgb skins[] = {rgb255(255, 220, 185), rgb255(236, 188, 150), rgb255(198, 146, 106),
                              rgb255(150, 102, 70), rgb255(110, 74, 50)};
  static const Rgb hairs[] = {rgb255(40, 28, 20), rgb255(90, 56, 30), rgb255(20, 20, 24),
                              rgb255(170, 110, 50), rgb255(120, 120, 130)};
  static const Rgb shirts[] = {rgb255(226, 50, 56),  rgb255(46, 170, 80),  rgb255(40, 110, 214),
                               rgb255(247, 186, 22), rgb255(120, 60, 160), rgb255(40, 40, 50)};
  Look l;
  l.background = backgrounds[h % 8];
  l.skin = skins[(h >> 3) % 5];
  l.hair = hairs[(h >> 6) % 5];
  l.shirt = shirts[(h >> 9) % 6];
  l.hairStyle = static_cast<int>((h >> 12) % 4);
  l.glasses = ((h >> 14) % 3) == 0;
  return l;
}

// A head-and-shoulders portrait filling w x h.
void portrait(cairo_t* cr, double w, double h, const Look& l) {
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, 0, h);
  const Rgb top = l.background.lighter(0.3), bottom = l.background.darker(0.15);
  cairo_pattern_add_color_stop_rgb(bg, 0, top.r, top.g, top.b);
  cairo_pattern_add_color_stop_rgb(bg, 1, bottom.r, bottom.g, bottom.b);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);

  const double u = std::min(w, h) / 200.0;  // drawn for a 200-unit square, centred
  const double cx = w / 2, base = h;
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_scale(cr, u, u);
  // Shoulders.
  cairo_move_to(cr, -90, 0);
  cairo_curve_to(cr, -90, -50, -60, -68, 0, -68);
  cairo_curve_to(cr, 60, -68, 90, -50, 90, 0);
  cairo_close_path(cr);
  setColour(cr, l.shirt);
  cairo_fill(cr);
  cairo_rectangle(cr, -14, -80, 28, 20);
  setColour(cr, l.skin.darker(0.1));
  cairo_fill(cr);
  // Long hair behind the head.
  if (l.hairStyle == 1) {
    roundedRectPath(cr, -50, -160, 100, 110, 40);
    setColour(cr, l.hair);
    cairo_fill(cr);
  }
  // Head.
  cairo_save(cr);
  cairo_translate(cr, 0, -118);
  cairo_scale(cr, 40, 46);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
  setColour(cr, l.skin);
  cairo_fill(cr);
  // Hair on top.
  setColour(cr, l.hair);
  if (l.hairStyle == 3) {
    cairo_arc(cr, 0, -134, 42, kPi, 2 * kPi);
    cairo_close_path(cr);
    setColour(cr, l.shirt.darker(0.2));
    cairo_fill(cr);
    roundedRectPath(cr, -8, -140, 62, 10, 5);
    cairo_fill(cr);
  } else {
    cairo_arc(cr, 0, -128, 42, kPi * 1.02, kPi * 1.98);
    cairo_curve_to(cr, 30, -150, -10, -140, -41, -124);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (l.hairStyle == 2) {
      cairo_arc(cr, 0, -172, 16, 0, 2 * kPi);
      cairo_fill(cr);
    }
  }
  // Eyes, smile, glasses.
  setColour(cr, tone::ink);
  cairo_arc(cr, -15, -116, 4.5, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, 15, -116, 4.5, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_arc(cr, 0, -102, 14, kPi * 0.2, kPi * 0.8);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  if (l.glasses) {
    cairo_arc(cr, -15, -116, 11, 0, 2 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 15, -116, 11, 0, 2 * kPi);
    cairo_move_to(cr, -4, -116);
    cairo_line_to(cr, 4, -116);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

std::string initials(const std::string& name) {
  std::string r;
  bool take = true;
  for (char c : name) {
    if (c == ' ' || c == '-') {
      take = true;
    } else if (take) {
      r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      take = false;
    }
  }
  return r.substr(0, 2);
}

}  // namespace

bool writeAvatarFiles(AssetFolder& out, const std::string& namesFile) {
  // Guest pictures: 280 x 340, so one fills the search reel's window across, leaves room for
  // the name under it in the user's frame and, shown at half size and 1.2 times as high,
  // fits the guest screen's frame.
  for (int i = 1; i <= 6; ++i) {
    Picture p(280, 340);
    cairo_t* cr = p.cr();
    portrait(cr, 280, 340, lookOf(hashOf("guest" + std::to_string(i)) + static_cast<uint32_t>(i)));
    roundedRectPath(cr, 3, 3, 274, 334, 24);
    setColour(cr, {1, 1, 1}, 0.85);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    out.png("player_ico_" + std::to_string(i) + ".png", p);
  }

  std::ifstream in(namesFile, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  const ludo::NamePools pools = ludo::parseNamePools(text.str());
  if (pools.full.empty()) return false;
  for (const std::string& name : pools.full) {
    Picture p(200, 200);
    cairo_t* cr = p.cr();
    portrait(cr, 200, 200, lookOf(hashOf(name)));
    // The initials on a badge, so two look-alike portraits still differ.
    roundedRectPath(cr, 132, 8, 60, 34, 12);
    setColour(cr, tone::ink, 0.7);
    cairo_fill(cr);
    TextStyle st;
    st.size = 22;
    st.fill = {1, 1, 1};
    drawText(cr, initials(name), 162, 25, st);
    out.jpeg(name + ".jpg", p);
  }
  return true;
}

}  // namespace assetgen
