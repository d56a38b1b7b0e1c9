// Inspection: contact sheet and board check.
#include "tools/assetgen/Inspection.h"

#include <dirent.h>

#include <algorithm>
#include <vector>

#include "rules/core/BoardTables.h"
#include "tools/assetgen/Draw.h"
#include "tools/assetgen/ImageFile.h"

namespace assetgen {

namespace {

// Paints picture files already on disk onto one large Picture per function and saves it as PNG.
// The contact sheet lists the folder, sorts the names because readdir promises no order, and fills
// a grid. The board check loads fixed names and layers them back to front through place, at
// positions from the board tables. A picture that fails to load has width 0 and is left out, but
// without the board or the first coin the board check returns false.
std::vector<std::string> pictureNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    // The length test keeps size() - 4 from wrapping on short names such as "." and also rejects a
    // bare ".png".
    if (n.size() > 4 &&
        (n.compare(n.size() - 4, 4, ".png") == 0 || n.compare(n.size() - 4, 4, ".jpg") == 0)) {
      names.push_back(n);
    }
  }
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// Draws `pic` centred on the design point (x, y) (y up, 1024-high screen) at a scale.
void place(cairo_t* cr, const Picture& pic, double x, double y, double scale, double originX,
           double alpha = 1.0) {
  if (pic.width() == 0) return;
  cairo_save(cr);
  // Flips y from up to down: with originX 768, the point (384, 512) lands at (1152, 512).
  cairo_translate(cr, originX + x, 1024 - y);
  cairo_scale(cr, scale, scale);
  // The offset is in the picture's own units, after scaling, so the centre stays on the point at
  // any scale.
  cairo_set_source_surface(cr, pic.surface(), -pic.width() / 2.0, -pic.height() / 2.0);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

}  // namespace

bool writeContactSheet(const std::string& assetDir, const std::string& outFile) {
  const std::vector<std::string> names = pictureNames(assetDir);
  const int tile = 150, label = 26, cols = 10;
  // Rounds up: 23 names give (23 + 9) / 10 = 3 rows. An empty folder gives 0, which the max below
  // raises to 1 so the sheet still has a height.
  const int rows = static_cast<int>((names.size() + cols - 1) / cols);
  Picture sheet(cols * tile, std::max(1, rows) * (tile + label));
  cairo_t* cr = sheet.cr();
  cairo_set_source_rgb(cr, 0.5, 0.52, 0.56);
  cairo_paint(cr);
  for (size_t i = 0; i < names.size(); ++i) {
    const double x0 = static_cast<double>(i % cols) * tile;
    const double y0 = static_cast<double>(i / cols) * (tile + label);
    // A checker under each picture shows its transparent parts.
    for (int cy = 0; cy < tile; cy += 10) {
      for (int cx = 0; cx < tile; cx += 10) {
        const bool dark = ((cx + cy) / 10) % 2 == 0;
        cairo_set_source_rgb(cr, dark ? 0.62 : 0.7, dark ? 0.64 : 0.72, dark ? 0.68 : 0.76);
        cairo_rectangle(cr, x0 + cx, y0 + cy, 10, 10);
        cairo_fill(cr);
      }
    }
    Picture pic = readImage(assetDir + "/" + names[i]);
    // An unreadable file still gets its checker and name, so it shows up as an empty tile.
    if (pic.width() > 0) {
      // Fits the longer side into 142 units but never enlarges: a 600 x 220 picture is scaled by
      // about 0.237, while an 84 x 84 one keeps its size.
      const double s = std::min(1.0, (tile - 8.0) / std::max(pic.width(), pic.height()));
      cairo_save(cr);
      cairo_translate(cr, x0 + tile / 2.0, y0 + tile / 2.0);
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, pic.surface(), -pic.width() / 2.0, -pic.height() / 2.0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    TextStyle st;
    st.size = 11;
    st.fill = {0.05, 0.05, 0.1};
    st.size = fitTextSize(cr, names[i], 11, tile - 6);
    drawText(cr, names[i], x0 + tile / 2.0, y0 + tile + label / 2.0, st);
  }
  return cairo_surface_write_to_png(sheet.surface(), outFile.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool writeBoardCheck(const std::string& assetDir, const std::string& outFile) {
  using ludo::kHomeCells;
  using ludo::kPanelOffsets;
  using ludo::kTrackCells;
  using ludo::kYardSlotOffsets;
  const double W = 768, H = 1024;
  Picture bg = readImage(assetDir + "/BG_2.jpg");
  Picture backing = readImage(assetDir + "/boardBg_0.jpg");
  Picture board = readImage(assetDir + "/playAreaPath_0.png");
  Picture slot = readImage(assetDir + "/blank.png");
  Picture coins[4], panels[4];
  for (int s = 0; s < 4; ++s) {
    coins[s] = readImage(assetDir + "/piece_" + std::to_string(s) + ".png");
    panels[s] = readImage(assetDir + "/port_0_" + std::to_string(s) + ".png");
  }
  // Only these two are required; place skips any other picture that is missing.
  if (board.width() == 0 || coins[0].width() == 0) return false;

  Picture out(static_cast<int>(2 * W), static_cast<int>(H));
  cairo_t* cr = out.cr();
  for (int half = 0; half < 2; ++half) {
    const double ox = half * W;
    cairo_save(cr);
    cairo_rectangle(cr, ox, 0, W, H);
    // Keeps a picture wider than 768 from spilling into the other half.
    cairo_clip(cr);
    place(cr, bg, W / 2, H / 2, 1.0, ox);
    // The match tints the backing black.
    if (backing.width() > 0) {
      cairo_set_source_rgb(cr, 0, 0, 0);
      // Only the size of the backing is used, not its pixels. The rectangle is centred on the
      // screen, so it needs no y flip.
      cairo_rectangle(cr, ox + W / 2 - backing.width() / 2.0, H / 2 - backing.height() / 2.0,
                      backing.width(), backing.height());
      cairo_fill(cr);
    }
    place(cr, board, W / 2, H / 2, 1.0, ox);
    for (int s = 0; s < 4; ++s) {
      // The table offsets are added with y up, and place does the flip. The yard slots below are
      // in turn relative to the panel's centre.
      const double panelX = W / 2 + kPanelOffsets[s].dx, panelY = H / 2 + kPanelOffsets[s].dy;
      place(cr, panels[s], panelX, panelY, 0.9, ox);
      for (int c = 0; c < 4; ++c) {
        const double x = panelX + kYardSlotOffsets[c].dx, y = panelY + kYardSlotOffsets[c].dy;
        place(cr, slot, x, y, 1.0, ox);
        // Yards hold coins on one half only, so the slots can be seen on the other.
        if (half == 0) place(cr, coins[s], x, y, 1.0, ox);
      }
    }
    // A board point (x, b) is on screen at (x, H/2 - 512 + b).
    if (half == 0) {
      for (int cell = 0; cell < ludo::kTrackCellCount; ++cell) {
        // Cells 0 to 12 show coin 0, 13 to 25 coin 1, and so on; the modulo keeps the index within
        // the four coins.
        place(cr, coins[(cell / 13) % 4], kTrackCells[cell].x, H / 2 - 512 + kTrackCells[cell].b,
              0.5, ox);
      }
    } else {
      for (int s = 0; s < 4; ++s) {
        for (int i = 0; i < ludo::kHomeCellsPerSeat; ++i) {
          place(cr, coins[s], kHomeCells[s][i].x, H / 2 - 512 + kHomeCells[s][i].b, 0.5, ox);
        }
      }
    }
    // Drops this half's clip. Clips intersect, so without this the second half would have nothing
    // left to draw in.
    cairo_restore(cr);
  }
  return cairo_surface_write_to_png(out.surface(), outFile.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace assetgen
