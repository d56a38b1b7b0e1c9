// Texture2D: a picture ready to draw: size in pixels and RGBA pixels (none headless). A GPU
// backend keys its uploads on getId() and re-uploads when getVersion() changes. Once a backend
// holds its own copy it may drop the pixels here (releasePixels): the size stays, and the
// backend keeps its copy for as long as the texture lives. A backend that watches the textures
// (TextureObserver) hears of each one destroyed and frees its copy then; a picture from a data
// file can decode its pixels again (reloadPixels) when that copy is lost with its GL context.
// A picture from a data file may wait to be decoded (initPending): it holds the file's bytes,
// whose header gave the size, and a backend asks for the pixels (ensurePixels) when it first
// draws it, so a picture never drawn (a hidden overlay's) is never decoded, and each one drawn
// is decoded, uploaded and let go before the next.
// Depends on: Ref, Image. Usage: auto* t = Texture2D::createWithImage(img); sprite->setTexture(t);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"

namespace engine {

class Image;

// Told of every texture destroyed, on the thread that released it (the game's thread).
class TextureObserver {
 public:
  virtual ~TextureObserver() = default;
  virtual void textureDestroyed(uint64_t id) = 0;
};

class Texture2D : public Ref {
 public:
  Texture2D();
  ~Texture2D() override;
  Texture2D(const Texture2D&) = delete;
  Texture2D& operator=(const Texture2D&) = delete;
  static void addObserver(TextureObserver* observer);
  static void removeObserver(TextureObserver* observer);
  static Texture2D* createWithImage(Image* image);
  // `rgba` may be empty (size only) or hold width × height × 4 bytes.
  static Texture2D* create(int width, int height, std::vector<uint8_t> rgba);
  bool initWithImage(Image* image);
  bool initWithData(int width, int height, std::vector<uint8_t> rgba);
  // The size from the file's header; the pixels are decoded from `encoded` when first asked for.
  // `file` becomes the source file (it names the picture in the log line of one that does not
  // decode).
  bool initPending(int width, int height, std::vector<uint8_t> encoded, std::string file);
  // Decodes waiting pixels now (once; the bytes go either way). False when the texture waited
  // and its bytes did not decode to its size: it is then refused with a log line naming the file
  // and draws nothing. True otherwise (headless, a decode gives the size only).
  bool ensurePixels();
  bool hasPendingPixels() const { return !encoded_.empty(); }

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  Size getContentSize() const {
    return Size(static_cast<float>(width_), static_cast<float>(height_));
  }
  const std::vector<uint8_t>& getPixels() const { return rgba_; }
  bool hasPixels() const { return !rgba_.empty(); }
  // Frees the pixels (a GPU backend has uploaded them); the size, id and version stay.
  void releasePixels() { std::vector<uint8_t>().swap(rgba_); }
  // The data file the pixels were decoded from (the texture cache records it), so a backend
  // that lost its copy (a lost GL context) can have them again; empty for pictures made in memory.
  void setSourceFile(const std::string& file) { sourceFile_ = file; }
  const std::string& getSourceFile() const { return sourceFile_; }
  // Pixels again after releasePixels: decoded from the source file once more. False when there
  // is no source file or it no longer decodes to the same size.
  [[nodiscard]] bool reloadPixels();
  // Unique for the life of the process.
  uint64_t getId() const { return id_; }
  // Bumped whenever the pixels change.
  uint64_t getVersion() const { return version_; }
  void setAntiAliasTexParameters() { smooth_ = true; }
  void setAliasTexParameters() { smooth_ = false; }
  bool isSmooth() const { return smooth_; }

 private:
  uint64_t id_;
  uint64_t version_ = 0;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
  std::vector<uint8_t> encoded_;  // a data file's bytes waiting to be decoded
  std::string sourceFile_;
  bool smooth_ = true;
};

}  // namespace engine
