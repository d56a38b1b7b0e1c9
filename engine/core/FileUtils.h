// FileUtils: finds and reads the data files by name. The host sets the asset folder; the game
// asks for bare names ("dice_ss.plist"), looked up in each search path under that folder.
// Depends on: nothing. Usage: auto bytes = files->getDataFromFile("board.png");
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
 public:
  FileUtils() = default;
  FileUtils(const FileUtils&) = delete;
  FileUtils& operator=(const FileUtils&) = delete;

  void setAssetDir(const std::string& dir);
  const std::string& getAssetDir() const { return assetDir_; }
  // Folders under the asset folder; an empty list means the asset folder itself.
  void setSearchPaths(const std::vector<std::string>& paths);
  const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
  // Where the game may write (the host's choice).
  void setWritablePath(const std::string& dir) { writablePath_ = dir; }
  const std::string& getWritablePath() const { return writablePath_; }

  // The full path of an existing file, or "" when no search path has it. An absolute path is
  // taken as it is. A name once found is remembered (the data files do not move while the
  // game runs); a missing one is looked for again each time.
  std::string fullPathForFilename(const std::string& name) const;
  // Forgets the remembered paths (after files were added or removed under the asset folder).
  void purgeCachedEntries() { found_.clear(); }
  bool isFileExist(const std::string& name) const;
  // Empty when the file is missing or unreadable.
  std::vector<uint8_t> getDataFromFile(const std::string& name) const;
  std::string getStringFromFile(const std::string& name) const;

 private:
  std::string searchFor(const std::string& name) const;
  std::string assetDir_;
  std::string writablePath_;
  std::vector<std::string> searchPaths_;
  mutable std::unordered_map<std::string, std::string> found_;  // bare name -> full path
};

}  // namespace engine
