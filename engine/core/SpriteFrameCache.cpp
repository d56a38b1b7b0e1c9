// Sprite sheets: frames by name from plist files.
#include "engine/core/SpriteFrameCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/PlistValue.h"
#include "engine/core/SpriteFrame.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"

namespace engine {

// Reads plist sprite sheets into named frames and hands the frames out by name. Loading resolves
// the sheet's texture through the texture cache, then checks each frame's rectangle against that
// texture before storing it. The cache holds one reference to each stored frame, sheetOf_
// remembers which sheet a frame came from, and loaded_ stops a sheet from being read twice. These
// three must change together: removing a sheet's frame also takes the sheet out of loaded_, so
// that a later request reads it again.
SpriteFrameCache::SpriteFrameCache(FileUtils* files, TextureCache* textures)
    : files_(files), textures_(textures) {}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
  return addFrames(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& tex) {
  return addFrames(plist, tex);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
  return loaded_.count(plist) != 0;
}

bool SpriteFrameCache::addFrames(const std::string& plist, const std::string& textureFile) {
  // A loaded sheet is not read again, even if the call names a different texture file.
  if (loaded_.count(plist)) return true;
  std::string text = files_->getStringFromFile(plist);
  PlistValue root;
  if (text.empty() || !readPlist(text, &root) || !root.isDict() || !root["frames"].isDict()) {
    log("SpriteFrameCache: cannot read sprite sheet \"%s\"", plist.c_str());
    return false;
  }
  std::string texName = textureFile;
  // A texture name given by the caller is used as it stands. One from the metadata is relative to
  // the plist: "ui/dice.plist" with "dice_a.png" gives "ui/dice_a.png", while a name starting with
  // '/' is kept. With no name in either key, the plist's own path gives "ui/dice.png".
  if (texName.empty()) {
    texName = root["metadata"]["textureFileName"].asString();
    if (texName.empty()) texName = root["metadata"]["realTextureFileName"].asString();
    size_t slash = plist.rfind('/');
    if (!texName.empty() && slash != std::string::npos && texName[0] != '/')
      texName = plist.substr(0, slash + 1) + texName;
    if (texName.empty()) {
      size_t dot = plist.rfind('.');
      texName = (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
    }
  }
  Texture2D* texture = textures_->addImage(texName);
  if (!texture) {
    log("SpriteFrameCache: sprite sheet \"%s\" has no texture \"%s\"", plist.c_str(),
        texName.c_str());
    return false;
  }
  const PlistValue& frames = root["frames"];
  for (const std::string& name : frames.keys()) {
    const PlistValue& f = frames[name];
    if (!f.isDict()) continue;
    Rect rect;
    bool rotated = f["rotated"].asBool(f["textureRotated"].asBool(false));
    Vec2 offset;
    Size source;
    bool ok = false;
    // Sheets come in three layouts, told apart by the key that is present; the first match wins.
    // An entry with none of these keys leaves ok false and is rejected below.
    if (f.has("frame")) {
      ok = parseRect(f["frame"].asString(), &rect);
      parseVec2(f["offset"].asString(), &offset);
      // Without a readable source size the frame counts as uncut, so its own size stands in.
      if (!parseSize(f["sourceSize"].asString(), &source)) source = rect.size;
    } else if (f.has("textureRect")) {
      ok = parseRect(f["textureRect"].asString(), &rect);
      parseVec2(f["spriteOffset"].asString(), &offset);
      if (!parseSize(f["spriteSourceSize"].asString(), &source)) source = rect.size;
    } else if (f.has("width")) {
      rect = Rect(f["x"].asFloat(), f["y"].asFloat(), f["width"].asFloat(), f["height"].asFloat());
      offset = Vec2(f["offsetX"].asFloat(), f["offsetY"].asFloat());
      source = Size(f["originalWidth"].asFloat(rect.size.width),
                    f["originalHeight"].asFloat(rect.size.height));
      ok = true;
    }
    // A frame outside its texture would read past the pixels when drawn. Written as what a
    // good frame is, so that a number that is not one ("nan") fails too.
    if (!(ok && rect.size.width > 0 && rect.size.height > 0 && rect.origin.x >= 0 &&
          rect.origin.y >= 0)) {
      log("SpriteFrameCache: bad frame \"%s\" in \"%s\"", name.c_str(), plist.c_str());
      continue;
    }
    // A rotated frame lies on its side in the texture, so width and height swap for the bounds
    // check: a 30 × 40 frame at x = 100 reaches x = 140, not 130.
    float w = rotated ? rect.size.height : rect.size.width;
    float h = rotated ? rect.size.width : rect.size.height;
    if (rect.origin.x + w > texture->getWidth() || rect.origin.y + h > texture->getHeight()) {
      log("SpriteFrameCache: frame \"%s\" lies outside \"%s\"", name.c_str(), texName.c_str());
      continue;
    }
    SpriteFrame* frame = SpriteFrame::create(texture, rect, rotated, offset, source);
    addSpriteFrame(frame, name);
    // Must come after addSpriteFrame, which erases the name's entry in sheetOf_.
    if (frame) sheetOf_[name] = plist;
  }
  // The sheet counts as loaded even when some of its frames were skipped as bad.
  loaded_.insert(plist);
  return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  // Retained before the old holder of the name is released, so adding the same frame again under
  // its name does not destroy it.
  frame->retain();
  auto it = frames_.find(name);
  if (it != frames_.end()) it->second->release();
  frames_[name] = frame;
  // A frame added directly belongs to no sheet, so removing it later leaves loaded_ alone.
  // addFrames records the sheet again after this call.
  sheetOf_.erase(name);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    log("SpriteFrameCache: no frame named \"%s\"", name.c_str());
    return nullptr;
  }
  return it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  auto it = frames_.find(name);
  if (it == frames_.end()) return;
  it->second->release();
  frames_.erase(it);
  forgetSheetOf(name);
}

void SpriteFrameCache::removeSpriteFrames() {
  for (auto& kv : frames_) kv.second->release();
  frames_.clear();
  sheetOf_.clear();
  loaded_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of 1 means the cache's own reference is the only one left.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      // Copied because erasing the entry destroys the key, and forgetSheetOf still needs it.
      const std::string name = it->first;
      it = frames_.erase(it);
      forgetSheetOf(name);
    } else {
      ++it;
    }
  }
}

void SpriteFrameCache::forgetSheetOf(const std::string& name) {
  auto sheet = sheetOf_.find(name);
  if (sheet == sheetOf_.end()) return;
  // Losing one frame makes the whole sheet count as not loaded; reading it again replaces its
  // other frames as well. This runs before the erase below, which destroys the plist name that
  // sheet->second refers to.
  loaded_.erase(sheet->second);
  sheetOf_.erase(sheet);
}

}  // namespace engine
