// Textures loaded once per file, decoded when first drawn.
#include "engine/core/TextureCache.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Image.h"
#include "engine/core/ImageHeader.h"
#include "engine/core/Log.h"
#include "engine/core/Texture2D.h"

namespace engine {

// Maps string keys to textures, with one owned reference per entry. Both ways of adding return the
// existing entry on a key hit and insert only after initialisation succeeds, so a stored pointer
// is never null. Callers get the bare pointer without a reference added here, and the removal
// methods give up the cache's reference as they drop the entry.
TextureCache::TextureCache(FileUtils* files) : files_(files) {}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::keyFor(const std::string& file) const {
  // Keying by the resolved path lets two names that resolve to the same file share one texture.
  std::string full = files_->fullPathForFilename(file);
  return full.empty() ? file : full;
}

Texture2D* TextureCache::addImage(const std::string& file) {
  if (file.empty()) return nullptr;
  std::string key = keyFor(file);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  std::vector<uint8_t> bytes = files_->getDataFromFile(file);
  // Failures are not remembered, so the next call for this file reads it again.
  if (bytes.empty()) {
    log("TextureCache: cannot read \"%s\"", file.c_str());
    return nullptr;
  }
  // The header is checked now; the pixels are decoded when the picture is first drawn.
  int w = 0, h = 0;
  if (!readImageHeaderSize(bytes.data(), bytes.size(), &w, &h)) {
    log("TextureCache: cannot decode \"%s\"", file.c_str());
    return nullptr;
  }
  Texture2D* t = new Texture2D();
  if (!t->initPending(w, h, std::move(bytes), file)) {
    delete t;
    return nullptr;
  }
  textures_[key] = t;  // the cache holds the creation reference
  return t;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
  if (!image) return nullptr;
  // The key is used as given, without keyFor(); if it is taken, the image is ignored and the
  // earlier texture returned.
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  Texture2D* t = new Texture2D();
  if (!t->initWithImage(image)) {
    delete t;
    return nullptr;
  }
  textures_[key] = t;  // the cache holds the creation reference
  return t;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
  auto it = textures_.find(key);
  // The exact key goes first to find textures stored under a caller's own key; file textures
  // usually need the resolved path.
  if (it == textures_.end()) it = textures_.find(keyFor(key));
  return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second == texture) {
      texture->release();
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeTextureForKey(const std::string& key) {
  auto it = textures_.find(key);
  if (it == textures_.end()) it = textures_.find(keyFor(key));
  if (it == textures_.end()) return;
  it->second->release();
  textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the cache's own reference.
    if (it->second->getReferenceCount() == 1) {
      it->second->release();
      // erase() returns the next entry, since the erased iterator can't be advanced.
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::removeAllTextures() {
  for (auto& kv : textures_) kv.second->release();
  textures_.clear();
}

}  // namespace engine
