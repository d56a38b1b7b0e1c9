// BoardArt: the board pictures, their backings, the yard panels, the star and the yard slot.
//
// The board is painted from the rules' own cell tables: every track cell, home column cell and
// home cell is drawn centred on the point where the match stands a coin, with a small stand
// mark at that exact point. The two designs share the geometry and differ in colours only.
//
// Depends on rules/core/BoardTables.h, Draw.h. Usage: `Picture b = boardPicture(0);`
#include <algorithm>
#include <cmath>

#include "rules/core/BoardTables.h"
#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Draw.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kCell = 44;         // painted tile size; the cells are about 48 apart
constexpr double kHalfGrid = 24;     // half the distance between neighbouring cells
constexpr double kFrameMargin = 14;  // the wooden frame round the board square

// A board point (x, b) in picture pixels: b counts up from the bottom of the 1024-high frame.
double px(const ludo::BoardPoint& p) { return p.x; }
double py(const ludo::BoardPoint& p) { return kFrameHeight - p.b; }

struct BoardTheme {
  Rgb frame, frameDark, body, cell, cellEdge, heart, mark;
};

BoardTheme theme(int board) {
  if (board == 1) {
    return {rgb255(46, 52, 88),    rgb255(20, 22, 44),   rgb255(30, 34, 62),  rgb255(222, 228, 246),
            rgb255(120, 130, 176), rgb255(236, 84, 140), rgb255(90, 100, 150)};
  }
  return {tone::wood,           tone::woodDark,        rgb255(236, 220, 188),
          tone::cream,          rgb255(176, 146, 104), rgb255(222, 58, 92),
          rgb255(190, 170, 140)};
}

// The extent of the cross, taken from the outermost cells of the table.
struct Extent {
  double left, right, top, bottom;              // outer edges of the board square (pixels)
  double armLeft, armRight, armTop, armBottom;  // edges of the arms (pixels)
};

Extent extent() {
  using ludo::kTrackCells;
  Extent e{};
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& c : kTrackCells) {
    minX = std::min(minX, px(c));
    maxX = std::max(maxX, px(c));
    minY = std::min(minY, py(c));
    maxY = std::max(maxY, py(c));
  }
  e.left = minX - kHalfGrid;
  e.right = maxX + kHalfGrid;
  e.top = minY - kHalfGrid;
  e.bottom = maxY + kHalfGrid;
  // The vertical arm: the column of cells 6..10 on its left, 13..17 on its right.
  e.armLeft = px(kTrackCells[8]) - kHalfGrid;
  e.armRight = px(kTrackCells[15]) + kHalfGrid;
  // The horizontal arm: the row of cells 0..4 on top, 26..30 below.
  e.armTop = py(kTrackCells[2]) - kHalfGrid;
  e.armBottom = py(kTrackCells[28]) + kHalfGrid;
  return e;
}

