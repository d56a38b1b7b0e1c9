// ludo-gallery-sheet: one PNG showing several screenshots side by side, each scaled to the
// same width with its file name (without ".png") beneath, in the order given. The same files
// give the same sheet, byte for byte.
// Depends on cairo. Usage:
//   ludo-gallery-sheet [--columns N] [--width PIXELS] OUT.png IN.png...
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pixels between cells and around the edge of the sheet; kLabel is the height of the caption strip
// under each picture.
constexpr int kGap = 12;
constexpr int kLabel = 26;

std::string labelOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The match is case-sensitive, and a file called just ".png" keeps its name rather than getting
  // an empty label.
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
    name.resize(name.size() - 4);
  return name;
}

// Takes a whole decimal number within low..high and leaves *out alone otherwise. "12x" and an
// empty text are refused, and a number too big for long is clamped by strtol and then fails the
// range test.
bool parseCount(const char* text, int low, int high, int* out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < low || v > high) return false;
  *out = static_cast<int>(v);
  return true;
}

int usage() {
  std::fprintf(stderr,
               "usage: ludo-gallery-sheet [--columns N] [--width PIXELS] OUT.png IN.png...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int columns = 5, width = 160;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given last, without its value, falls through to the '-' branch and prints the
    // usage.
    if (a == "--columns" && i + 1 < argc) {
      if (!parseCount(argv[++i], 1, 50, &columns)) return usage();
    } else if (a == "--width" && i + 1 < argc) {
      if (!parseCount(argv[++i], 16, 2000, &width)) return usage();
    } else if (!a.empty() && a[0] == '-') {
      return usage();
    } else {
      files.push_back(a);
    }
  }
  // The first plain argument is the output, so at least one input must follow it.
  if (files.size() < 2) return usage();
  const std::string out = files.front();
  files.erase(files.begin());

  std::vector<cairo_surface_t*> shots;
  int tallest = 0;
  for (const std::string& f : files) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(f.c_str());
    // Cairo returns an error surface rather than null, so the status has to be tested and the
    // surface still destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "ludo-gallery-sheet: cannot read %s\n", f.c_str());
      cairo_surface_destroy(s);
      for (cairo_surface_t* t : shots) cairo_surface_destroy(t);
      return 1;
    }
    const double scale = static_cast<double>(width) / cairo_image_surface_get_width(s);
    // Every picture is loaded before drawing because the tallest one sets the row height. Rounding
    // up keeps the last pixel row inside the cell: 1080x1921 at width 160 needs 284.6, so 285.
    tallest =
        std::max(tallest, static_cast<int>(std::ceil(cairo_image_surface_get_height(s) * scale)));
    shots.push_back(s);
  }
  const int count = static_cast<int>(shots.size());
  // Fewer pictures than columns give a narrower sheet. Rows round up: 7 pictures in 5 columns make
  // (7 + 4) / 5 = 2.
  const int cols = std::min(columns, count);
  const int rows = (count + cols - 1) / cols;
  const int cellH = tallest + kLabel;
  // The extra gap closes the right and bottom edges: 5 columns of 160 give 12 + 5 * 172 = 872
  // pixels.
  cairo_surface_t* sheet = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, kGap + cols * (width + kGap), kGap + rows * (cellH + kGap));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.22);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 13);
  for (int i = 0; i < count; ++i) {
    const double x = kGap + (i % cols) * (width + kGap);
    const double y = kGap + (i / cols) * (cellH + kGap);
    const double scale = static_cast<double>(width) / cairo_image_surface_get_width(shots[i]);
    // The saved state keeps this picture's scale away from its label and from later cells.
    // Translating before scaling leaves x and y in sheet pixels.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, shots[i], 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    const std::string label = labelOf(files[i]);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, label.c_str(), &ext);
    cairo_set_source_rgb(cr, 0.92, 0.92, 0.95);
    // Using tallest instead of the picture's own height lines up the labels of a row. A label
    // wider than the cell spills equally on both sides.
    cairo_move_to(cr, x + (width - ext.x_advance) / 2.0, y + tallest + kLabel - 8);
    cairo_show_text(cr, label.c_str());
  }
  cairo_destroy(cr);
  // A sheet that could not be created stays in an error state that cairo refuses to write, so this
  // check covers that too. The result is kept until the surfaces are freed.
  const cairo_status_t written = cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
  for (cairo_surface_t* s : shots) cairo_surface_destroy(s);
  if (written != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "ludo-gallery-sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
