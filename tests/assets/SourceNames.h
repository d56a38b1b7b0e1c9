// SourceNames: the data-file names written in the game's C++ code.
//
// Finds every string literal ending in .png, .jpg, .plist, .mp3 or .TTF, outside comments.
// A literal joined with + to other operands becomes a glob, with * for each operand that is
// not a literal: "port_" + a + "_" + b + ".png" gives "port_*_*.png".
//
// Depends on nothing. Usage: `for (auto& u : namesInFolders(root, {"app"})) ...`
#pragma once

#include <string>
#include <vector>

namespace assettest {

struct NameUse {
  std::string name;  // the literal, or the glob built from a concatenation
  bool glob = false;
  std::string where;  // "file:line"
};

// The code with comments blanked out (line breaks kept, so line numbers stay right).
std::string stripComments(const std::string& code);
std::vector<NameUse> namesInSource(const std::string& code, const std::string& file);
// Every .cpp, .cc, .h and .hpp below root/<folder> for each folder.
std::vector<NameUse> namesInFolders(const std::string& root,
                                    const std::vector<std::string>& folders);
// Shell-style match where * stands for any run of characters.
bool globMatch(const std::string& glob, const std::string& name);

}  // namespace assettest
