// Artwork: one writer per family of the game's pictures and sounds.
//
// Each function draws its family from code and writes it into the asset folder under the
// names the game loads. The board functions are also used by the board check picture.
//
// Depends on AssetFolder.h, Picture.h, rules/core/BoardTables.h. Usage: `writeBoardFiles(folder);`
#pragma once

#include <string>

#include "rules/core/BoardTables.h"
#include "tools/assetgen/AssetFolder.h"
#include "tools/assetgen/Picture.h"

namespace assetgen {

// Board frame size in pixels: the 768 x 1024 design frame the board points are given in.
constexpr int kFrameWidth = static_cast<int>(ludo::kBoardFrameWidth);
constexpr int kFrameHeight = static_cast<int>(ludo::kBoardFrameHeight);

// "playAreaPath_%d.png": the board of design `board` (0 or 1), 768 x 1024, transparent around.
Picture boardPicture(int board);
// "port_%d_%d.png": the yard panel of a seat on a board design.
Picture yardPanelPicture(int board, int seat);
// "piece_%d.png": a seat's coin.
Picture coinPicture(int seat);
// "blank.png": the socket a coin waits on in its yard.
Picture yardSlotPicture();

void writeBoardFiles(AssetFolder& out);       // boards, board backings, yard panels, star, slot
void writeBackgroundFiles(AssetFolder& out);  // full-screen JPEG backgrounds
void writePieceFiles(AssetFolder& out);       // coins and crowns
void writeDiceFiles(AssetFolder& out);        // the die sprite sheet
void writeButtonFiles(AssetFolder& out);      // image buttons
void writePanelFiles(AssetFolder& out);       // titles, headings, boards and frames of the screens
void writeSetupFiles(AssetFolder& out);       // pictures of the game setup screen
void writeSparkleFiles(AssetFolder& out);     // particle files and their textures
// "player_ico_%d.png" and one "<name>.jpg" per full name of the names file.
bool writeAvatarFiles(AssetFolder& out, const std::string& namesFile);
void writeSoundFiles(AssetFolder& out);  // music and sound effects

}  // namespace assetgen
