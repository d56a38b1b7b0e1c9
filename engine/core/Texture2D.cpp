// Textures: size, pixels, identity for GPU backends.
#include "engine/core/Texture2D.h"

#include <algorithm>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Holds a texture's size, pixels and version, and tells a process-wide observer list its id on
// destruction. Pixels arrive decoded through initWithData, or wait as file bytes from initPending
// until ensurePixels decodes them. Ids count up from 1.
uint64_t nextTextureId() {
  static uint64_t n = 0;
  return ++n;
}

std::vector<TextureObserver*>& observers() {
  static std::vector<TextureObserver*> list;
  return list;
}
}  // namespace

Texture2D::Texture2D() : id_(nextTextureId()) {}

Texture2D::~Texture2D() {
  // A copy of the list: an observer may stop watching from inside its handler.
  const std::vector<TextureObserver*> watching = observers();
  for (TextureObserver* o : watching) o->textureDestroyed(id_);
}

void Texture2D::addObserver(TextureObserver* observer) {
  auto& list = observers();
  // Null and repeated observers are ignored, so each one hears of a destroyed texture once.
  if (observer && std::find(list.begin(), list.end(), observer) == list.end())
    list.push_back(observer);
}

void Texture2D::removeObserver(TextureObserver* observer) {
  auto& list = observers();
  list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

Texture2D* Texture2D::createWithImage(Image* image) {
  Texture2D* t = new Texture2D();
  if (!t->initWithImage(image)) {
    // Not yet in the autorelease pool, so a plain delete leaves no pointer behind there.
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

Texture2D* Texture2D::create(int w, int h, std::vector<uint8_t> rgba) {
  Texture2D* t = new Texture2D();
  if (!t->initWithData(w, h, std::move(rgba))) {
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

bool Texture2D::initWithImage(Image* image) {
  if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
  return initWithData(image->getWidth(), image->getHeight(), image->getData());
}

bool Texture2D::initPending(int w, int h, std::vector<uint8_t> encoded, std::string file) {
  if (w <= 0 || h <= 0 || encoded.empty()) return false;
  width_ = w;
  height_ = h;
  rgba_.clear();
  encoded_ = std::move(encoded);
  sourceFile_ = std::move(file);
  // Counted here already: ensurePixels later fills in this same picture without another bump.
  ++version_;
  return true;
}

bool Texture2D::ensurePixels() {
  if (encoded_.empty()) return true;
  std::vector<uint8_t> bytes;
  // Emptying encoded_ first limits this to one attempt; after a failure, the next call finds
  // nothing waiting and returns true.
  bytes.swap(encoded_);
  Image image;
  const bool ok = image.initWithImageData(bytes.data(), bytes.size()) &&
                  image.getWidth() == width_ && image.getHeight() == height_;
  if (!ok) {
    log("TextureCache: cannot decode \"%s\"", sourceFile_.c_str());
    return false;
  }
  rgba_ = image.takeData();
  return true;
}

bool Texture2D::initWithData(int w, int h, std::vector<uint8_t> rgba) {
  if (w <= 0 || h <= 0) return false;
  // Four bytes a pixel: 2 by 3 needs 24. Empty passes as size only.
  if (!rgba.empty() && rgba.size() != size_t(w) * size_t(h) * 4) return false;
  width_ = w;
  height_ = h;
  rgba_ = std::move(rgba);
  // Drops bytes still waiting, or ensurePixels would later replace these pixels with the older
  // picture; the swap also frees their memory.
  std::vector<uint8_t>().swap(encoded_);
  ++version_;
  return true;
}

bool Texture2D::reloadPixels() {
  if (hasPixels()) return true;
  if (sourceFile_.empty()) return false;
  Image image;
  // The size must match because width_ and height_ stay as they are; a decode that yields no
  // pixels also fails.
  if (!image.initWithImageFile(sourceFile_) || image.getWidth() != width_ ||
      image.getHeight() != height_ || !image.hasPixels()) {
    return false;
  }
  rgba_ = image.getData();
  return true;
}

}  // namespace engine
