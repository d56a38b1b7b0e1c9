// DataFolder: see DataFolder.h.
#include "host/ludo/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

// Both relative to the program's folder; the build system computes them.
#ifndef LUDO_DATA_FROM_PROGRAM
#define LUDO_DATA_FROM_PROGRAM "../share/games/ludo"
#endif
#ifndef LUDO_BUILD_DATA_FROM_PROGRAM
#define LUDO_BUILD_DATA_FROM_PROGRAM "assets"
#endif

namespace ludo_host {

namespace {
// stat follows symbolic links, so a link to a folder counts as one.
bool isDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/usr/games/ludo" gives "/usr/games", "/ludo" gives "/" and a bare "ludo" gives ".".
std::string parentOf(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return file.substr(0, slash);
}
// The path with "." and ".." resolved, as log lines should show it.
std::string withoutDots(const std::string& path) {
  // Given a null buffer, realpath allocates the result, which is freed below. If it fails, the
  // path is returned as it came.
  char* real = realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved = real;
  std::free(real);
  return resolved;
}
}  // namespace

std::string programFolder(const std::string& argv0) {
  std::vector<char> buffer(4096);
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  // readlink adds no terminator and cuts a long path silently, so a result that fills all 4095
  // bytes is treated as possibly cut and argv0 is used instead.
  if (n > 0 && static_cast<size_t>(n) < buffer.size() - 1) {
    return parentOf(std::string(buffer.data(), static_cast<size_t>(n)));
  }
  return parentOf(argv0);
}

std::vector<std::string> dataFolderCandidates() {
  return {LUDO_DATA_FROM_PROGRAM, LUDO_BUILD_DATA_FROM_PROGRAM};
}

// A given option is returned unchecked, so the caller must test that the folder exists. From
// "/usr/games", the candidate "../share/games/ludo" resolves to "/usr/share/games/ludo" if that
// folder is there.
std::string chooseDataFolder(const std::string& option, const std::string& programDir,
                             const std::vector<std::string>& candidates) {
  if (!option.empty()) return option;
  if (candidates.empty()) return "";
  for (const std::string& relative : candidates) {
    const std::string path = programDir + "/" + relative;
    if (isDirectory(path)) return withoutDots(path);
  }
  return programDir + "/" + candidates.front();
}

}  // namespace ludo_host
