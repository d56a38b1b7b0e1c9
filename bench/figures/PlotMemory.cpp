// figures_plot: draws the memory curve of a figures run as a small PNG: the game's resident
// memory over game time, the bare window's as a dashed line and the goal (bare + 32 MB) as a
// dotted one, and (given) the same window drawing one textured quad as a dash-dotted one.
// Depends on: cairo. Usage: figures_plot OUT.png SERIES BARE_KB [QUAD_KB]
//   SERIES: lines "<game seconds> <resident kB> [more columns]"
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 720, kHeight = 360;
constexpr double kLeft = 60, kRight = 20, kTop = 44, kBottom = 45;
constexpr double kGoalMb = 32;

struct Point {
  double seconds, mb;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: figures_plot OUT.png SERIES BARE_KB [QUAD_KB]\n");
    return 2;
  }
  std::vector<Point> points;
  if (std::FILE* f = std::fopen(argv[2], "r")) {
    // One line a sample: game seconds, resident kB, and whatever columns follow.
    char line[256];
    double s = 0, kb = 0;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "%lf %lf", &s, &kb) == 2) points.push_back({s, kb / 1024});
    }
    std::fclose(f);
  }
  const double bare = std::atof(argv[3]) / 1024;
  const double quad = argc > 4 ? std::atof(argv[4]) / 1024 : 0;
  if (points.empty() || bare <= 0) {
    std::fprintf(stderr, "figures_plot: no points in %s or no bare-window figure\n", argv[2]);
    return 1;
  }
  double maxSeconds = points.back().seconds, maxMb = bare + kGoalMb;
  for (const Point& p : points) maxMb = std::max(maxMb, p.mb);
  maxMb = (static_cast<int>(maxMb / 20) + 1) * 20.0;
  const double plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
  auto x = [&](double s) { return kLeft + s / maxSeconds * plotW; };
  auto y = [&](double mb) { return kTop + plotH - mb / maxMb * plotH; };

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  // Axes with a grid every 20 MB and every 5 minutes.
  cairo_set_line_width(cr, 1);
  for (double mb = 0; mb <= maxMb + 1e-9; mb += 20) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, kLeft, y(mb));
    cairo_line_to(cr, kLeft + plotW, y(mb));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, 8, y(mb) + 4);
    cairo_show_text(cr, (std::to_string(static_cast<int>(mb)) + " MB").c_str());
  }
  for (double s = 0; s <= maxSeconds + 1e-9; s += 300) {
    cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
    cairo_move_to(cr, x(s), kTop);
    cairo_line_to(cr, x(s), kTop + plotH);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_move_to(cr, x(s) - 8, kTop + plotH + 16);
    cairo_show_text(cr, (std::to_string(static_cast<int>(s / 60)) + " min").c_str());
  }
  cairo_move_to(cr, kLeft, kTop + plotH + 36);
  cairo_show_text(cr, "game time");
  // The bare window (dashed) and the goal above it (dotted).
  const double dash[] = {6, 4}, dot[] = {2, 3};
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, kLeft, y(bare));
  cairo_line_to(cr, kLeft + plotW, y(bare));
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.8, 0.3, 0.1);
  cairo_set_dash(cr, dot, 2, 0);
  cairo_move_to(cr, kLeft, y(bare + kGoalMb));
  cairo_line_to(cr, kLeft + plotW, y(bare + kGoalMb));
  cairo_stroke(cr);
  if (quad > 0) {
    const double dashDot[] = {8, 3, 2, 3};
    cairo_set_source_rgb(cr, 0.15, 0.55, 0.25);
    cairo_set_dash(cr, dashDot, 4, 0);
    cairo_move_to(cr, kLeft, y(quad));
    cairo_line_to(cr, kLeft + plotW, y(quad));
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  // The game.
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
  cairo_set_line_width(cr, 1.6);
  cairo_move_to(cr, x(points[0].seconds), y(points[0].mb));
  for (const Point& p : points) cairo_line_to(cr, x(p.seconds), y(p.mb));
  cairo_stroke(cr);
  // The legend.
  cairo_set_font_size(cr, 12);
  cairo_set_source_rgb(cr, 0.1, 0.3, 0.8);
  cairo_move_to(cr, kLeft, 18);
  cairo_show_text(cr, "ludo, resident memory");
  cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
  cairo_move_to(cr, kLeft + 170, 18);
  cairo_show_text(cr, "bare SDL2 + GL ES window (dashed)");
  cairo_set_source_rgb(cr, 0.8, 0.3, 0.1);
  cairo_move_to(cr, kLeft + 400, 18);
  cairo_show_text(cr, "goal: bare + 32 MB (dotted)");
  if (quad > 0) {
    cairo_set_source_rgb(cr, 0.15, 0.55, 0.25);
    cairo_move_to(cr, kLeft + 170, 34);
    cairo_show_text(cr, "the same window drawing one textured quad (dash-dot)");
  }
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[1]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "figures_plot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
