// Picture: an owned, transparent ARGB cairo surface with its drawing context.
//
// Every generated image is drawn into one of these and then written as PNG or JPEG.
// Coordinates are cairo's: origin top-left, y down.
//
// Depends on cairo. Usage: `Picture p(96, 96); cairo_rectangle(p.cr(), 0, 0, 10, 10);`
#pragma once

#include <cairo.h>

namespace assetgen {

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height);
  ~Picture();
  Picture(Picture&& other) noexcept;
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void reset();
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace assetgen
