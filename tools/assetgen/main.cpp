// ludo-assetgen: writes every picture, sprite sheet, particle file, sound and the font file
// the game loads, from code, into one asset folder. The build runs it; the output is the same
// bytes on every run.
//
//   ludo-assetgen --out DIR --font TTF --licence TEXT --names NAMESFILE [--png-optimiser PROG]
//   ludo-assetgen [--assets DIR] --contact-sheet FILE.png   (every picture on one sheet)
//   ludo-assetgen [--assets DIR] --board-check FILE.png     (coins on every cell of the board)
//   ludo-assetgen --icons DIR     (the launcher's icons: DIR/hicolor/.../apps/ludo.{png,svg})
//   ludo-assetgen --web-icons DIR (the page's manifest icons: DIR/icon-{192,512,maskable-512}.png)
//
// Without --assets the inspection commands read the asset folder of the build they belong to.
//
// With --png-optimiser (optipng) every PNG is recompressed losslessly once written, its pixels
// checked before and after.
//
// Depends on Artwork.h, Font.h, Inspection.h, PngShrink.h.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/assetgen/Artwork.h"
#include "tools/assetgen/Font.h"
#include "tools/assetgen/IconArt.h"
#include "tools/assetgen/Inspection.h"
#include "tools/assetgen/PngShrink.h"
#include "tools/assetgen/WebIconArt.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: ludo-assetgen --out DIR --font TTF --licence TEXT --names NAMESFILE"
               " [--png-optimiser PROG]\n"
               "       ludo-assetgen [--assets DIR] --contact-sheet FILE.png\n"
               "       ludo-assetgen [--assets DIR] --board-check FILE.png\n"
               "       ludo-assetgen --icons DIR\n"
               "       ludo-assetgen --web-icons DIR\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, font, licence, names, assets, contactSheet, boardCheck, optimiser, icons;
  std::string webIcons;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    if (a == "--out") {
      out = v;
    } else if (a == "--font") {
      font = v;
    } else if (a == "--licence") {
      licence = v;
    } else if (a == "--names") {
      names = v;
    } else if (a == "--assets") {
      assets = v;
    } else if (a == "--contact-sheet") {
      contactSheet = v;
    } else if (a == "--board-check") {
      boardCheck = v;
    } else if (a == "--png-optimiser") {
      optimiser = v;
    } else if (a == "--icons") {
      icons = v;
    } else if (a == "--web-icons") {
      webIcons = v;
    } else {
      return usage();
    }
  }

  if (!icons.empty()) return assetgen::writeIconTheme(icons) ? 0 : 1;
  if (!webIcons.empty()) return assetgen::writeWebIcons(webIcons) ? 0 : 1;
  if (!contactSheet.empty() || !boardCheck.empty()) {
    if (!out.empty()) return usage();
    if (assets.empty()) assets = LUDO_BUILD_ASSET_DIR;
    // The sheet labels its pictures with the shipped font.
    if (!assetgen::loadFont(assets + "/ARLRDBD.TTF")) {
      std::fprintf(stderr, "ludo-assetgen: cannot read %s/ARLRDBD.TTF\n", assets.c_str());
      return 1;
    }
    bool ok = true;
    if (!contactSheet.empty()) ok = assetgen::writeContactSheet(assets, contactSheet) && ok;
    if (!boardCheck.empty()) ok = assetgen::writeBoardCheck(assets, boardCheck) && ok;
    if (!ok) std::fprintf(stderr, "ludo-assetgen: could not write the inspection picture\n");
    return ok ? 0 : 1;
  }

  if (out.empty() || font.empty() || licence.empty() || names.empty()) return usage();
  if (!assetgen::loadFont(font)) {
    std::fprintf(stderr, "ludo-assetgen: cannot read the font %s\n", font.c_str());
    return 1;
  }
  std::error_code made;
  std::filesystem::create_directories(out, made);
  assetgen::AssetFolder folder(out);
  folder.copy("ARLRDBD.TTF", font);
  folder.copy("ARLRDBD.LICENSE.txt", licence);
  assetgen::writeBoardFiles(folder);
  assetgen::writeBackgroundFiles(folder);
  assetgen::writePieceFiles(folder);
  assetgen::writeDiceFiles(folder);
  assetgen::writeButtonFiles(folder);
  assetgen::writePanelFiles(folder);
  assetgen::writeSetupFiles(folder);
  assetgen::writeSparkleFiles(folder);
  assetgen::writeIconFiles(folder);
  bool ok = assetgen::writeAvatarFiles(folder, names);
  assetgen::writeSoundFiles(folder);
  // Four at once: the build runs beside other compile jobs.
  const bool shrunk = optimiser.empty() || assetgen::shrinkPngs(optimiser, folder, 4);
  for (const std::string& f : folder.failures()) {
    std::fprintf(stderr, "ludo-assetgen: could not write %s\n", folder.path(f).c_str());
  }
  if (!ok) std::fprintf(stderr, "ludo-assetgen: cannot read the names file %s\n", names.c_str());
  return ok && shrunk && folder.failures().empty() ? 0 : 1;
}
