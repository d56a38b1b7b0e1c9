// Picture: surface ownership.
#include "tools/assetgen/Picture.h"

#include <utility>

namespace assetgen {

// Owns a cairo surface and its drawing context as a pair, created together and released together
// in reset. Moving takes both pointers and leaves null in the source, so its destructor frees
// nothing.
Picture::Picture(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {}

Picture::~Picture() { reset(); }

Picture::Picture(Picture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)),
      width_(other.width_),
      height_(other.height_) {}

Picture& Picture::operator=(Picture&& other) noexcept {
  // A self-move must skip reset, which would destroy the very handles about to be taken.
  if (this != &other) {
    reset();
    surface_ = std::exchange(other.surface_, nullptr);
    cr_ = std::exchange(other.cr_, nullptr);
    width_ = other.width_;
    height_ = other.height_;
  }
  return *this;
}

void Picture::reset() {
  if (cr_ != nullptr) cairo_destroy(cr_);
  if (surface_ != nullptr) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

}  // namespace assetgen
