// Inspection: pictures for a person to look at the generated set.
//
// The contact sheet shows every picture of the asset folder with its name; the board check
// shows the match board as the game lays it out on a 768 x 1024 screen, with a coin on every
// track cell (left half) and on every home column and home cell (right half), and full yards.
//
// Depends on ImageFile.h, Draw.h, rules/core/BoardTables.h. Usage: `writeBoardCheck(dir, out);`
#pragma once

#include <string>

namespace assetgen {

bool writeContactSheet(const std::string& assetDir, const std::string& outFile);
bool writeBoardCheck(const std::string& assetDir, const std::string& outFile);

}  // namespace assetgen
