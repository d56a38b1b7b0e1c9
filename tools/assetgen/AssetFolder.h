// AssetFolder: writes generated files into the asset folder and remembers what it wrote.
//
// PNG through cairo, JPEG through libjpeg (quality 90, Huffman tables fitted to each picture,
// no metadata), text files as bytes.
// A write that fails is remembered, so the program can exit non-zero and the build stops.
//
// Depends on cairo, libjpeg, Picture.h. Usage: `AssetFolder out(dir); out.png("star.png", pic);`
#pragma once

#include <string>
#include <vector>

#include "tools/assetgen/Picture.h"

namespace assetgen {

class AssetFolder {
 public:
  explicit AssetFolder(std::string dir);

  void png(const std::string& name, const Picture& picture);
  void jpeg(const std::string& name, const Picture& picture);
  void bytes(const std::string& name, const std::string& content);
  void copy(const std::string& name, const std::string& sourcePath);
  // A file whose content could not be made: nothing is written and it counts as a failure.
  void fail(const std::string& name) { record(name, false); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  const std::vector<std::string>& written() const { return written_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void record(const std::string& name, bool ok);
  std::string dir_;
  std::vector<std::string> written_;
  std::vector<std::string> failures_;
};

}  // namespace assetgen
