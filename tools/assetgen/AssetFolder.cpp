// AssetFolder: PNG, JPEG and byte writers.
#include "tools/assetgen/AssetFolder.h"

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace assetgen {

// Turns pictures and byte strings into files and notes one outcome per call. Each writer ends in
// record(), copy() by way of bytes() once its source opens, so a name lands in either written_ or
// failures_. The writers return nothing, so a caller must read failures() to learn that a file was
// not made.
AssetFolder::AssetFolder(std::string dir) : dir_(std::move(dir)) {}

void AssetFolder::record(const std::string& name, bool ok) {
  if (ok) {
    written_.push_back(name);
  } else {
    failures_.push_back(name);
  }
}

void AssetFolder::png(const std::string& name, const Picture& picture) {
  cairo_surface_flush(picture.surface());
  record(name,
         cairo_surface_write_to_png(picture.surface(), path(name).c_str()) == CAIRO_STATUS_SUCCESS);
}

void AssetFolder::jpeg(const std::string& name, const Picture& picture) {
  cairo_surface_t* s = picture.surface();
  // The pixels are read straight from memory below, so pending drawing must land there first.
  cairo_surface_flush(s);
  FILE* f = std::fopen(path(name).c_str(), "wb");
  if (f == nullptr) {
    record(name, false);
    return;
  }
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, f);
  info.image_width = static_cast<JDIMENSION>(picture.width());
  info.image_height = static_cast<JDIMENSION>(picture.height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space already set, and would overwrite the quality and coding choices if called
  // after them.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  // Huffman tables made for this picture: a smaller file, the same coefficients and pixels.
  info.optimize_coding = TRUE;
  info.write_JFIF_header = TRUE;
  jpeg_start_compress(&info, TRUE);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::vector<JSAMPLE> row(static_cast<size_t>(picture.width()) * 3);
  while (info.next_scanline < info.image_height) {
    // Cairo may pad rows, hence the stride. jpeg_write_scanlines advances next_scanline, which
    // ends the loop. A pixel 0xff285a8c becomes the bytes 40, 90, 140.
    const auto* px = reinterpret_cast<const uint32_t*>(data + info.next_scanline * stride);
    for (int x = 0; x < picture.width(); ++x) {
      // Premultiplied ARGB over black; the JPEG pictures are drawn opaque anyway.
      row[x * 3 + 0] = static_cast<JSAMPLE>((px[x] >> 16) & 0xff);
      row[x * 3 + 1] = static_cast<JSAMPLE>((px[x] >> 8) & 0xff);
      row[x * 3 + 2] = static_cast<JSAMPLE>(px[x] & 0xff);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  bool ok = std::fclose(f) == 0;
  record(name, ok);
}

void AssetFolder::bytes(const std::string& name, const std::string& content) {
  std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Closing flushes the buffer, so a late write error, like a failed open, shows in the state
  // tested next.
  out.close();
  record(name, static_cast<bool>(out));
}

void AssetFolder::copy(const std::string& name, const std::string& sourcePath) {
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    record(name, false);
    return;
  }
  std::ostringstream content;
  // An empty source still gives an empty string, written as an empty file and recorded as a
  // success.
  content << in.rdbuf();
  bytes(name, content.str());
}

}  // namespace assetgen
