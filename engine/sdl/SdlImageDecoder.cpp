// SdlImageDecoder: see SdlImageDecoder.h.
//
// Why the decoders are called directly: SDL2_image hands libpng a reader that does not stop at
// the end of the bytes, and a PNG whose chunk length runs past the end then loops for ever. Here
// libpng reads from memory through its own reader, which raises an error at the end of the data,
// and libjpeg's faults and warnings all end in a jump back to us.
#include "engine/sdl/SdlImageDecoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>

#include "engine/core/ImageHeader.h"

namespace engine {
namespace sdl {

namespace {

// No game picture and no sane photo has more progressive scans than this; a damaged file can
// ask for thousands, each one a pass over the whole picture.
constexpr int kMaxJpegScans = 64;

bool decodePng(const uint8_t* data, size_t length, int w, int h, DecodedImage* out) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, data, length)) return false;
  if (image.width != static_cast<png_uint_32>(w) || image.height != static_cast<png_uint_32>(h)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  out->width = w;
  out->height = h;
  out->rgba = std::move(rgba);
  return true;
}

struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

[[noreturn]] void jpegFail(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Level -1 is a warning about damaged data (a cut scan, bytes between markers): refused too.
void jpegMessage(j_common_ptr info, int level) {
  if (level < 0) jpegFail(info);
}

void jpegQuiet(j_common_ptr) {}

void jpegProgress(j_common_ptr info) {
  auto* d = reinterpret_cast<j_decompress_ptr>(info);
  if (d->input_scan_number > kMaxJpegScans) jpegFail(info);
}

// Everything the jump may skip lives outside this function's frame (the caller owns it).
bool decodeJpegInto(jpeg_decompress_struct* info, JpegErrors* errors, jpeg_progress_mgr* progress,
                    const uint8_t* data, size_t length, int w, int h, std::vector<uint8_t>* rgba) {
  if (setjmp(errors->jump)) return false;
  jpeg_create_decompress(info);
  info->progress = progress;
  jpeg_mem_src(info, data, static_cast<unsigned long>(length));
  if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
  if (info->image_width != static_cast<JDIMENSION>(w) ||
      info->image_height != static_cast<JDIMENSION>(h))
    return false;
  info->out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(info);
  if (info->output_width != static_cast<JDIMENSION>(w) ||
      info->output_height != static_cast<JDIMENSION>(h) || info->output_components != 4)
    return false;
  rgba->resize(static_cast<size_t>(w) * h * 4);
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = rgba->data() + static_cast<size_t>(info->output_scanline) * w * 4;
    if (jpeg_read_scanlines(info, &row, 1) != 1) return false;
  }
  jpeg_finish_decompress(info);
  return true;
}

bool decodeJpeg(const uint8_t* data, size_t length, int w, int h, DecodedImage* out) {
  jpeg_decompress_struct info;
  std::memset(&info, 0, sizeof info);
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.mgr);
  errors.mgr.error_exit = jpegFail;
  errors.mgr.emit_message = jpegMessage;
  errors.mgr.output_message = jpegQuiet;
  jpeg_progress_mgr progress;
  std::memset(&progress, 0, sizeof progress);
  progress.progress_monitor = jpegProgress;
  std::vector<uint8_t> rgba;
  const bool ok = decodeJpegInto(&info, &errors, &progress, data, length, w, h, &rgba);
  jpeg_destroy_decompress(&info);
  if (!ok) return false;
  out->width = w;
  out->height = h;
  out->rgba = std::move(rgba);
  return true;
}

}  // namespace

bool SdlImageDecoder::decode(const uint8_t* data, size_t length, DecodedImage* out) {
  int w = 0, h = 0;
  if (!data || !out || !readImageHeaderSize(data, length, &w, &h)) return false;
  switch (detectImageFormat(data, length)) {
    case ImageFormat::PNG:
      return decodePng(data, length, w, h, out);
    case ImageFormat::JPEG:
      return decodeJpeg(data, length, w, h, out);
    default:
      return false;
  }
}

}  // namespace sdl
}  // namespace engine
