// Finding and reading data files.
#include "engine/core/FileUtils.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

namespace engine {

namespace {
// Turns a bare name into a full path by trying the search paths in order, then reads the whole
// file found there. Existence checks and reads share fullPathForFilename, which remembers hits in
// found_; the two setters that change where names resolve therefore clear that map. A failed
// lookup travels as an empty string and comes out as empty data.
bool isRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a.back() == '/' ? a + b : a + "/" + b;
}
}  // namespace

void FileUtils::setAssetDir(const std::string& dir) {
  assetDir_ = dir;
  found_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  searchPaths_ = paths;
  found_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
  if (name.empty()) return std::string();
  if (name[0] == '/') return isRegularFile(name) ? name : std::string();
  auto it = found_.find(name);
  if (it != found_.end()) return it->second;
  std::string path = searchFor(name);
  if (!path.empty()) found_.emplace(name, path);
  return path;
}

std::string FileUtils::searchFor(const std::string& name) const {
  if (searchPaths_.empty()) {
    std::string p = join(assetDir_, name);
    return isRegularFile(p) ? p : std::string();
  }
  for (const std::string& sp : searchPaths_) {
    // An absolute search path stands alone, a relative one hangs under the asset folder: folder
    // /a, path img and name b.png give /a/img/b.png.
    std::string base = !sp.empty() && sp[0] == '/' ? sp : join(assetDir_, sp);
    std::string p = join(base, name);
    if (isRegularFile(p)) return p;
  }
  return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
  return !fullPathForFilename(name).empty();
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
  std::string path = fullPathForFilename(name);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  // Read in blocks rather than a byte at a time (the pictures are loaded whole).
  std::vector<uint8_t> bytes;
  char block[64 * 1024];
  // A short last read fails the stream, yet gcount still holds its bytes: a 70000-byte file
  // arrives as 65536, then 4464, and the check below ends the loop.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    bytes.insert(bytes.end(), block, block + in.gcount());
    if (!in) break;
  }
  return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
  std::vector<uint8_t> d = getDataFromFile(name);
  return std::string(d.begin(), d.end());
}

}  // namespace engine
