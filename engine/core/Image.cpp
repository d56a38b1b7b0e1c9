// Images through the installed decoder.
#include "engine/core/Image.h"

#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/ImageDecoder.h"
#include "engine/core/ImageHeader.h"

namespace engine {

// Fills an image from a file or from memory in one path: the file loader reads the bytes and
// passes them to initWithImageData(), which checks the header size, calls the director's decoder
// and checks its result again. Without a director or a decoder, loading fails.
Image* Image::create() {
  Image* i = new Image();
  i->autorelease();
  return i;
}

bool Image::initWithImageFile(const std::string& file) {
  Director* d = Director::getInstance();
  if (!d) return false;
  std::vector<uint8_t> bytes = d->getFileUtils()->getDataFromFile(file);
  return !bytes.empty() && initWithImageData(bytes.data(), bytes.size());
}

bool Image::initWithImageData(const uint8_t* data, size_t length) {
  if (!data || length == 0) return false;
  int hw = 0, hh = 0;
  // Refuse absurd sizes before any decoder allocates for them.
  if (!readImageHeaderSize(data, length, &hw, &hh)) return false;
  Director* d = Director::getInstance();
  ImageDecoder* decoder = d ? d->getImageDecoder() : nullptr;
  if (!decoder) return false;
  DecodedImage out;
  if (!decoder->decode(data, length, &out)) return false;
  if (out.width <= 0 || out.height <= 0 || out.width > kMaxImageSide || out.height > kMaxImageSide)
    return false;
  // A 2 x 2 picture must bring 16 bytes; an empty buffer passes as size only.
  if (!out.rgba.empty() && out.rgba.size() != size_t(out.width) * size_t(out.height) * 4)
    return false;
  // Members change only after every check, so a failed load keeps the previous picture.
  width_ = out.width;
  height_ = out.height;
  rgba_ = std::move(out.rgba);
  return true;
}

}  // namespace engine
