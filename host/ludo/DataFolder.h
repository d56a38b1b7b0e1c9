// DataFolder: where the desktop program finds its data files (pictures, sounds, the font). The
// program carries no absolute path: it looks beside its own location, first where an install
// puts the data (PREFIX/games/ludo finds PREFIX/share/games/ludo), then where a build tree
// keeps them, so an installed copy runs from any prefix and a build runs from its tree.
// Depends on: nothing (a stat of each candidate). Usage:
//   std::string dir = chooseDataFolder(options.assets, programFolder(argv[0]));
#pragma once

#include <string>
#include <vector>

namespace ludo_host {

// The folder the running program's file is in: from /proc/self/exe, else from argv0 ("." when
// argv0 has no slash).
std::string programFolder(const std::string& argv0);

// The data folders to try, relative to the program's folder, in order.
std::vector<std::string> dataFolderCandidates();

// The option when given; else the first candidate (relative to programDir) that is a folder;
// else the first candidate, so the message that follows names where an install would put it.
std::string chooseDataFolder(const std::string& option, const std::string& programDir,
                             const std::vector<std::string>& candidates);

}  // namespace ludo_host