void tile(cairo_t* cr, double cx, double cy, const Rgb& fill, const Rgb& edge) {
  roundedRectPath(cr, cx - kCell / 2, cy - kCell / 2, kCell, kCell, 7);
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  setColour(cr, edge);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

// The small ring that marks exactly where a coin stands on a cell.
void standMark(cairo_t* cr, double cx, double cy, const Rgb& c, double alpha = 0.8) {
  cairo_arc(cr, cx, cy, 7, 0, 2 * kPi);
  setColour(cr, c, alpha);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void yardCorner(cairo_t* cr, double x, double y, double w, double h, int seat,
                const BoardTheme& t) {
  Rgb c = seatColour(seat);
  roundedRectPath(cr, x + 3, y + 3, w - 6, h - 6, 16);
  setColour(cr, c);
  cairo_fill(cr);
  roundedRectPath(cr, x + 26, y + 26, w - 52, h - 52, 22);
  setColour(cr, t.cell.mix(c, 0.12));
  cairo_fill(cr);
}

}  // namespace

Picture boardPicture(int board) {
  using ludo::kHomeCells;
  using ludo::kStarCells;
  using ludo::kTrackCells;
  const BoardTheme t = theme(board);
  const Extent e = extent();
  Picture pic(kFrameWidth, kFrameHeight);
  cairo_t* cr = pic.cr();

  // Frame and body of the board square.
  const double m = kFrameMargin;
  dropShadow(cr, e.left - m, e.top - m, e.right - e.left + 2 * m, e.bottom - e.top + 2 * m, 26, 10);
  gradientRoundedRect(cr, e.left - m, e.top - m, e.right - e.left + 2 * m, e.bottom - e.top + 2 * m,
                      26, t.frame.lighter(0.15), t.frame.darker(0.2));
  roundedRectPath(cr, e.left - 4, e.top - 4, e.right - e.left + 8, e.bottom - e.top + 8, 14);
  setColour(cr, t.frameDark);
  cairo_fill(cr);
  roundedRectPath(cr, e.left, e.top, e.right - e.left, e.bottom - e.top, 10);
  setColour(cr, t.body);
  cairo_fill(cr);

  // Yards: seat 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
  yardCorner(cr, e.left, e.top, e.armLeft - e.left, e.armTop - e.top, 0, t);
  yardCorner(cr, e.armRight, e.top, e.right - e.armRight, e.armTop - e.top, 1, t);
  yardCorner(cr, e.armRight, e.armBottom, e.right - e.armRight, e.bottom - e.armBottom, 2, t);
  yardCorner(cr, e.left, e.armBottom, e.armLeft - e.left, e.bottom - e.armBottom, 3, t);

  // Home square: one triangle per seat, pointing at the centre, holding the seat's home cell.
  const double cx = (e.armLeft + e.armRight) / 2, cy = (e.armTop + e.armBottom) / 2;
  const double corners[4][2] = {{e.armLeft, e.armTop},
                                {e.armRight, e.armTop},
                                {e.armRight, e.armBottom},
                                {e.armLeft, e.armBottom}};
  // Seat 0's column comes in from the left edge, 1 from the top, 2 from the right, 3 from below.
  const int edgeStart[4] = {3, 0, 1, 2};
  for (int s = 0; s < 4; ++s) {
    const double* a = corners[edgeStart[s]];
    const double* b = corners[(edgeStart[s] + 1) % 4];
    cairo_move_to(cr, a[0], a[1]);
    cairo_line_to(cr, b[0], b[1]);
    cairo_line_to(cr, cx, cy);
    cairo_close_path(cr);
    setColour(cr, seatColour(s));
    cairo_fill_preserve(cr);
    setColour(cr, t.frameDark, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }

  // Home column lanes: a band in the seat colour from the arm's outer edge to the home square.
  for (int s = 0; s < 4; ++s) {
    const auto& first = kHomeCells[s][0];
    const auto& last = kHomeCells[s][4];
    double x0 = std::min(px(first), px(last)), x1 = std::max(px(first), px(last));
    double y0 = std::min(py(first), py(last)), y1 = std::max(py(first), py(last));
    const double h = kCell / 2 + 2;
    roundedRectPath(cr, x0 - h, y0 - h, x1 - x0 + 2 * h, y1 - y0 + 2 * h, 10);
    setColour(cr, seatColour(s).darker(0.15));
    cairo_fill(cr);
  }

  // Track cells, with start cells in their seat's colour and hearts on the safe cells.
  for (int cell = 0; cell < ludo::kTrackCellCount; ++cell) {
    const double x = px(kTrackCells[cell]), y = py(kTrackCells[cell]);
    const bool start = cell % 13 == 0;
    if (start) {
      const Rgb c = seatColour(cell / 13);
      tile(cr, x, y, c, c.darker(0.4));
      setColour(cr, {1, 1, 1}, 0.9);
      starPath(cr, x, y, 15, 6.5, 5);
      cairo_fill(cr);
    } else {
      tile(cr, x, y, t.cell, t.cellEdge);
    }
  }
  for (int star : kStarCells) {
    const double x = px(kTrackCells[star]), y = py(kTrackCells[star]);
    heartPath(cr, x, y + 1, 26);
    setColour(cr, t.heart);
    cairo_fill(cr);
  }
  // Entry arrows: each seat's last track cell points into its home column.
  for (int s = 0; s < 4; ++s) {
    const auto& from = kTrackCells[(13 * s + 50) % 52];
    const auto& into = kHomeCells[s][1];
    const double angle = std::atan2(py(into) - py(from), px(into) - px(from));
    setColour(cr, seatColour(s), 0.85);
    arrowPath(cr, px(from) - 10 * std::cos(angle), py(from) - 10 * std::sin(angle), 18, angle);
    cairo_fill(cr);
  }

  // Home column cells (drawn over the lane) and the home cells in the triangles.
  for (int s = 0; s < 4; ++s) {
    const Rgb c = seatColour(s);
    for (int i = 0; i < 5; ++i) {
      const double x = px(kHomeCells[s][i]), y = py(kHomeCells[s][i]);
      // The first column cell overlaps the entry cell, so it is drawn as a round cell that
      // leaves the entry cell's centre visible.
      if (i == 0) {
        cairo_arc(cr, x, y, 15, 0, 2 * kPi);
        setColour(cr, c.lighter(0.55));
        cairo_fill_preserve(cr);
        setColour(cr, c.darker(0.35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      } else {
        tile(cr, x, y, c.lighter(0.55), c.darker(0.35));
      }
    }
    const auto& home = kHomeCells[s][5];
    cairo_arc(cr, px(home), py(home), 19, 0, 2 * kPi);
    setColour(cr, c.lighter(0.45));
    cairo_fill_preserve(cr);
    setColour(cr, {1, 1, 1}, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // A gold star at the very centre, where the four home triangles meet.
  starPath(cr, cx, cy, 14, 6, 5);
  setColour(cr, tone::gold);
  cairo_fill_preserve(cr);
  setColour(cr, tone::goldDark);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);

  // Stand marks at every point where a coin stands.
  for (const auto& c : kTrackCells) standMark(cr, px(c), py(c), t.mark, 0.6);
  for (int s = 0; s < 4; ++s) {
    for (int i = 0; i < 6; ++i)
      standMark(cr, px(kHomeCells[s][i]), py(kHomeCells[s][i]), seatColour(s).darker(0.45));
  }
  return pic;
}

Picture yardPanelPicture(int board, int seat) {
  const BoardTheme t = theme(board);
  const Rgb c = seatColour(seat);
  Picture pic(300, 300);
  cairo_t* cr = pic.cr();
  gradientRoundedRect(cr, 4, 4, 292, 292, 34, c.lighter(0.2), c.darker(0.2));
  roundedRectPath(cr, 4, 4, 292, 292, 34);
  setColour(cr, c.darker(0.5));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The name band at the top: the game writes the seat's name 32 pixels below the top edge.
  roundedRectPath(cr, 30, 12, 240, 40, 20);
  setColour(cr, c.darker(0.45), 0.85);
  cairo_fill(cr);
  // The inner court where the coins wait (slots at +-50 about the centre).
  roundedRectPath(cr, 40, 60, 220, 220, 36);
  setColour(cr, t.cell.mix(c, 0.08));
  cairo_fill_preserve(cr);
  setColour(cr, c.darker(0.35));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  setColour(cr, c, 0.35);
  seatMarkPath(cr, seat, 150, 170, 26);
  cairo_fill(cr);
  return pic;
}

Picture yardSlotPicture() {
  Picture pic(88, 88);
  cairo_t* cr = pic.cr();
  cairo_arc(cr, 44, 44, 40, 0, 2 * kPi);
  cairo_pattern_t* p = cairo_pattern_create_radial(44, 40, 8, 44, 44, 40);
  cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.05);
  cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.32);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  return pic;
}

void writeBoardFiles(AssetFolder& out) {
  for (int board = 0; board < 2; ++board) {
    out.png("playAreaPath_" + std::to_string(board) + ".png", boardPicture(board));
    // The match tints this picture black: it is a dark mat 8 units wider than the board's
    // frame on every side (and never wider than the 768-unit screen).
    const Extent e = extent();
    const double frame = 2 * kFrameMargin + 16;
    Picture backing(static_cast<int>(std::min(768.0, e.right - e.left + frame)),
                    static_cast<int>(e.bottom - e.top + frame));
    cairo_t* cr = backing.cr();
    cairo_set_source_rgb(cr, 0.16, 0.14, 0.12);
    cairo_paint(cr);
    for (int i = 0; i < 12; ++i) {
      roundedRectPath(cr, i * 2.0, i * 2.0, backing.width() - i * 4.0, backing.height() - i * 4.0,
                      30);
      Rgb c = theme(board).frame.mix(theme(board).frameDark, i / 12.0);
      setColour(cr, c);
      cairo_fill(cr);
    }
    out.jpeg("boardBg_" + std::to_string(board) + ".jpg", backing);
    for (int seat = 0; seat < 4; ++seat) {
      out.png("port_" + std::to_string(board) + "_" + std::to_string(seat) + ".png",
              yardPanelPicture(board, seat));
    }
  }
  Picture star(48, 48);
  starPath(star.cr(), 24, 25, 22, 9.5, 5);
  setColour(star.cr(), tone::gold);
  cairo_fill_preserve(star.cr());
  setColour(star.cr(), tone::goldDark);
  cairo_set_line_width(star.cr(), 2);
  cairo_stroke(star.cr());
  out.png("star.png", star);
  out.png("blank.png", yardSlotPicture());
}

}  // namespace assetgen
