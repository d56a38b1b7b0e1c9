// Fuzz target: the picture header reader, which decides whether downloaded bytes may be decoded.
#include <cstdlib>

#include "engine/core/ImageHeader.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::detectImageFormat(data, size);
  int w = -1, h = -1;
  if (engine::readImageHeaderSize(data, size, &w, &h)) {
    // An accepted header always names a size the decoders may allocate for.
    if (w < 1 || h < 1 || w > engine::kMaxImageSide || h > engine::kMaxImageSide) std::abort();
  }
  return 0;
}
