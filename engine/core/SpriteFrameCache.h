// SpriteFrameCache: sprite frames by name, read from plist sprite sheets (a `frames` dict of
// named rectangles and a `metadata` dict naming the texture).
// Depends on: SpriteFrame, TextureCache, PlistValue. Usage:
// cache->addSpriteFramesWithFile("dice_ss.plist");
#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;
class TextureCache;
class FileUtils;

class SpriteFrameCache {
 public:
  SpriteFrameCache(FileUtils* files, TextureCache* textures);
  SpriteFrameCache(const SpriteFrameCache&) = delete;
  SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;
  ~SpriteFrameCache();

  // Adds every frame of the sheet; false (and a log line) when the sheet or its texture cannot be
  // read. The texture is the metadata's textureFileName next to the plist, else the plist's name
  // with ".png".
  bool addSpriteFramesWithFile(const std::string& plist);
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Null (and a log line) when no frame has the name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFrames();
  // Drops every frame nothing but the cache holds; a sheet that lost a frame loads again in full
  // the next time it is asked for.
  void removeUnusedSpriteFrames();
  size_t size() const { return frames_.size(); }

 private:
  bool addFrames(const std::string& plist, const std::string& textureFile);
  void forgetSheetOf(const std::string& name);
  FileUtils* files_;
  TextureCache* textures_;
  std::map<std::string, SpriteFrame*> frames_;
  std::map<std::string, std::string> sheetOf_;  // frame name -> the plist it came from
  std::set<std::string> loaded_;
};

}  // namespace engine
