// Image: a decoded picture (size and RGBA pixels, the pixels possibly absent headless), made
// from a data file or from bytes in memory through the director's image decoder.
// Depends on: Ref, ImageDecoder, FileUtils, Director. Usage: auto* img = new Image;
// img->initWithImageData(p, n);
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Image : public Ref {
 public:
  Image() = default;
  static Image* create();
  bool initWithImageFile(const std::string& file);
  // False when the bytes do not decode.
  bool initWithImageData(const uint8_t* data, size_t length);
  int getWidth() const { return width_; }
  int getHeight() const { return height_; }
  const std::vector<uint8_t>& getData() const { return rgba_; }
  // Hands the pixels over (the image keeps its size and has none left).
  std::vector<uint8_t> takeData() { return std::move(rgba_); }
  bool hasPixels() const { return !rgba_.empty(); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace engine
