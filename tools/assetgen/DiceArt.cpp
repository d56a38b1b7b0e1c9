// DiceArt: the die sprite sheet "dice_ss.png" and its frame list "dice_ss.plist".
//
// Four sets of nine frames, set d in the colour of the seat that throws it (seat 0 throws
// set 1, seat 1 set 2, seat 2 set 3, seat 3 set 0): frames 9d .. 9d + 5 are the faces 1 .. 6,
// 9d + 6 .. 9d + 8 three tumbling pictures. Frame n is named "dice00" followed by n.
//
// Depends on Draw.h, Plist.h. Usage: `writeDiceFiles(folder);`
#include <cmath>
#include <utility>
#include <vector>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/Plist.h"

namespace assetgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kFrame = 96;
constexpr int kColumns = 6;

// Pip positions on a unit face, -1..1.
void pips(int face, std::vector<std::pair<double, double>>& at) {
  const double o = 0.52;
  at.clear();
  if (face % 2 == 1) at.push_back({0, 0});
  if (face >= 2) {
    at.push_back({-o, -o});
    at.push_back({o, o});
  }
  if (face >= 4) {
    at.push_back({o, -o});
    at.push_back({-o, o});
  }
  if (face == 6) {
    at.push_back({-o, 0});
    at.push_back({o, 0});
  }
}

// One die centred in the frame at (x0, y0), rotated, showing `face`.
void drawDie(cairo_t* cr, double x0, double y0, const Rgb& colour, int face, double angle,
             double scale) {
  const double half = 38 * scale;
  cairo_save(cr);
  cairo_translate(cr, x0 + kFrame / 2.0, y0 + kFrame / 2.0);
  cairo_rotate(cr, angle);
  roundedRectPath(cr, -half + 2, -half + 4, 2 * half, 2 * half, 16 * scale);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  glossyBody(cr, -half, -half, 2 * half, 2 * half, 16 * scale, colour);
  std::vector<std::pair<double, double>> at;
  pips(face, at);
  for (const auto& p : at) {
    const double r = 7.2 * scale;
    cairo_arc(cr, p.first * half * 0.92, p.second * half * 0.92, r, 0, 2 * kPi);
    setColour(cr, {1, 1, 1});
    cairo_fill_preserve(cr);
    setColour(cr, colour.darker(0.6));
    cairo_set_line_width(cr, 1.6 * scale);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

}  // namespace

void writeDiceFiles(AssetFolder& out) {
  const int rows = (36 + kColumns - 1) / kColumns;
  Picture sheet(kColumns * kFrame, rows * kFrame);
  Plist plist;
  plist.open("frames");
  for (int n = 0; n < 36; ++n) {
    const int set = n / 9, k = n % 9;
    const Rgb colour = seatColour(seatOfDieSet(set));
    const double x0 = (n % kColumns) * kFrame, y0 = (n / kColumns) * kFrame;
    cairo_t* cr = sheet.cr();
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, kFrame, kFrame);
    cairo_clip(cr);
    if (k < 6) {
      drawDie(cr, x0, y0, colour, k + 1, 0, 1.0);
    } else {
      // Tumbling: turned, slightly smaller, with motion arcs behind it.
      const double angles[3] = {0.42, 0.95, -0.5};
      const int faces[3] = {3, 5, 2};
      const double a = angles[k - 6];
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, x0 + kFrame / 2.0, y0 + kFrame / 2.0, 40 + i * 3.0, a + kPi * 0.7 + i * 0.3,
                  a + kPi * 1.1 + i * 0.3);
        setColour(cr, colour.lighter(0.3), 0.6 - i * 0.15);
        cairo_stroke(cr);
      }
      drawDie(cr, x0, y0, colour, faces[k - 6], a, 0.86);
    }
    cairo_restore(cr);
    plist.open("dice00" + std::to_string(n));
    plist.string("frame", "{{" + std::to_string(static_cast<int>(x0)) + "," +
                              std::to_string(static_cast<int>(y0)) + "},{" +
                              std::to_string(kFrame) + "," + std::to_string(kFrame) + "}}");
    plist.close();
  }
  plist.close();
  plist.open("metadata");
  plist.string("textureFileName", "dice_ss.png");
  plist.string("size",
               "{" + std::to_string(sheet.width()) + "," + std::to_string(sheet.height()) + "}");
  plist.close();
  out.png("dice_ss.png", sheet);
  out.bytes("dice_ss.plist", plist.text());
}

}  // namespace assetgen
