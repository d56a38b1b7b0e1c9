// ImageFile: PNG through cairo, JPEG through libjpeg.
#include "tools/assetgen/ImageFile.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace assetgen {

namespace {

// Loads a picture by file name suffix and returns it as a Picture. Both decoders end alike: they
// paint a temporary cairo surface onto a new Picture, then destroy the temporary. A file that
// cannot be opened or decoded gives a default Picture, whose width of 0 is what callers test.
// libjpeg's fatal error callback must not return, so it jumps back into readJpeg through the
// buffer stored beside the error manager.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void onJpegError(j_common_ptr info) {
  // The cast holds only while mgr is the first member, because info->err points at mgr and not at
  // the whole struct.
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Picture readPng(const std::string& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return Picture();
  }
  Picture pic(cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  cairo_set_source_surface(pic.cr(), s, 0, 0);
  cairo_paint(pic.cr());
  cairo_surface_destroy(s);
  return pic;
}

Picture readJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return Picture();
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = onJpegError;
  if (setjmp(err.jump) != 0) {
    jpeg_destroy_decompress(&info);
    std::fclose(f);
    return Picture();
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, f);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  std::vector<JSAMPLE> row(static_cast<size_t>(w) * 3);
  while (info.output_scanline < info.output_height) {
    const int y = static_cast<int>(info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // Packs the RGB bytes into cairo's native-endian pixel word: 226, 50, 56 becomes 0xffe23238.
      out[x] = 0xff000000u | (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) |
               uint32_t(row[x * 3 + 2]);
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(f);
  // The pixels were written behind cairo's back, so it must be told before the surface serves as a
  // source.
  cairo_surface_mark_dirty(s);
  Picture pic(w, h);
  cairo_set_source_surface(pic.cr(), s, 0, 0);
  cairo_paint(pic.cr());
  cairo_surface_destroy(s);
  return pic;
}

}  // namespace

Picture readImage(const std::string& path) {
  // The match is case-sensitive, so names ending in .PNG or .jpeg give an empty picture.
  if (endsWith(path, ".png")) return readPng(path);
  if (endsWith(path, ".jpg")) return readJpeg(path);
  return Picture();
}

}  // namespace assetgen
