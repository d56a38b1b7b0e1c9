// TextureCache: textures by file name, loaded once through FileUtils and the image decoder.
// Depends on: Texture2D, Image, FileUtils. Usage: Texture2D* t = cache->addImage("board.png");
#pragma once

#include <map>
#include <string>

namespace engine {

class Image;
class Texture2D;
class FileUtils;

class TextureCache {
 public:
  explicit TextureCache(FileUtils* files);
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  // The texture of the file (cached); null (and a log line) when it cannot be read or its
  // header names no picture. Its pixels are decoded when first asked for (ensurePixels): a
  // damaged body is refused then, with the same log line, and the texture draws nothing.
  Texture2D* addImage(const std::string& file);
  // Caches a texture made from an image under a key of the caller's choosing.
  Texture2D* addImage(Image* image, const std::string& key);
  Texture2D* getTextureForKey(const std::string& key) const;
  void removeTexture(Texture2D* texture);
  void removeTextureForKey(const std::string& key);
  void removeAllTextures();
  // Drops every texture nothing but the cache holds (the Director does it after a scene change):
  // a screen's pictures leave memory with the screen, and load again when it comes back.
  void removeUnusedTextures();
  size_t size() const { return textures_.size(); }

 private:
  std::string keyFor(const std::string& file) const;
  FileUtils* files_;
  std::map<std::string, Texture2D*> textures_;
};

}  // namespace engine
